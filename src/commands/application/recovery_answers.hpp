#pragma once
// `harbrix application recovery-review` and `recovery-status`: what a restore of one
// application would do before anything is confirmed, and where one recovery has got to.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/applications/recovery_review.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct RecoveryReview;
struct RecoveryStatus;
}  // namespace harbrix::cli::application

namespace harbrix {

// The action, the versions, the input, what it rewrites and measured, the digest a
// confirmation carries back, what it keeps and whether anything blocks it.
std::string render_application_recovery_review(const api::HostingApplicationRecoveryReviewData& review);

Status run_application_recovery_review(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryReview& args);
Status run_application_recovery_status(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryStatus& args);

}  // namespace harbrix
