#pragma once
// The failure of a step of the save layer (platform/file_steps.hpp, room.hpp, private_files.hpp,
// atomic_file.hpp, named_path_save.hpp) as one value, which each caller words in its own
// sentence.

#include <fmt/format.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace harbrix::platform {

// What a step of saving a file or making a folder could not do, as one value: the path it was
// tried on, what was tried there and the system's error number. A caller that names the path
// in a sentence of its own puts reason() after it; text() is the step's own sentence, naming
// the path once.
struct SaveFailure {
    std::string path;
    // What could not be done to the path, as in "{path} could not be {tried}" ("created",
    // "moved into place at /x"); empty for a refusal of this program's own.
    std::string tried;
    // The system's error number; 0 for a refusal that has none (a link where a folder goes, a
    // file system that keeps no private access). A path that exists is refused with EEXIST.
    int error = 0;
    // A refusal's words after the path (" is a symbolic link; refusing to use it"), or all of
    // them where they name no path.
    std::string refusal;
    // What the failed save left of a file it could not put back as it was, or of a file it
    // made that could not be removed (words after the reason, "; ..."); empty where the file is
    // as it was, or was new, and nothing of the save stays.
    std::string left;

    static SaveFailure failed(std::string path, std::string tried, int error) {
        return SaveFailure{std::move(path), std::move(tried), error, {}, {}};
    }
    static SaveFailure refused(std::string path, std::string words, int error = 0) {
        return SaveFailure{std::move(path), {}, error, std::move(words), {}};
    }

    [[nodiscard]] std::string text() const {
        if (!tried.empty()) {
            return fmt::format("{} could not be {}: {}{}", path, tried, std::strerror(error), left);
        }
        return path + refusal + left;
    }
    // Why, for a caller that names the path itself: the system's words for the error number,
    // else the step's own sentence (a link or a file refused where a folder goes, say).
    [[nodiscard]] std::string reason() const {
        return error != 0 ? std::string(std::strerror(error)) + left : text();
    }
    // What was left, for a caller whose own sentence gives no reason: `left` as it stands after
    // a clause ("... could not be written; the old content ..."), or, for a sentence that ends
    // with a full stop, a sentence of its own after it; empty where nothing was left.
    [[nodiscard]] std::string left_after(bool full_stop) const {
        if (left.empty() || !full_stop) return left;
        std::string sentence = left.substr(left.starts_with("; ") ? 2 : 0);
        if (!sentence.empty() && sentence.front() >= 'a' && sentence.front() <= 'z') {
            sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
        }
        return " " + sentence + ".";
    }
};

// The words a failure gains where a file a save made stays at `path`, its removal refused
// (`file` says which: "its temporary", "the file made at").
inline std::string stays_there(const char* file, const std::string& path) {
    return fmt::format("; {} {} could not be removed, so it stays there", file, path);
}

// Nothing when all is well, else what could not be done.
using SaveProblem = std::optional<SaveFailure>;

}  // namespace harbrix::platform
