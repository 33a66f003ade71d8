/*
 * Turns the records of a file import into terminal text, and decides whether a finished import
 * counts as a command failure. render_file_import_state is the widest entry: it starts with two
 * fixed lines and appends optional pieces built by the smaller functions. Nearly every optional
 * piece brings its own leading line feed, so an absent one leaves no blank line and the result
 * needs no trimming. The functions share no changing state and depend only on their arguments.
 */
#include "commands/files_import/text.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>


namespace harbrix {
namespace files_import_text {
namespace {

using api::FileImportState;

// By the reason's position in its word list.
constexpr std::array<std::string_view, 11> kFailureExplanations = {
    "The old host refused the login. Check the username, then replace the password.",
    "The old host did not answer. Check the address and port, and that the host accepts connections from outside.",
    "The old host is limiting connections. Switch the connection to the gentle preset, then run it again.",
    "The server's host key changed since it was saved. Ask the old host whether that is expected; if it is, remove "
    "the connection and add it again.",
    "The certificate does not match this address. Use the name the certificate is issued for as the address; "
    "verification is never skipped.",
    "The start folder does not exist or this login cannot read it. Use a folder the login can open.",
    "The environment is short of space. Add storage to it, then run it again.",
    "The address points into a private network. Use the old host's public address.",
    "It failed for a reason the platform could not name. Run it again; if it repeats, contact support.",
    "This run stopped at its delete limit: the old host's folder is missing more files than the limit allows. Check "
    "it is the right folder, then raise the limit or run it again.",
    "The database login can read the database but cannot back it up: it lacks a privilege the backup needs, often "
    "SHOW VIEW or TRIGGER. Ask the old host to grant it, or use the database's main user.",
};

// The expiry is shown only when an undo is possible and a time is known. An undo that is possible
// but has no time falls through to the plain state word.
Text undo_point_piece(const api::HostingFileImportUndoPointData& undo) {
    if (undo.canUndo && undo.expiresAt) {
        return text::format("\n  undo point ready until {} (files import undo)", *undo.expiresAt);
    }
    return text::format("\n  undo point: {}", json::wire_word(undo.state));
}

// The limit comes from the import, not from the preview. With 120 deletes, a limit of 100 and 50
// listed paths, the block states 120, warns that a run would stop after 100, and heads the list
// with "The first 50".
Text delete_preview_block(const api::HostingFileImportDeletePreviewData& preview,
                          const std::optional<std::int64_t>& max_delete) {
    Text text = text::format(
        "\n  The mirror would delete {} file(s) here that are not on the old host, and replace {}.", preview.deletes,
        preview.replaces);
    // The comparison is strict: a preview that deletes exactly as many files as the limit allows
    // gets no warning.
    if (max_delete && preview.deletes > *max_delete) {
        text += text::format("\n  That is more than its limit of {}, so a run would stop after deleting {}.",
                             *max_delete, *max_delete);
    }
    // With no paths the heading is left out too, even when the delete count above is positive.
    if (!preview.paths.empty()) {
        // `paths` may hold only the first of the files to delete.
        if (static_cast<std::int64_t>(preview.paths.size()) < preview.deletes) {
            text += text::format("\n  The first {} it would delete:", preview.paths.size());
        } else {
            text += "\n  It would delete:";
        }
        for (const std::string& path : preview.paths) text += text::format("\n    {}", path);
    }
    return text;
}

// Unlike the other pieces, this one has no leading line feed; the caller adds it. The reason and
// the recovery folder are indented two spaces deeper than the run they belong to.
Text run_line(const api::HostingFileImportRunData& run) {
    Text line = text::format("    {}  {}  started {}", run.uuid, json::wire_word(run.state), run.createdAt);
    if (run.failureReason) line += text::format("\n      {}", describe_file_import_failure(*run.failureReason));
    if (run.recoveryFolder) line += text::format("\n      {}", describe_recovery_folder(*run.recoveryFolder));
    return line;
}

}  // namespace
}  // namespace files_import_text

// Divides by 1024 until the value drops below 1024 and counts the divisions to pick the unit: 1536
// becomes 1.5 after one division, so "1.5 KiB". Rounding comes afterwards, so 1048575 bytes print
// as "1024.0 KiB" and not "1.0 MiB".
std::string format_transfer_size(std::int64_t bytes) {
    constexpr std::array<std::string_view, 4> kUnits = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    std::size_t divisions = 0;
    // The second condition keeps the unit index inside the array. Past the last unit the number
    // just grows: 2^51 bytes print as "2048.0 TiB".
    while (value >= 1024.0 && divisions < kUnits.size()) {
        value /= 1024.0;
        ++divisions;
    }
    // Prints the original integer, so small counts carry no decimal.
    if (divisions == 0) return fmt::format("{} B", bytes);
    return fmt::format("{:.1f} {}", value, kUnits[divisions - 1]);
}

std::string format_estimate(std::int64_t seconds) {
    if (seconds < 60) return fmt::format("{}s", seconds);
    // Rounding happens before the split into hours, so a result such as "60m" or "1h 60m" cannot
    // appear: 3569 seconds give "59m", while 3570 round to 60 minutes and give "1h 0m". Likewise
    // 89 seconds give "1m" and 90 give "2m".
    const auto minutes = static_cast<std::int64_t>(std::round(static_cast<double>(seconds) / 60.0));
    if (minutes < 60) return fmt::format("{}m", minutes);
    return fmt::format("{}h {}m", minutes / 60, minutes % 60);
}

// Stays on one line so that it can stand alone or be placed inside the state text. An example with
// every part: "running, attempt 2, 10/40 files, 1.5 KiB of 6.0 KiB at 512 B/s, about 9s left, 3
// errors".
std::string render_file_import_progress(const api::HostingFileImportData& job) {
    std::string head = fmt::format("{}, attempt {}", json::wire_word(job.state), job.attempts);
    if (!job.progress) return head;
    const api::HostingFileImportProgressData& progress = *job.progress;
    // The estimate and the error count carry their own leading comma, so either can stay empty
    // without leaving a stray separator.
    std::string estimate;
    if (progress.etaSeconds) estimate = fmt::format(", about {} left", format_estimate(*progress.etaSeconds));
    std::string errors;
    if (progress.errors != 0) errors = fmt::format(", {} errors", progress.errors);
    return fmt::format("{}, {}/{} files, {} of {} at {}/s{}{}", head, progress.filesDone, progress.filesTotal,
                       format_transfer_size(progress.bytesDone), format_transfer_size(progress.bytesTotal),
                       format_transfer_size(progress.bytesPerSecond), estimate, errors);
}

Text render_file_import_schedule(const api::HostingFileImportScheduleData& schedule) {
    // The empty text lets the caller append the result without checking the type first.
    if (schedule.type == api::FileImportScheduleType::once) return {};
    Text text = text::format("\n  schedule: {}\n  patterns: {}", schedule.summary,
                             text::join(schedule.patterns, " | "));
    if (!schedule.nextRuns.empty()) text += text::format("\n  next runs: {}", text::join(schedule.nextRuns, ", "));
    if (schedule.pausedAt) text += text::format("\n  paused since {} (files import resume)", *schedule.pausedAt);
    if (schedule.failedRuns > 0) text += text::format("\n  failed runs in a row: {}", schedule.failedRuns);
    return text;
}

// Serves both the import and its single runs. Without an expiry time the sentence still says that
// the files are kept only for a while.
std::string describe_recovery_folder(const api::HostingFileImportRecoveryFolderData& folder) {
    const std::string until = folder.expiresAt ? fmt::format(" until {}", *folder.expiresAt)
                                               : std::string(" until a while after the run ends");
    return fmt::format("Files this run replaced or deleted are kept in {}{}.", folder.path, until);
}

std::string describe_file_import_failure(api::ProviderFailureReason reason) {
    using namespace files_import_text;
    // The enumerator's value is the index into the sentences, so a new reason needs its sentence
    // at the same position. With 11 entries, a value outside 0 to 10 makes at() throw
    // std::out_of_range instead of reading past the array.
    return fmt::format("{} ({})", kFailureExplanations.at(static_cast<std::size_t>(reason)), json::wire_word(reason));
}

Text render_file_import_state(const api::HostingFileImportData& job) {
    using namespace files_import_text;
    // A missing source host is printed as "?" so the line keeps its shape.
    Text text = text::format("  {}  {}  {}:{} -> {}\n  {}", job.uuid, json::wire_word(job.mode),
                             job.sourceHost ? std::string_view(*job.sourceHost) : std::string_view("?"),
                             job.sourcePath, job.destinationPath, render_file_import_progress(job));
    if (job.failureReason) text += text::format("\n  failed: {}", describe_file_import_failure(*job.failureReason));
    if (job.nextAttemptAt) text += text::format("\n  next attempt {}", *job.nextAttemptAt);
    if (job.undoPoint) text += undo_point_piece(*job.undoPoint);
    if (job.maxDelete) text += text::format("\n  deletes at most {} files a run", *job.maxDelete);
    if (job.recoveryFolder.has_value()) {
        text += text::format("\n  {}", describe_recovery_folder(job.recoveryFolder.value()));
    }
    // The import's own limit is passed along so the preview can compare its delete count with it.
    if (job.deletePreview.has_value()) text += delete_preview_block(job.deletePreview.value(), job.maxDelete);
    text += render_file_import_schedule(job.schedule);
    if (!job.runs.empty()) {
        text += "\n  latest runs:";
        for (const api::HostingFileImportRunData& run : job.runs) text += text::format("\n{}", run_line(run));
    }
    return text;
}

std::optional<CommandFailure> describe_file_import_end(const api::HostingFileImportData& job) {
    using namespace files_import_text;
    // Each state is listed and there is no default, so a compiler can warn when a new state is
    // added without deciding whether it is a failure. An import that completed with errors counts
    // as one.
    switch (job.state) {
        case FileImportState::completed_with_errors:
        case FileImportState::failed:
        case FileImportState::stopped:
            return make_refused_failure(
                failure_format("File import {} ended {}.", job.uuid, json::wire_word(job.state)));
        case FileImportState::queued:
        case FileImportState::running:
        case FileImportState::completed:
        case FileImportState::scheduled:
            break;
    }
    return std::nullopt;
}

}  // namespace harbrix
