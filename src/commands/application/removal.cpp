/*
 * Shows what removing an application would touch, without asking for or sending any change. The
 * review is fetched once and printed as it came, either as JSON of the whole record or as a fixed
 * block of lines. No write gate is involved, and a failure to open the client or read the review
 * ends the command before anything is printed.
 */
#include "commands/application/removal.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "cli/tree/application.hpp"
#include "commands/application/removal_read.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "model/applications/removal.hpp"
#include "output/answer.hpp"
#include "output/missing_values.hpp"

namespace harbrix {
namespace application_removal {
namespace {

// Ten lines: the header with the generation, the type, what the removal concerns and keeps, the
// interruption, the shared membership before and after, the digest, the database, and whether
// the removal is blocked.
Text render_application_removal_review(const api::HostingApplicationRemovalReviewData& review) {
    // Empty lists read "none", so the block keeps its shape for any application. The shared line
    // gives only the sizes of the two membership lists: "before 3 member(s), after 2" means one
    // member leaves. The database and the blocking reason are optional, and each has its own
    // wording when absent.
    return text::format(
        "Removal review for {} ({}) at generation {}:\n"
        "  type         {}\n"
        "  hosts        {}\n"
        "  code paths   {}\n"
        "  retained     {}\n"
        "  interruption {}\n"
        "  shared       before {} member(s), after {}\n"
        "  digest       {}\n"
        "  database     {}\n"
        "{}",
        review.label, review.name, review.desiredGeneration, review.typeName, join_with_commas_or_none(review.hosts),
        join_with_commas_or_none(review.codePaths), join_with_commas_or_none(review.retained), review.interruption,
        review.membershipBefore.size(), review.membershipAfter.size(), review.inventoryDigest,
        review.database ? Text::value(review.database->databaseName) : Text("none attached"),
        review.blockedReason ? text::format("  BLOCKED      {}", *review.blockedReason) : Text("  not blocked"));
}

}  // namespace
}  // namespace application_removal

Status run_application_removal(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::Removal& args) {
    using namespace application_removal;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(auto review, read_application_removal_review(open.client, open.company, args.environment, args.uuid));
    // A blocked review is still a successful answer here: the reason is part of the text and does
    // not turn the command into a failure.
    return print_read_record_answer(context, output_mode(globals.json), review,
                                    json::to_json_value<api::HostingApplicationRemovalReviewData>,
                                    render_application_removal_review(review));
}

}  // namespace harbrix
