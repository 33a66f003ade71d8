#include "commands/application/recovery_answers.hpp"

#include <vector>

#include <fmt/format.h>

#include "cli/tree/application.hpp"
#include "commands/application/recovery_reads.hpp"
#include "commands/application/recovery_review_text.hpp"
#include "commands/application/recovery_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_application_recovery_review(const api::HostingApplicationRecoveryReviewData& review) {
    std::vector<std::string> lines{
        fmt::format("  {} {} ({})", inline_value(review.actionName), inline_value(review.name),
                    inline_value(review.typeName)),
        fmt::format("  {} \u2192 {}", inline_value(review.installedVersion.value_or("no installed version")),
                    inline_value(review.targetVersion.value_or("as recorded"))),
        fmt::format("  input {}", inline_value(review.inputLocation.value_or("none"))),
        fmt::format("  rewrites {} host(s), {} route(s), {} code path(s)", review.hosts.size(),
                    review.routeUuids.size(), review.codePaths.size()),
        fmt::format("  measured {}: {} check(s), {} phase(s)", review.intake.measuredAt, review.intake.checks.size(),
                    review.intake.phases.size()),
        fmt::format("  digest {}", inline_value(review.inventoryDigest)),
    };
    if (!review.retained.empty()) lines.push_back(fmt::format("  keeps: {}", fmt::join(review.retained, ", ")));
    lines.push_back(review.blockedReason ? fmt::format("  BLOCKED: {}", inline_value(*review.blockedReason))
                                         : std::string("  not blocked"));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

Status run_application_recovery_review(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryReview& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingApplicationRecoveryReviewData review,
                fetch_application_recovery_review(open.client, open.company, args.environment, args.uuid));
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("recovery-review", "review",
                                         json::to_json_value(review)),
                        render_application_recovery_review(review));
}

Status run_application_recovery_status(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryStatus& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingApplicationRecoveryData recovery,
                fetch_application_recovery_status(open.client, open.company, args.environment, args.uuid,
                                                  args.recovery));
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("recovery", "recovery", json::to_json_value(recovery)),
                        render_application_recovery_status(recovery));
}

}  // namespace harbrix
