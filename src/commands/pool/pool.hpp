#pragma once
// `harbrix pool`: a company's capacity pool and its NVMe blocks. Reads show the holding and
// price quantities; the purchases and the operator's provision and agreement are gated writes
// whose description carries the quoted price, so the quote is read before the gate.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
struct Pool;
namespace pool {
struct Quote;
struct Purchase;
struct Agree;
struct Provision;
struct Blocks;
namespace blocks {
struct Quote;
struct Purchase;
}  // namespace blocks
}  // namespace pool
}  // namespace harbrix::cli

namespace harbrix {

Status run_pool_show(platform::Context& context, const GlobalOptions& globals, const cli::Pool& args);
Status run_pool_quote(platform::Context& context, const GlobalOptions& globals, const cli::pool::Quote& args);
Status run_pool_purchase(platform::Context& context, const GlobalOptions& globals,
                         const cli::pool::Purchase& args);
Status run_pool_provision(platform::Context& context, const GlobalOptions& globals,
                          const cli::pool::Provision& args);
Status run_pool_agree(platform::Context& context, const GlobalOptions& globals, const cli::pool::Agree& args);

Status run_pool_blocks_show(platform::Context& context, const GlobalOptions& globals, const cli::pool::Blocks& args);
Status run_pool_blocks_quote(platform::Context& context, const GlobalOptions& globals,
                             const cli::pool::blocks::Quote& args);
Status run_pool_blocks_purchase(platform::Context& context, const GlobalOptions& globals,
                                const cli::pool::blocks::Purchase& args);

}  // namespace harbrix
