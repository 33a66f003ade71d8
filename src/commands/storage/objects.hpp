#pragma once
// `harbrix storage objects`, `storage delete-object`, `storage download-url` and
// `storage upload-url`: what a bucket holds, removing one object, and a short-lived signed URL
// for one request on one key. A signed URL is the whole authorization of that request, so it is
// printed on standard output and nowhere else, and asking for one records nothing: it is sent
// under --dry-run too.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Objects;
struct DeleteObject;
struct DownloadUrl;
struct UploadUrl;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// One page; the next is asked for with the token the page answers.
Status run_storage_objects(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Objects& args);
Status run_storage_delete_object(platform::Context& context, const GlobalOptions& globals,
                                 const cli::object_storage::DeleteObject& args);
Status run_storage_download_url(platform::Context& context, const GlobalOptions& globals,
                                const cli::object_storage::DownloadUrl& args);
Status run_storage_upload_url(platform::Context& context, const GlobalOptions& globals,
                              const cli::object_storage::UploadUrl& args);

}  // namespace harbrix
