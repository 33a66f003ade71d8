#pragma once
// What a one-way sync would change, asked of the engine without changing anything.

#include <string>
#include <vector>

#include "commands/files/engine/engine_run.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

struct OneWaySyncRequest {
    std::string source;       // engine form
    std::string destination;  // engine form
    std::vector<std::string> rules;
    std::string command_word;
};

// Sorts the engine's combined report into the answer's preview lists; `deleting` sends files
// found only at the destination to `deletes`, else to `kept`.
LocalFilesPreview read_combined_report(std::string_view report, bool deleting);

Result<LocalFilesAnswer> preview_one_way_sync(platform::Context& context, const CopyEngineSession& session,
                                              const OneWaySyncRequest& request, bool deleting);

}  // namespace harbrix
