// `application remove`: the platform's removal review is read first, so the description shows
// what the removal touches and the request carries that review's generation and digest.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/removal_read.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "output/missing_values.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_removal_write {
namespace {

// An empty list becomes "none", so its line in the description is never left with a label and no
// value.
Text join_with_commas_or_none(const std::vector<std::string>& items) {
    return items.empty() ? Text("none") : text::join(items, ", ");
}

// Labels are padded to 17 columns after a two-space indent, so values line up: "hosts" gets 12
// spaces after it and "interruption" gets 5. A label longer than 17 characters would not be cut
// but would push its value out of line.
Text removal_line(Layout label, const Text& value) { return text::format("  {:<17}{}", label, value); }

Text describe_removal(const api::HostingApplicationRemovalReviewData& review) {
    // The first line and the four labelled ones come from the review, while the closing two are
    // fixed text that applies to every removal.
    const std::vector<Text> lines{
        text::format("Request removal of application {} ({}) at generation {}:", review.label, review.name,
                     review.desiredGeneration),
        removal_line("hosts", join_with_commas_or_none(review.hosts)),
        removal_line("code paths", join_with_commas_or_none(review.codePaths)),
        removal_line("retained", join_with_commas_or_none(review.retained)),
        removal_line("interruption", Text::value(review.interruption)),
        "The runtime is withdrawn by normal reconciliation; retained data and any environment-owned database",
        "are not deleted by this command.",
    };
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace application_removal_write

Status run_application_remove(platform::Context& context, const GlobalOptions& globals, const app_args::Remove& args) {
    using namespace application_removal_write;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Read before the gate because the description needs it. If this read fails, the user is asked
    // nothing and no removal is requested.
    HARBRIX_TRY(api::HostingApplicationRemovalReviewData review,
                read_application_removal_review(open.client, open.company, args.environment, args.uuid));
    // The digest and generation come from the same review that is described to the user, so what
    // was shown and what is requested cannot drift apart. Reading the review again while sending
    // would lose that, as the request could then carry a state nobody was shown.
    const api::RequestHostingApplicationRemovalRequest body{review.inventoryDigest, review.desiredGeneration};
    return run_gated_write(
        context, globals, describe_removal(review),
        [&]() -> Result<api::HostingApplicationRemovalData> {
            // The body is passed by address and lives in the enclosing function, which outlasts
            // this call. The answer is a removal record with its own uuid, not the application.
            auto answer = client::call<operations::HostingApplicationStoreRemoval>(
                open.client, {open.company, args.environment, args.uuid}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(), failure_format("the removal of application {}", args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingApplicationRemovalData>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::HostingApplicationRemovalData>,
                                       [](const api::HostingApplicationRemovalData& removal) {
                                           // "open yes" means the request was accepted but the
                                           // removal is not finished; this command prints the
                                           // first answer and does not wait for the end.
                                           return text::format("  removal {}  {}  open {}", removal.uuid,
                                                               removal.statusName, removal.isOpen ? "yes" : "no");
                                       });
        });
}

}  // namespace harbrix
