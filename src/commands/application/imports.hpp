#pragma once
// Staged WordPress imports (fetching a site from the old host, fetching it again, showing one)
// and the review of repairing the stored URLs of a site that moved. Staging and the review
// apply nothing: other commands confirm them.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::application {
struct Fetch;
struct Refresh;
struct Import;
struct UrlRepairPreview;
}  // namespace harbrix::cli::application

namespace harbrix {

Status run_application_import_fetch(platform::Context& context, const GlobalOptions& globals,
                                    const cli::application::Fetch& args);
Status run_application_import_refresh(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::Refresh& args);
Status run_application_import(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Import& args);
// Not a gated write: the review changes nothing, so it is sent under --dry-run too.
Status run_application_url_repair_preview(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::UrlRepairPreview& args);

}  // namespace harbrix
