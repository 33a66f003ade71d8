#pragma once
// `harbrix storage bind` and `storage unbind`: which environments reach a bucket, mounted at a
// directory or natively through its S3 endpoint. The bucket and environment texts are the API's
// to judge.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Bind;
struct Unbind;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// Exactly one of a non-blank --path and --native; --application names whose directory a
// mount is and is sent in the lower-case hyphenated form.
Status run_storage_bind(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::Bind& args);
// The objects stay where they are.
Status run_storage_unbind(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Unbind& args);

}  // namespace harbrix
