#pragma once
// `harbrix environment databases`, `database-show` and `database-reveal`: an environment's
// databases, how to reach one, and its password handed out once.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct Databases;
struct DatabaseShowArgs;
struct DatabaseReveal;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_databases(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Databases& args);
Status run_database_show(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DatabaseShowArgs& args);
// The password goes to standard output once, in the answer; it never enters a failure.
Status run_database_reveal(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DatabaseReveal& args);

}  // namespace harbrix
