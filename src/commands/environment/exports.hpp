#pragma once
// `harbrix environment export-sources`, `export-sources-refresh`, `export-create`,
// `database-exports`, `database-export-download`, `database-export-remove` and
// `database-export-create`: the retained sources a download can be prepared from, and the
// database and file exports recorded for an environment. The two export reads, which serve
// other commands too, are in export_reads.hpp.

#include "core/global_options.hpp"
#include "core/result.hpp"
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
