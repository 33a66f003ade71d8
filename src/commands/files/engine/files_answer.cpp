/*
 * Turns the result of a file command into an answer, prints it as text or JSON, and derives
 * harbrix's own exit status from it. classify_copy_engine_run reduces an engine run to one outcome
 * word, and that word then selects the message, the exit kind and whether a write counts as
 * carried out. The text and JSON writers read the same LocalFilesAnswer, in which an absent
 * optional part means that the command has nothing of that sort to say. Printing comes before the
 * status is returned, so a failed run still shows what it did.
 */
#include "commands/files/engine/files_answer.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "output/answer.hpp"

namespace harbrix {
namespace engine_files_answer {
namespace {

// One row of the table below: the outcome word as it appears in the answer, and the sentence shown
// for it.
struct OutcomeText {
    std::string_view word;
    std::string_view message;
};

// The words have to match those classify_copy_engine_run assigns, letter for letter, because
// message_of looks them up by text.
constexpr OutcomeText outcome_texts[] = {
    {"completed", "Completed."},
    {"interrupted",
     "Stopped by Ctrl-C; the copy engine stopped first. Files already done stay. Run the same command again to "
     "finish; files already done are skipped."},
    {"partial",
     "Stopped part-way: some files were done and some failed, and nothing was deleted after the failure. Run the "
     "same command again to resume; files already done are skipped."},
    {"failed", "The copy engine stopped with an error; the detail says why."},
    {"not-found", "That path does not exist."},
    {"sign-in-refused", "The environment refused the login. Check --user and the key, SSH agent or password."},
    {"host-key-mismatch",
     "The environment's SSH host key does not match the key the platform serves, so the connection was stopped "
     "before signing in. Nothing was sent."},
};

// An unknown word gives an empty message and no error, so a new outcome in
// classify_copy_engine_run needs its own row in the table.
std::string_view message_of(std::string_view word) {
    for (const auto& text : outcome_texts) {
        if (text.word == word) return text.message;
    }
    return {};
}

// Adds one marked line for each path, up to 20, then a line that counts the rest: 23 paths give 20
// lines and "and 3 more". An empty list adds nothing.
void render_path_list(std::vector<Text>& lines, const std::vector<std::string>& paths,
                      std::string_view mark) {
    const std::size_t shown = std::min<std::size_t>(paths.size(), 20);
    for (std::size_t i = 0; i < shown; ++i)
        lines.push_back(text::format("    {} {}", mark, paths[i]));
    if (paths.size() > shown) {
        lines.push_back(
            text::format("    \u2026 and {} more (--json lists them all)", paths.size() - shown));
    }
}

Json string_list(const std::vector<std::string>& texts) {
    // Starts as an array so that an empty list is written as [] and not as null.
    Json list = Json::array();
    for (const auto& text : texts) list.push_back(text);
    return list;
}

// Writes an absent value as an explicit null, so the key stays in the JSON.
template <typename T>
Json optional_value(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace
}  // namespace engine_files_answer

LocalFilesAnswer new_local_files_answer(std::string command, std::string outcome, std::string message) {
    LocalFilesAnswer answer;
    answer.command = std::move(command);
    answer.outcome = std::move(outcome);
    answer.message = std::move(message);
    return answer;
}

// Picks the outcome by the first test that matches, so the order of the tests is the rule. The
// causes that a user can act on come first, then success, then work done in part, and what is left
// is a missing path or a general failure. The texts are searched for in run.last_error, which may
// come from an error record or from a plain log line.
LocalFilesAnswer classify_copy_engine_run(std::string command, const CopyEngineRun& run) {
    using namespace engine_files_answer;
    const std::string error = run.last_error.value_or("");
    const auto has = [&](std::string_view text) { return error.find(text) != std::string::npos; };
    std::string_view outcome;
    // Comes before everything else, since an engine stopped by Ctrl-C may also leave errors and a
    // failing exit status behind.
    if (run.interrupted) {
        outcome = "interrupted";
    } else if (has("host key mismatch") || has("knownhosts: key mismatch")) {
        // The second form is how the engine words a key that differs from its known_hosts file.
        outcome = "host-key-mismatch";
    } else if (has("unable to authenticate") || has("unexpected message type 51")) {
        outcome = "sign-in-refused";
    } else if (run.exit_code == 0 && (!run.stats || run.stats->errors == 0)) {
        // An exit status of 0 is not enough when the statistics count errors: 0 with 5 transfers
        // and 2 errors goes on to "partial". A run that logged no statistics is judged by its exit
        // status alone.
        outcome = "completed";
    } else if (run.stats && run.stats->transfers + run.stats->deletes != 0) {
        // Tested before the missing-path texts, so a run that moved 3 files and then met "object
        // not found" is partial and not "not-found". Deletions count as work done too.
        outcome = "partial";
    } else if (has("directory not found") || has("file not found") || has("object not found") ||
               run.exit_code == 3 || run.exit_code == 4) {
        outcome = "not-found";
    } else {
        outcome = "failed";
    }
    auto answer = new_local_files_answer(std::move(command), std::string{outcome}, std::string{message_of(outcome)});
    // The counters and failed paths are passed on for every outcome, but the error text only when
    // the run did not complete, as a completed run may still have logged an error record.
    answer.transferred = run.stats;
    answer.failed = run.failed;
    if (outcome != "completed") answer.detail = run.last_error;
    return answer;
}

// Maps an outcome word to 0 for success, 2 for a tool that can't be used and 1 for everything
// else, including words it does not know. The two "unavailable" words are not outcomes of an
// engine run; they have to come from elsewhere.
int outcome_exit_kind(std::string_view outcome) {
    if (outcome == "completed") return 0;
    if (outcome == "engine-unavailable" || outcome == "mount-unavailable") return 2;
    return 1;
}

// Turns the number from outcome_exit_kind into a status. Kind 0 is success and drops the message;
// 2 becomes Unusable and any other number Refused.
Status report_outcome_exit(int kind, std::string_view message) {
    if (kind == 0) return {};
    return make_reported_failure(kind == 2 ? ExitKind::Unusable : ExitKind::Refused,
                                 FailureMessage::value(message));
}

// Builds the text from whichever parts the answer holds, in a fixed order: listing, preview,
// connection, counters, failures, conflicts, backup folder, message, detail. The lines are joined
// with newlines, so an empty Text makes a blank line.
Text render_local_files_answer_text(const LocalFilesAnswer& answer) {
    using namespace engine_files_answer;
    std::vector<Text> lines;
    // An entries list that is present but empty is a listing of an empty folder and says so; an
    // absent one means the command lists nothing.
    if (answer.entries) {
        if (answer.entries->empty())
            lines.push_back("The folder is empty.");
        for (const auto& entry : *answer.entries) {
            lines.push_back(text::format(
                "  {}  {}  {}", entry.isDir ? "dir " : "file",
                entry.size ? std::to_string(*entry.size) : std::string{"-"}, entry.path));
        }
    }
    if (answer.preview) {
        const auto& preview = *answer.preview;
        // The files that exist only at the destination are counted but not listed, and are
        // mentioned only when there are some. 3 adds, 1 update and 2 kept files read "3 to add, 1
        // to update, 0 to delete, 2 only at the destination", followed by the hint.
        lines.push_back(text::format(
            "  {} to add, {} to update, {} to delete{}", preview.adds.size(),
            preview.updates.size(), preview.deletes.size(),
            preview.kept.empty()
                ? Text()
                : text::format(", {} only at the destination (kept; --delete removes them)",
                               preview.kept.size())));
        render_path_list(lines, preview.adds, "+");
        render_path_list(lines, preview.updates, "*");
        render_path_list(lines, preview.deletes, "-");
    }
    if (answer.connection) {
        const auto& connection = *answer.connection;
        // The three snippets are files to paste: their own line breaks are kept.
        for (const Text& text :
             {Text("Add this line to ~/.ssh/known_hosts, so ssh and rclone check the environment's "
                   "host key:"),
              Text(), Text::block(connection.knownHosts), Text(),
              Text("Add this to ~/.ssh/config:"), Text(), Text::block(connection.sshConfig), Text(),
              Text("Add this to rclone's config file (`rclone config file` shows where it is):"),
              Text(), Text::block(connection.rcloneConfig), Text()}) {
            lines.push_back(text);
        }
    }
    if (answer.transferred) {
        const auto& stats = *answer.transferred;
        lines.push_back(text::format("  {} of {} files, {} of {} bytes, {} deleted, {} errors",
                                     stats.transfers, stats.totalTransfers, stats.bytes,
                                     stats.totalBytes, stats.deletes, stats.errors));
    }
    if (!answer.failed.empty()) {
        lines.push_back("  Failed:");
        render_path_list(lines, answer.failed, "!");
    }
    // An empty conflicts list prints nothing, the same as an absent one; the JSON keeps the two
    // apart.
    if (answer.conflicts && !answer.conflicts->empty()) {
        lines.push_back(
            text::format("  {} files changed on both sides; both copies were kept. Compare them, "
                         "keep one and delete the other:",
                         answer.conflicts->size()));
        render_path_list(lines, *answer.conflicts, "?");
    }
    if (answer.backupDir)
        lines.push_back(
            text::format("  Deleted and replaced files are kept in {}", *answer.backupDir));
    // A listing that completed speaks for itself, so its message is left out. A listing that went
    // wrong still gets one, as does an answer without a listing.
    if (!answer.entries || answer.outcome != "completed")
        lines.push_back(Text::value(answer.message));
    if (answer.detail)
        lines.push_back(text::format("  {}", *answer.detail));
    return text::join(lines, "\n");
}

// Writes every key in every answer, with null for a part that is absent, so a reader can rely on
// the same shape for all commands. Lists are written in full, without the limit of 20 that the
// text has.
Json write_local_files_answer_json(const LocalFilesAnswer& answer) {
    using namespace engine_files_answer;
    Json value = Json::object();
    value["kind"] = answer.kind;
    value["command"] = answer.command;
    value["outcome"] = answer.outcome;
    value["message"] = answer.message;
    if (answer.entries) {
        Json entries = Json::array();
        for (const auto& entry : *answer.entries) {
            Json item = Json::object();
            item["path"] = entry.path;
            item["isDir"] = entry.isDir;
            item["size"] = optional_value(entry.size);
            item["modTime"] = entry.modTime;
            entries.push_back(std::move(item));
        }
        value["entries"] = std::move(entries);
    } else {
        value["entries"] = nullptr;
    }
    if (answer.preview) {
        Json preview = Json::object();
        preview["adds"] = string_list(answer.preview->adds);
        preview["updates"] = string_list(answer.preview->updates);
        preview["deletes"] = string_list(answer.preview->deletes);
        preview["kept"] = string_list(answer.preview->kept);
        value["preview"] = std::move(preview);
    } else {
        value["preview"] = nullptr;
    }
    if (answer.transferred) {
        const auto& stats = *answer.transferred;
        Json counters = Json::object();
        counters["transfers"] = stats.transfers;
        counters["totalTransfers"] = stats.totalTransfers;
        counters["bytes"] = stats.bytes;
        counters["totalBytes"] = stats.totalBytes;
        counters["deletes"] = stats.deletes;
        counters["errors"] = stats.errors;
        value["transferred"] = std::move(counters);
    } else {
        value["transferred"] = nullptr;
    }
    // Failed paths are always an array, possibly empty, because the answer holds them as a plain
    // list and not as an optional.
    value["failed"] = string_list(answer.failed);
    value["backupDir"] = optional_value(answer.backupDir);
    // null means that conflicts do not apply to the command, while [] means that none were found.
    value["conflicts"] = answer.conflicts ? string_list(*answer.conflicts) : Json(nullptr);
    if (answer.connection) {
        const auto& connection = *answer.connection;
        Json item = Json::object();
        item["name"] = connection.name;
        item["host"] = connection.host;
        item["port"] = connection.port;
        item["user"] = connection.user;
        item["keyFile"] = optional_value(connection.keyFile);
        item["knownHosts"] = connection.knownHosts;
        item["sshConfig"] = connection.sshConfig;
        item["rcloneConfig"] = connection.rcloneConfig;
        value["connection"] = std::move(item);
    } else {
        value["connection"] = nullptr;
    }
    value["detail"] = optional_value(answer.detail);
    return value;
}

Text render_local_files_write_outcome(const WriteOutcome<LocalFilesAnswer>& outcome) {
    return write_outcome_text(outcome, render_local_files_answer_text);
}

// Prints an answer and returns the status that the outcome calls for. A status of failure here can
// therefore mean that the printing worked and the command itself did not.
Status print_local_files_answer(platform::Context& context, const LocalFilesAnswer& answer, bool json) {
    if (json) {
        HARBRIX_CHECK(print_read_answer(context, OutputMode::Json, write_local_files_answer_json(answer), {}));
    } else {
        HARBRIX_CHECK(print_read_answer(context, OutputMode::Text, Json(), render_local_files_answer_text(answer)));
    }
    return report_outcome_exit(outcome_exit_kind(answer.outcome), answer.message);
}

WriteOutcome<LocalFilesAnswer> sent_local_files_outcome(platform::Context& context, Text description,
                                                        LocalFilesAnswer answer) {
    // Worked out before the answer is moved into the outcome on the next line; its outcome word
    // must not be read after that.
    const CarriedOut done = outcome_exit_kind(answer.outcome) == 0 ? CarriedOut::Change : CarriedOut::Nothing;
    return WriteOutcome<LocalFilesAnswer>::sent(context, std::move(description), std::move(answer), done);
}

Status print_local_files_write_outcome(platform::Context& context, const WriteOutcome<LocalFilesAnswer>& outcome,
                                       bool json) {
    const CarriedOut done = outcome.carried_out();
    if (json) {
        HARBRIX_CHECK(print_answer(context, OutputMode::Json,
                                   write_outcome_json(outcome, write_local_files_answer_json), {},
                                   done));
    } else {
        HARBRIX_CHECK(print_answer(context, OutputMode::Text, Json(),
                                   render_local_files_write_outcome(outcome), done));
    }
    // A write that was not sent has no result to judge, so it ends in success here, before
    // result() is asked for.
    if (!outcome.is_sent()) return {};
    return report_outcome_exit(outcome_exit_kind(outcome.result().outcome), outcome.result().message);
}

}  // namespace harbrix
