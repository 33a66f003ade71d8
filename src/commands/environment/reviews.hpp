#pragma once
// `harbrix environment service-add-review`, `service-retirement` and `retention`: what adding or
// retiring a service would do, and how long the environment's backups are kept. Reads only.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ServiceAddReview;
struct ServiceRetirement;
struct Retention;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_service_add_review(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceAddReview& args);
Status run_service_retirement(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceRetirement& args);
Status run_environment_retention(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Retention& args);

}  // namespace harbrix
