#pragma once
// What the program says in text about a file import: the state of one import (the status
// answer, one entry of the list, the body of every write answer), the one-line progress shown
// while a wait runs, and the failure of an import that ended badly. Times are shown exactly as
// the API sent them; sizes count in units of 1024. No text ends with a line feed.

#include <cstdint>
#include <optional>
#include <string>

#include "core/failure.hpp"
#include "model/files/file_import.hpp"
#include "output/text.hpp"

namespace harbrix {

Text render_file_import_state(const api::HostingFileImportData& job);

// "running, attempt 2" alone, or with the copy's counters after it.
std::string render_file_import_progress(const api::HostingFileImportData& job);

// "1023 B", "1.0 KiB", ... "1024.0 TiB": negative counts stay in bytes.
std::string format_transfer_size(std::int64_t bytes);

// "59s", "1m", "1h 0m": minutes rounded, halves away from zero.
std::string format_estimate(std::int64_t seconds);

// The lines of a repeating schedule, each after a line feed; nothing for a once schedule.
Text render_file_import_schedule(const api::HostingFileImportScheduleData& schedule);

std::string describe_recovery_folder(const api::HostingFileImportRecoveryFolderData& folder);

// The explanation sentence and, in brackets, the reason's word.
std::string describe_file_import_failure(api::ProviderFailureReason reason);

// "File import {} ended {}." (exit 1) for an import that ended completed-with-errors, failed or
// stopped; nothing for any other state.
std::optional<CommandFailure> describe_file_import_end(const api::HostingFileImportData& job);

}  // namespace harbrix
