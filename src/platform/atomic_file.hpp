#pragma once
// Replaces a file so that a half-written file never takes the place of a good one. The bytes
// go to a new temporary sibling (same folder, so the final move is a rename) that only an
// explicit commit() moves over the target; if the object dies first, or any step fails, the
// temporary is removed and the target is left as it was.
//
//   auto file = AtomicFile::create(path, 0600);
//   if (auto* problem = std::get_if<std::string>(&file)) ...;
//   auto& out = std::get<AtomicFile>(file);
//   if (auto problem = out.write(bytes)) ...;
//   if (auto problem = out.commit()) ...;
//
// A file that must not replace anything (a download the user names) is made the same way with
// create_new() and commit_new(): an existing target is refused before anything else is done,
// and the final move never replaces a file that appeared in the meantime.
//
// A save that stands for opening the path for writing, created when missing and truncated when
// present, is made with create_truncating(): the user sees what that open would do, while the
// bytes still arrive whole or not at all (see there).
//
// Every temporary is listed for removal should an interrupting signal end the process before
// it is moved or removed (platform/interrupted_cleanup.hpp).
//
// A commit succeeds once the file is in place: a folder that could not be flushed after the
// move is told by folder_unflushed(), not by a failure, since the new file is there either way.
//
// Failures are the detail text only (naming the file and the system's words); callers put it
// in their own sentence. A caller whose sentence depends on the cause (a target that already
// exists, say) reads the system's error number: create() fills `error`, and last_error() tells
// that of the step that failed last.

#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/private_files.hpp"

namespace harbrix::platform {

class AtomicFile {
public:
    // Creates the temporary sibling of `path` with exactly `mode` (0600 for secrets): a new
    // regular file, never an existing one nor through a link.
    static std::variant<AtomicFile, std::string> create(const std::string& path, FileMode mode,
                                                        int* error = nullptr);
    // As create(), with the temporary at `temporary` (a sibling of `path`) in place of a fresh
    // name. Whatever is at that name already, a file or a link, is refused and left as it is:
    // the temporary is only ever a file this call made.
    static std::variant<AtomicFile, std::string> create_at(const std::string& path, std::string temporary,
                                                           FileMode mode, int* error = nullptr);
    // As create(), after refusing a `path` that exists in any form (a dangling link included).
    static std::variant<AtomicFile, std::string> create_new(const std::string& path, FileMode mode);
    // For commit(), as opening `path` for writing would treat what is there: a link is followed
    // to the file it names (a dangling one to the file it would create), and that file is the
    // one replaced; an existing regular file's mode and, where this user may give it, its owner
    // pass to the new one (`mode` is for a new file); a folder is refused (error EISDIR); any
    // other kind of file (a device, a FIFO) is opened and written into directly, never renamed
    // over, so it has no temporary. path() is then the file reached.
    static std::variant<AtomicFile, std::string> create_truncating(const std::string& path, FileMode mode,
                                                                   int* error = nullptr);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // Appends bytes to the temporary. After a failure, or after commit(), every call fails.
    PathProblem write(std::string_view bytes);

    // Flushes the temporary to disk, moves it over the target and flushes the folder, so the
    // target holds either the old bytes or all of the new ones, even after a power loss.
    PathProblem commit();
    // As commit(), but the move never replaces a file at the target: one that is there by now
    // is refused and the temporary removed.
    PathProblem commit_new();
    // As commit(), but only over the file this program made at the target itself (a placeholder
    // that holds the name while the bytes are fetched): anything else there now is refused. The
    // caller keeps the placeholder open until then, so that its identity cannot pass to a file
    // made after it was removed.
    PathProblem commit_over(const FileIdentity& placeholder);

    // Why the folder could not be flushed after a commit that put the file in place; a move
    // that may not outlive a power loss, worth a warning but no failure.
    [[nodiscard]] const PathProblem& folder_unflushed() const { return unflushed_; }

    // Closes and removes the temporary now; says why when it could not be removed (the bytes
    // written so far then stay behind at temporary_path()).
    PathProblem remove();

    // The error number of the last step that failed (0 when none did, or when it had none).
    [[nodiscard]] int last_error() const { return error_; }

    [[nodiscard]] const std::string& path() const { return path_; }
    // Empty for a file written into directly.
    [[nodiscard]] const std::string& temporary_path() const { return temporary_; }

private:
    AtomicFile(std::string path, std::string temporary, Fd fd);

    // The file the bytes go to now: the temporary, or the target itself when written directly.
    [[nodiscard]] const std::string& written_path() const { return direct_ ? path_ : temporary_; }

    // Closes and removes the temporary, if there still is one.
    void discard();
    // Takes the temporary off the list an interrupting signal removes.
    void unlist();
    // Flushes and closes the temporary before it is moved.
    PathProblem finish_writing();
    // The failed move's text; the temporary goes.
    std::string move_failed();
    // The target holds the new bytes; flushes the folder.
    PathProblem placed();

    std::string path_;
    std::string temporary_;
    Fd fd_;
    bool committed_ = false;
    // Written into the target itself, which is no regular file: nothing to move or remove.
    bool direct_ = false;
    // The temporary's slot in the list of files an interrupting signal removes.
    int listed_ = -1;
    int error_ = 0;
    PathProblem unflushed_;
};

// Whether a save may take the place of a file already at its path.
enum class Existing {
    Replace,
    // As opening the path for writing, created when missing and truncated when present, would
    // treat it (AtomicFile::create_truncating).
    Truncate,
    // An existing path is refused before anything is written, and so is a file that appears
    // there while the bytes are written.
    Refuse,
};

// Saves all of `bytes` at `path` with `mode` through an AtomicFile: the target then holds
// either what it held before or all of the new bytes, and no temporary is left behind on a
// failure. The failure is the detail text, as AtomicFile gives it.
PathProblem save_file_atomically(const std::string& path, std::string_view bytes, FileMode mode, Existing existing);

}  // namespace harbrix::platform
