#pragma once
// `harbrix pricing`: the platform's published price list.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Pricing;
}  // namespace harbrix::cli

namespace harbrix {

Status run_pricing(platform::Context& context, const GlobalOptions& globals, const cli::Pricing& args);

}  // namespace harbrix
