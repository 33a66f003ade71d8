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
#include "platform/interrupted_cleanup.hpp"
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
std::variant<std::filesystem::path, std::string> make_private_temporary_folder(const Environment& env,
                                                                               std::string_view prefix);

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

// Reserves room for `bytes` bytes in the open regular file, its size left as it is, so that a
// full disk or quota shows before anything is done that the write must not fail after: the
// errno value (ENOSPC, EDQUOT, EFBIG) when there is no such room, else 0 (also where the file
// system reserves nothing ahead, whose writes then tell for themselves). For a file with bytes
// of its own, which must not change yet.
int reserve_room(int fd, std::uint64_t bytes);

// Room on a file system held (HeldRoom) for the bytes of a new file that come only after
// something that cannot be taken back (a token request, material the API issues once), so
// that a full disk or quota refuses the save before it, and the bytes find their room after it
// even where another process filled the disk meanwhile.
//
// The room is the file's own: its bytes are written through it (write()), and it gives
// itself back. Where the file system reserves room ahead (fallocate), the room is reserved in
// the file itself, its size left as it is, and what its bytes do not use is cut off after them
// (finish()). Elsewhere (ext2, ramfs, most FUSE shares) the room is proven by zeros in a
// reserve file of its own beside the file: written, flushed and closed once through a
// duplicate (a file system may tell of a full quota only at the flush, a FUSE share only at
// the close), and held until just before the file's own bytes are written. The file itself is
// never written but with its own bytes: from its start, in order, nothing after them to cut,
// which a share that takes writes only at a file's end and cuts a file only to nothing takes
// as well as any disk. Whatever is still held goes with the object.
//
// The reserve has no name where the folder has nameless files (O_TMPFILE), so that nothing is
// left of it whatever ends the process; elsewhere it has a fresh name of its own beside the
// file (`.harbrix-room.tmp.<pid>.<hex>`), listed for removal should an interrupting signal end
// the process (platform/interrupted_cleanup.hpp). A folder that keeps every name it is given
// (append-only) would keep that one too: there the zeros go into the file itself and are taken
// away again before the request, which proves the room but holds none through it.

// How much room a file is given, in bytes: as much as the file system has, up to `wanted`, and
// never less than `needed`, both counted in whole blocks of the file system (one at least).
struct RoomSize {
    std::uint64_t wanted = 0;
    std::uint64_t needed = 0;
};

class HeldRoom {
public:
    // Holds the room for the new, empty file open on `fd`, whose name is (or will be) `path`
    // (a name in its folder, which the failure gives): the failed write of the file (ENOSPC,
    // EDQUOT, EFBIG, or the folder's own failure to take a reserve) when not even
    // `size.needed` can be had. Room beyond the need is taken only while room
    // stays free for other runs saving at the same time, so that each finds the room it needs:
    // all that is wanted while as much again stays free, else as much again as the need while
    // as much as this one holds stays free.
    static std::variant<HeldRoom, SaveFailure> hold(int fd, const std::string& path, RoomSize size);

    HeldRoom() = default;
    HeldRoom(HeldRoom&& other) noexcept;
    HeldRoom& operator=(HeldRoom&& other) noexcept;
    HeldRoom(const HeldRoom&) = delete;
    HeldRoom& operator=(const HeldRoom&) = delete;
    ~HeldRoom();

    // Writes all of `bytes` to the file open on `fd` (the one the room is held for; any file,
    // where none is), whose name is `path`, from its offset: the room a reserve holds goes back
    // to the file system just before, for the bytes that take it. The failure is the file's
    // failed write, as hold() gives it.
    SaveProblem write(int fd, const std::string& path, std::string_view bytes);

    // Once all of the file's bytes are written: gives back what room is still held, the room
    // reserved in the file beyond its bytes cut off there (a file system that cuts a file only
    // to nothing keeps it, which does no harm while the file holds its bytes and nothing after
    // them), and flushes the file to disk. The failure of the step that failed is the file's
    // failed write, as write() gives it.
    SaveProblem finish(int fd, const std::string& path);

private:
    // Takes the room for hold(): the errno value when not even the need can be had.
    int take(int fd, const std::string& path, RoomSize size);
    // Gives the room a reserve holds back to the file system.
    void give_back();

