#pragma once
// `harbrix storage maximum`, `storage retire` and `storage delete`: how far a bucket may grow,
// stopping its access, and removing it for good. The API decides whether a bucket is ready to
// be retired or deleted; nothing here checks its state first.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Maximum;
struct Retire;
struct Delete;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// Without --bytes or --remove a read, which neither --confirm nor --dry-run turns into a write.
Status run_storage_maximum(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Maximum& args);
Status run_storage_retire(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Retire& args);
Status run_storage_delete(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Delete& args);

}  // namespace harbrix
