#pragma once
// Folders and files that only the current user may open. A private folder is a real directory
// (not a link) owned by the current user with no group or other permission bits; a private
// file is a regular file with the same owner and mode bits. Every check is made on an open
// descriptor, so nothing can be swapped in between the check and the use.
//
// Failures are the detail text only, or (for the steps a caller words itself) a SaveFailure;
// callers put either in their own sentence.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/save_failure.hpp"

namespace harbrix::platform {

// Nothing when all is well, else why not.
using PathProblem = std::optional<std::string>;

// Creates the folder 0700 when missing (with any missing folders above it, created 0755 like
// any other folder). An existing folder is accepted as it is; validate it separately. The
// folders it walks down through are never reached through a link: a link, a file or anything
// else where one of them or the folder itself goes is refused.
SaveProblem ensure_directory(const std::string& path);

// Creates the folder with `mode` (less the umask) when missing and opens it; an existing one is
// used as it is. A link or anything but a folder at `path` is refused, never followed, so what
// is written under the open folder stays where the caller meant it to go.
std::variant<Fd, SaveFailure> open_real_directory(const std::string& path, FileMode mode);

// As open_real_directory(), for a folder only this user may open: created 0700, and an existing
// one must be owned by this user and loses any group or other bits. The folder above must exist.
std::variant<Fd, SaveFailure> open_private_directory(const std::string& path);

class Environment;

// The system's folder for temporary files: the first of TMPDIR, TMP, TEMP and TEMPDIR that
// `env` sets, else /tmp.
std::string temporary_folder(const Environment& env);

// Makes a new private folder (0700) named `prefix` and six random characters in the system's
// temporary folder, and says where. The name is fresh: an existing folder is never taken over.
std::variant<std::filesystem::path, std::string> make_private_temporary_folder(
    const Environment& env, std::string_view prefix);

// An existing folder must be private; a missing one passes. Never repairs anything.
PathProblem validate_private_directory(const std::string& path);

// An existing file must be private; a missing one passes.
PathProblem validate_private_file(const std::string& path);

// The identity of an open file; nothing when it cannot be examined.
std::optional<FileIdentity> identity_of(int fd);

// Creates a new, empty private file (0600) and returns it open for writing; an existing path
// is refused, never overwritten, and so is a file system that keeps no private access (see
// kept_private()), the file then removed again.
std::variant<Fd, std::string> create_private_file(const std::string& path);

// Whether the file this program just made private and holds open on `fd` is private in fact:
// some file systems (exFAT and NTFS through FUSE, say) accept a change of mode and keep every
// file open to everyone, or give every file to one owner. Nothing when it is, else why not, in
// words that follow the caller's naming of the file ("... could not be written: {}").
PathProblem kept_private(int fd);

// Gives the file this program just made at `path` (open on `fd`) mode 0600, whatever the umask
// left, and asks kept_private() (whose refusal has no error number).
SaveProblem make_private(int fd, const std::string& path);

// Creates a new private file (as create_private_file), writes all of `bytes`, flushes them to
// disk, closes it and reads it back as them. On any failure the file is removed again, so no
// partial file is left.
PathProblem write_new_private_file(const std::string& path, std::string_view bytes);

// Opens a private file for reading. Nothing (an empty Fd) when it does not exist.
std::variant<Fd, std::string> open_private_file(const std::string& path);

// Removes the file (never a folder); one that does not exist counts as removed. A failure is
// the system's words alone.
PathProblem remove_file(const std::string& path);

// Removes the folder when it is empty; a failure is the system's words alone.
PathProblem remove_empty_folder(const std::string& path);

// Whether `path` (a link not followed) is still the file of that identity.
bool still_names(const std::string& path, const FileIdentity& identity);

}  // namespace harbrix::platform
