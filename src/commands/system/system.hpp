#pragma once
// `harbrix system info` and `harbrix system orphans`: the API's status and version, and the
// namespaces and secret folders that no live environment owns.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::system_command {
struct Info;
struct Orphans;
}  // namespace harbrix::cli::system_command

namespace harbrix {

Status run_system_info(platform::Context& context, const GlobalOptions& globals,
                       const cli::system_command::Info& args);
Status run_system_orphans(platform::Context& context, const GlobalOptions& globals,
                          const cli::system_command::Orphans& args);

}  // namespace harbrix
