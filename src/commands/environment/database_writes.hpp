#pragma once
// `harbrix environment database review|create|bind|retire`: an environment-owned database
// identity declared, its consumers replaced, and its retirement reviewed and then recorded
// against that review.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment::database {
struct Review;
struct Create;
struct Bind;
struct Retire;
}  // namespace harbrix::cli::environment::database

namespace harbrix {

Status run_database_review(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Review& args);
// Create and bind read the environment before the gate: the description names its generation.
Status run_database_create(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Create& args);
Status run_database_bind(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::database::Bind& args);
// Sends the review's digest and generation; the environment is not read.
Status run_database_retire(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::database::Retire& args);

}  // namespace harbrix