    // The reserve of zeros; invalid where the room is in the file itself, or was given back.
    Fd reserve_;
    // A named reserve's path, which goes with it; empty for a nameless one.
    std::string name_;
    FileIdentity made_;
    ListedTemporary listed_;
    bool in_file_ = false;
    // The bytes written through write(), behind which the room in the file is cut off.
    std::uint64_t written_ = 0;
};

// Closes a duplicate of `fd`, which a FUSE file system takes as a flush of what was written
// through it (some tell a full quota only then); the file stays open on `fd`. The errno value
// of the close, 0 when it closed.
int close_duplicate(int fd);

// Writes all of `bytes` to the open file from its offset and flushes it to disk; the failure is
// the system's words alone. The file stays open, so that its identity can still be asked (after
// a close its inode number may go to the next file made).
PathProblem write_and_flush(int fd, std::string_view bytes);

// Closes `file` so that a failed close (a file system that tells of a refused write-back only
// then) is known, and leaves in `file` another descriptor of the same file, so that it keeps
// its identity until the caller has asked it or removed the file by name: the errno value of
// the close, 0 when it closed. Where no other descriptor can be had (every one in use), `file`
// stays open as it was and 0 is the answer: the file is what matters, and its bytes were
// flushed; only the close's own word (a quota a share tells at the close) goes unheard.
int close_keeping_open(Fd& file);

// The one removal of a file this program made: removes `name` in the folder open on `folder`
// (AT_FDCWD for a path) while it names the file of `identity`, which `file` holds open, and
// closes `file`. Whether the name is that file is asked while the file is open, so that no file
// made since can have its identity; before the close, a descriptor of the name alone (O_PATH,
// which opens nothing on a share) is found to be that very file, and it holds the identity
// across the close, after which the name is removed. So a file system that will not remove a
// file still open (a FUSE share hides one by renaming it, which the share may refuse) takes the
// removal, and one that makes a name again at the close of a file removed while open (rclone
// without its cache) finds nothing to make. Where no descriptor can be had for that, the name
// is removed while the file is open; a share that will not take that has it removed once the
// file is closed, where the file at the name is unchanged to its change time (a file made since
// with the freed inode number has a change time of its own), else it stays. A name that names
// another file, or none, is left alone. The errno value when the file stays at the name, else 0.
int remove_and_close(int folder, const std::string& name, Fd& file, const FileIdentity& identity);
// As above, for a path.
int remove_and_close(const std::string& path, Fd& file, const FileIdentity& identity);

// Creates a new private file (as create_private_file), writes all of `bytes`, flushes them to
// disk and closes it. On any failure the file is removed again, so no partial file is left.
PathProblem write_new_private_file(const std::string& path, std::string_view bytes);

// Opens a private file for reading. Nothing (an empty Fd) when it does not exist.
std::variant<Fd, std::string> open_private_file(const std::string& path);

// Writes all bytes; a failure says why.
PathProblem write_all(int fd, std::string_view bytes);

// Reads up to `limit` bytes (more stay unread); nothing and `error` set on failure.
std::optional<std::string> read_up_to(int fd, std::size_t limit, std::string* error);

// Removes the file (never a folder); one that does not exist counts as removed. A failure is
// the system's words alone.
PathProblem remove_file(const std::string& path);

// Removes the folder when it is empty; a failure is the system's words alone.
PathProblem remove_empty_folder(const std::string& path);

// Whether `path` (a link not followed) is still the file of that identity.
bool still_names(const std::string& path, const FileIdentity& identity);

// The system's words for an errno value.
std::string system_error_text(int error);

// Whether the errno value is a refusal for want of room (a full disk, a full quota, a file
// larger than the system lets a process make), as against a failure of another kind.
bool short_of_room(int error);

}  // namespace harbrix::platform
