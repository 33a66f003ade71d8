#pragma once
// `harbrix storage keys`, `storage rotate`, `storage revoke` and `storage encryption`: the access
// keys a bucket issues and the key its stored data is encrypted with. The secret access key of a
// new key is printed once, on standard output, as the answer of `rotate`; nothing keeps it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Keys;
struct Rotate;
struct Revoke;
struct StorageEncryptionArgs;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

Status run_storage_keys(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::Keys& args);
// Issues a new key; the previous one stays valid until the new one is authorized.
Status run_storage_rotate(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Rotate& args);
Status run_storage_revoke(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Revoke& args);
// The action `status` reads the latest rotation; `rotate` starts one.
Status run_storage_encryption(platform::Context& context, const GlobalOptions& globals,
                              const cli::object_storage::StorageEncryptionArgs& args);

}  // namespace harbrix
