#pragma once
// `harbrix application recovery-review` and `recovery-status`: what a restore of one
// application would do before anything is confirmed, and where one recovery has got to.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct RecoveryReview;
struct RecoveryStatus;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_recovery_review(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryReview& args);
Status run_application_recovery_status(platform::Context& context, const GlobalOptions& globals,
                                       const cli::application::RecoveryStatus& args);

}  // namespace harbrix
