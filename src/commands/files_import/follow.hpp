#pragma once
// Following one import on the platform until it is no longer queued or running, and printing
// an import the way every file-import read prints it.

#include <cstdint>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/files/file_import.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"

namespace harbrix {

inline constexpr std::uint64_t kFileImportDefaultTimeout = 1800;  // seconds

// Reads the import again every 5 seconds while it is queued or running, showing its progress on
// standard error. An import already ended is handed back at once, unread. The wait gives up
// when a further read would start after `timeout_seconds`: "Import {} was still {} when
// --timeout ran out; ..." (exit 2); the import keeps running on the platform.
Result<api::HostingFileImportData> run_file_import_status(platform::Context& context, const ApiClient& client,
                                                          std::string_view company, std::string_view environment,
                                                          api::HostingFileImportData job,
                                                          std::uint64_t timeout_seconds);

// The import's JSON under --json, else its state text; then the failure of an import that ended
// badly, which comes after the printed answer.
Status print_file_import_answer(platform::Context& context, OutputMode mode, const api::HostingFileImportData& job);

}  // namespace harbrix
