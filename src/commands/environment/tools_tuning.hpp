#pragma once
// `harbrix environment tools verify|select` and `tuning preview|restore`: an environment's
// optional tools, and the tuning the platform sets on its engines.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
namespace tools {
struct Verify;
struct Select;
}  // namespace tools
namespace tuning {
struct Preview;
struct Restore;
}  // namespace tuning
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_tools_verify(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::tools::Verify& args);
// A dry run reads nothing; a send records the choice against the generation just read.
Status run_tools_select(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::tools::Select& args);
// A question, not a write: the environment restated as an update with nothing changed.
Status run_tuning_preview(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::tuning::Preview& args);
Status run_tuning_restore(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::tuning::Restore& args);

}  // namespace harbrix
