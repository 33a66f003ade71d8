#pragma once
// `harbrix storage list` and `storage show`: the company's buckets, read as they stand.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct List;
struct Show;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// Every bucket in one request: the list is not paged.
Status run_storage_list(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::List& args);
// One bucket, named as typed: the API judges the text, which reaches the path percent-encoded.
Status run_storage_show(platform::Context& context, const GlobalOptions& globals,
                        const cli::object_storage::Show& args);

}  // namespace harbrix
