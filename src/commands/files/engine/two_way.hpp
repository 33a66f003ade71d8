#pragma once
// After a two-way sync: the conflict copies the engine left in the local folder, and its two
// safety stops (too many deletes, a listing that needs a resync) as outcomes of their own.

#include <string>
#include <string_view>
#include <vector>

#include "commands/files/engine/engine_run.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "core/result.hpp"

namespace harbrix {

// A name whose text after its last ".conflict" is one or more digits and nothing else.
bool is_conflict_copy(std::string_view name);

// Conflict copies under `folder` (never inside .harbrix or .git), relative to it and sorted.
Result<std::vector<std::string>> find_conflict_copies(const std::string& folder);

Result<LocalFilesAnswer> finish_two_way_sync(const CopyEngineRun& run, const std::string& local_folder);

// The engine's dry-run notices as the per-side preview lists ("here: path", "environment: path").
LocalFilesPreview read_two_way_notices(const std::vector<std::string>& notices);

}  // namespace harbrix
