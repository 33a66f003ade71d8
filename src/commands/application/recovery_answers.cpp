#include "commands/application/recovery_answers.hpp"

#include <vector>

#include <fmt/format.h>

#include "cli/tree/application.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/helpers.hpp"
#include "output/answer.hpp"

namespace harbrix {

std::string render_application_recovery_review(const api::HostingApplicationRecoveryReviewData& review) {
    std::vector<std::string> lines{
        fmt::format("  {} {} ({})", review.actionName, review.name, review.typeName),
        fmt::format("  {} \u2192 {}", review.installedVersion.value_or("no installed version"),
                    review.targetVersion.value_or("as recorded")),
        fmt::format("  input {}", review.inputLocation.value_or("none")),
        fmt::format("  rewrites {} host(s), {} route(s), {} code path(s)", review.hosts.size(),
                    review.routeUuids.size(), review.codePaths.size()),
        fmt::format("  measured {}: {} check(s), {} phase(s)", review.intake.measuredAt, review.intake.checks.size(),
                    review.intake.phases.size()),
        fmt::format("  digest {}", review.inventoryDigest),
    };
    if (!review.retained.empty()) lines.push_back(fmt::format("  keeps: {}", fmt::join(review.retained, ", ")));
    lines.push_back(review.blockedReason ? fmt::format("  BLOCKED: {}", *review.blockedReason)
                                         : std::string("  not blocked"));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace harbrix
