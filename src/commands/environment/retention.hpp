#pragma once
// `harbrix environment retention-set`: extra backup retention days bought from an instant,
// priced against a commercial agreement.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct RetentionSet;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_retention_set(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::RetentionSet& args);

}  // namespace harbrix
