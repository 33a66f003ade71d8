/*
 * Interprets what a two-way sync left behind or announced. After a run, the local folder is walked
 * for conflict copies and the engine's last error is searched for two known phrases that replace
 * the general outcome. Separately, dry-run notices are parsed into preview lists labelled by side.
 */
#include "commands/files/engine/two_way.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/strings.hpp"
#include "platform/files.hpp"

namespace harbrix {

bool is_conflict_copy(std::string_view name) {
    const auto at = name.rfind(".conflict");
    if (at == std::string_view::npos) return false;
    // Skips the nine characters of ".conflict": "a.txt.conflict2" leaves "2" and matches, while
    // "a.conflict" leaves nothing and does not.
    const auto rest = name.substr(at + 9);
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Result<std::vector<std::string>> find_conflict_copies(const std::string& folder) {
    std::vector<std::string> found;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        // A copy, because pop_back destroys the element and the loop below pushes to the same
        // vector.
        const auto current = pending.back();
        pending.pop_back();
        const auto listed = platform::list_folder(current);
        if (const auto* reason = std::get_if<std::string>(&listed)) {
            // One unreadable folder fails the whole search, so a partial list is never passed off
            // as complete.
            return make_unusable_failure(failure_format("Cannot read {}: {}.", current, *reason));
        }
        for (const platform::FolderEntry& entry : std::get<std::vector<platform::FolderEntry>>(listed)) {
            const std::string& name = entry.name;
            const auto path = current + "/" + name;
            // Links are not followed: a link to a folder could lead the walk out of the folder.
            if (entry.kind == platform::PathKind::Folder) {
                if (name != ".harbrix" && name != ".git") pending.push_back(path);
            } else if (entry.kind == platform::PathKind::File && is_conflict_copy(name)) {
                // Cuts the folder and its slash: under "/srv/site", "/srv/site/a/b.conflict1"
                // becomes "a/b.conflict1".
                found.push_back(path.starts_with(folder + "/") ? path.substr(folder.size() + 1) : path);
            }
        }
    }
    // The walk takes the last folder pushed first, so without sorting the order would follow the
    // folder listings.
    std::sort(found.begin(), found.end());
    return found;
}

Result<LocalFilesAnswer> finish_two_way_sync(const CopyEngineRun& run, const std::string& local_folder) {
    // Searched before the run is classified, so an unreadable folder ends in that failure even
    // when the sync itself succeeded.
    HARBRIX_TRY(std::vector<std::string> conflicts, find_conflict_copies(local_folder));
    auto answer = classify_copy_engine_run("sync", run);
    answer.conflicts = std::move(conflicts);
    // Lowercased once, so the phrases below must be written in lower case to match. With no last
    // error the text is empty and the classified outcome stands.
    const std::string error = ascii_lowercase(run.last_error.value_or(""));
    if (error.find("too many deletes") != std::string::npos) {
        answer.outcome = "too-many-deletes";
        answer.message =
            "Stopped before deleting: one side lost more files than --max-delete-percent allows. Nothing was deleted. "
            "Check those deletions are meant, then run again with a higher --max-delete-percent.";
    } else if (error.find("must run --resync") != std::string::npos) {
        answer.outcome = "needs-resync";
        answer.message =
            "The previous sync's listings cannot be trusted, so nothing more was changed. Run again with --resync: "
            "it copies each side's missing and newer files to the other, deletes nothing, and two-way sync carries "
            "on from there.";
    }
    return answer;
}

LocalFilesPreview read_two_way_notices(const std::vector<std::string>& notices) {
    LocalFilesPreview preview;
    for (const auto& notice : notices) {
        std::string_view text{notice};
        if (!text.starts_with("- Path1") && !text.starts_with("- Path2")) continue;
        // Index 6 is the digit in "- Path1". Calling side 1 "here" relies on the local folder
        // being the first path given to the engine.
        const std::string_view side = text[6] == '1' ? "here" : "environment";
        auto rest = text.substr(7);
        rest = trim_leading(rest, kSpaceAndTab);
        // Takes the first " - ", so a path that contains one stays whole. "- Path1    File is new
        // - docs/a.txt" gives the item "here: docs/a.txt"; the kind keeps its padding, hence the
        // prefix tests below.
        const auto separator = rest.find(" - ");
        if (separator == std::string_view::npos) continue;
        const auto kind = rest.substr(0, separator);
        auto path = rest.substr(separator + 3);
        path = trim(path, kSpaceAndTab);
        const auto item = fmt::format("{}: {}", side, path);
        if (kind.starts_with("File is new")) {
            preview.adds.push_back(item);
        } else if (kind.starts_with("File changed")) {
            preview.updates.push_back(item);
        } else if (kind.starts_with("File was deleted")) {
            preview.deletes.push_back(item);
        }
    }
    return preview;
}

}  // namespace harbrix
