#pragma once
// `harbrix upcoming`: what is due for a company, listed overdue first in three windows.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Upcoming;
}  // namespace harbrix::cli

namespace harbrix {

Status run_upcoming(platform::Context& context, const GlobalOptions& globals, const cli::Upcoming& args);

}  // namespace harbrix
