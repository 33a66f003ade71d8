#pragma once
// `platform purchases`: one cursor page of every company's purchase periods in a window.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command {
struct Purchases;
}  // namespace harbrix::cli::platform_command

namespace harbrix {

Status run_platform_purchases(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::Purchases& args);

}  // namespace harbrix
