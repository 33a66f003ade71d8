#pragma once
// The one answer of every local files command: its record, its outcome words with their
// sentences and exit statuses, its text and JSON forms, and the printer that ends the command
// with the outcome's status once the answer is out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/files/engine/engine_run.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix {

struct LocalFilesEntry {
    std::string path;
    bool isDir = false;
    std::optional<std::uint64_t> size;
    std::string modTime;
};

struct LocalFilesPreview {
    std::vector<std::string> adds;
    std::vector<std::string> updates;
    std::vector<std::string> deletes;
    std::vector<std::string> kept;
};

struct LocalFilesConnection {
    std::string name;
    std::string host;
    std::uint16_t port = 22;
    std::string user;
    std::optional<std::string> keyFile;
    std::string knownHosts;
    std::string sshConfig;
    std::string rcloneConfig;
};

struct LocalFilesAnswer {
    std::string kind = "files-result";
    std::string command;
    std::string outcome;
    std::string message;
    std::optional<std::vector<LocalFilesEntry>> entries;
    std::optional<LocalFilesPreview> preview;
    std::optional<CopyEngineStats> transferred;
    std::vector<std::string> failed;
    std::optional<std::string> backupDir;
    std::optional<std::vector<std::string>> conflicts;
    std::optional<LocalFilesConnection> connection;
    std::optional<std::string> detail;
};

LocalFilesAnswer new_local_files_answer(std::string command, std::string outcome, std::string message);
LocalFilesAnswer classify_copy_engine_run(std::string command, const CopyEngineRun& run);
int outcome_exit_kind(std::string_view outcome);
Status report_outcome_exit(int kind, std::string_view message);

Text render_local_files_answer_text(const LocalFilesAnswer& answer);
Json write_local_files_answer_json(const LocalFilesAnswer& answer);
Text render_local_files_write_outcome(const WriteOutcome<LocalFilesAnswer>& outcome);

// Prints the answer (text or pretty JSON), then ends with its outcome's exit status.
Status print_local_files_answer(platform::Context& context, const LocalFilesAnswer& answer, bool json);
// The same for a gated write: the write outcome, then the exit status of a sent answer's
// outcome.
// The outcome of a confirmed run of the engine: a run that did not complete carried nothing
// out, and is told by its own failure, not as a change made.
WriteOutcome<LocalFilesAnswer> sent_local_files_outcome(platform::Context& context, Text description,
                                                        LocalFilesAnswer answer);

Status print_local_files_write_outcome(platform::Context& context, const WriteOutcome<LocalFilesAnswer>& outcome,
                                       bool json);

}  // namespace harbrix
