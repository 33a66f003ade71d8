#pragma once
// `platform operations list` and `platform operations show`: what one operation kind has cost
// over its evidence window, and one operation's timeline.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::operations {
struct List;
struct Show;
}  // namespace harbrix::cli::platform_command::operations

namespace harbrix {

Status run_platform_operations_list(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::operations::List& args);
Status run_platform_operations_show(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::operations::Show& args);

}  // namespace harbrix
