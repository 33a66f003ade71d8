#pragma once
// `harbrix storage quote`, `storage add` and `storage grow`: what capacity costs, and the writes
// that spend money or included storage. A write that buys at a price is confirmed only at a
// quote the user saved (`storage quote --json > quote.json`) and passes back with --quote-file,
// so the platform sees the price it stated and its token, never a price asked afresh.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Quote;
struct Add;
struct Grow;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

Status run_storage_quote(platform::Context& context, const GlobalOptions& globals,
                         const cli::object_storage::Quote& args);
// Funded by the package (the default), bought as an allocation at a saved quote's price, or
// billed for what it stores.
Status run_storage_add(platform::Context& context, const GlobalOptions& globals,
                       const cli::object_storage::Add& args);
Status run_storage_grow(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::Grow& args);

}  // namespace harbrix
