#pragma once
// The database export of a dev copy: waited for until it can be downloaded, then downloaded
// within its limits and checked against what the platform recorded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/databases/exports.hpp"
#include "platform/io.hpp"

namespace harbrix {

// Lists the exports at once and every 5 seconds until `export_uuid` can be downloaded, for at
// most 30 minutes from now; each wait is announced on standard error.
Result<api::HostingDatabaseExportData> wait_for_database_export(platform::Context& context, const ApiClient& client,
                                                                std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view export_uuid);

// Downloads the export at the signed link (https, or this computer only) to `path`, no longer
// than the recorded size (or 4 GiB), and keeps it only when it has that size and starts as a
// gzip file. Nothing is left at `path` on failure.
Status download_database_export(const std::string& url, const std::string& path, std::optional<std::int64_t> size);

}  // namespace harbrix
