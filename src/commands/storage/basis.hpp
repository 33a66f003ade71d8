#pragma once
// `harbrix storage mode`, `storage resize` and `storage subscription`: how an existing bucket is
// billed and how much storage it holds. Switching to a reserved allocation is confirmed only at
// a saved conversion quote, like every write that buys at a price.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Mode;
struct Resize;
struct Subscription;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// Without --native the change is to a reserved allocation of --size GB.
Status run_storage_mode(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::Mode& args);
// Only ever reduces: the API checks that the new total still covers what is stored.
Status run_storage_resize(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Resize& args);
// Included package storage: nothing is bought and no price is confirmed.
Status run_storage_subscription(platform::Context& context, const GlobalOptions& globals,
                                const cli::object_storage::Subscription& args);

}  // namespace harbrix
