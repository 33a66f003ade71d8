/*
 * Answers two read-only questions about recovering an application: what a recovery would do, and
 * how a given recovery stands. Each command opens the company client, fetches one record through a
 * shared helper, and prints it as tagged JSON or as text. A failure in the client or the fetch
 * returns at once, before anything is printed. The review's text is laid out here, while the
 * status text comes from a shared renderer.
 */
#include "commands/application/recovery_answers.hpp"

#include <fmt/format.h>

#include <vector>

#include "cli/tree/application.hpp"
#include "commands/application/recovery_reads.hpp"
#include "commands/application/recovery_review_text.hpp"
#include "commands/application/recovery_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

// Condenses the review to counts for hosts, routes, code paths, checks and phases; the items
// themselves are not listed in the text.
Text render_application_recovery_review(const api::HostingApplicationRecoveryReviewData& review) {
    std::vector<Text> lines{
        text::format("  {} {} ({})", review.actionName, review.name, review.typeName),
        text::format("  {} \u2192 {}", review.installedVersion.value_or("no installed version"),
                     review.targetVersion.value_or("as recorded")),
        text::format("  input {}", review.inputLocation.value_or("none")),
        text::format("  rewrites {} host(s), {} route(s), {} code path(s)", review.hosts.size(),
                     review.routeUuids.size(), review.codePaths.size()),
        text::format("  measured {}: {} check(s), {} phase(s)", review.intake.measuredAt, review.intake.checks.size(),
                     review.intake.phases.size()),
        text::format("  digest {}", review.inventoryDigest),
    };
    if (!review.retained.empty()) lines.push_back(text::format("  keeps: {}", text::join(review.retained, ", ")));
    // A line is printed either way, so a reader can tell a review without a block from one whose
    // text was cut short.
    lines.push_back(review.blockedReason ? text::format("  BLOCKED: {}", *review.blockedReason)
                                         : Text("  not blocked"));
    return text::join(lines, "\n");
}

Status run_application_recovery_review(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryReview& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingApplicationRecoveryReviewData review,
                fetch_application_recovery_review(open.client, open.company, args.environment, args.uuid));
    // The kind and the key differ here, "recovery-review" and "review", while the status command
    // uses "recovery" for both.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("recovery-review", "review",
                                              json::to_json_value(review)),
                             render_application_recovery_review(review));
}

Status run_application_recovery_status(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryStatus& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Needs the recovery's own identifier besides the application's, unlike the review, which is
    // addressed by the application alone.
    HARBRIX_TRY(api::HostingApplicationRecoveryData recovery,
                fetch_application_recovery_status(open.client, open.company, args.environment, args.uuid,
                                                  args.recovery));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("recovery", "recovery", json::to_json_value(recovery)),
                             render_application_recovery_status(recovery));
}

}  // namespace harbrix
