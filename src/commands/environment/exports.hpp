#pragma once
// `harbrix environment export-sources`, `export-sources-refresh`, `export-create`,
// `database-exports`, `database-export-download`, `database-export-remove` and
// `database-export-create`: the retained sources a download can be prepared from, and the
// database and file exports recorded for an environment. The two export reads serve other
// commands too (the local development copy looks for an export and fetches it).

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/databases/exports.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct DatabaseExportCreate;
namespace exports {
struct Sources;
struct Refresh;
struct Create;
struct Index;
struct Download;
struct Remove;
}  // namespace exports
}  // namespace harbrix::cli::environment

namespace harbrix {

// Every export the platform holds for the environment; a failure names "environment {} exports".
Result<api::HostingDatabaseExportPageData> list_environment_database_exports(const ApiClient& client,
                                                                             std::string_view company,
                                                                             std::string_view environment);
// The short-lived signed link of one export; a failure names the export and the environment.
Result<api::HostingDatabaseExportDownloadData> fetch_database_export_download(const ApiClient& client,
                                                                              std::string_view company,
                                                                              std::string_view environment,
                                                                              std::string_view export_);

Status run_export_sources(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::exports::Sources& args);
Status run_export_sources_refresh(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::exports::Refresh& args);
Status run_export_create(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::exports::Create& args);
Status run_database_exports(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::exports::Index& args);
Status run_database_export_download(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::exports::Download& args);
Status run_database_export_remove(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::exports::Remove& args);
Status run_database_export_create(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::DatabaseExportCreate& args);

}  // namespace harbrix
