#pragma once
// `harbrix application source-upload`, `source-uploads`, `source-upload-show` and
// `source-upload-discard`: stage a project ZIP for an application, and read or discard the
// staged ones. Staging builds and deploys nothing; the platform measures and reviews the archive.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct SourceUpload;
struct SourceUploads;
struct SourceUploadShow;
struct SourceUploadDiscard;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_source_upload(platform::Context& context, const GlobalOptions& globals,
                                     const cli::application::SourceUpload& args);
Status run_application_source_uploads(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::SourceUploads& args);
Status run_application_source_upload_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::SourceUploadShow& args);
Status run_application_source_upload_discard(platform::Context& context, const GlobalOptions& globals,
                                             const cli::application::SourceUploadDiscard& args);

}  // namespace harbrix
