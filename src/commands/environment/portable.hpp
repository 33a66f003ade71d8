#pragma once
// `harbrix environment portable`: export the environment's pattern, preview a pattern against
// it, and the two reviewed writes that record one (a draft with `prepare`, accepted desired
// state with `confirm`).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment::portable {
struct Export;
struct Preview;
struct Prepare;
struct Confirm;
}  // namespace harbrix::cli::environment::portable

namespace harbrix {

Status run_environment_portable_export(platform::Context& context, const GlobalOptions& globals,
                                       const cli::environment::portable::Export& args);
Status run_environment_portable_preview(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Preview& args);
Status run_environment_portable_prepare(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Prepare& args);
Status run_environment_portable_confirm(platform::Context& context, const GlobalOptions& globals,
                                        const cli::environment::portable::Confirm& args);

}  // namespace harbrix
