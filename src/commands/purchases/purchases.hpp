#pragma once
// `harbrix purchases`: one page of what the company was sold within a window. Paging is the
// user's: the reported cursor asks for the next page.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Purchases;
}  // namespace harbrix::cli

namespace harbrix {

Status run_purchases(platform::Context& context, const GlobalOptions& globals, const cli::Purchases& args);

}  // namespace harbrix
