#pragma once
// The two reads of an environment's database exports, shared with the local development copy,
// which looks for an export and fetches it.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/databases/exports.hpp"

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

}  // namespace harbrix
