#pragma once
// The plain steps every save takes, beneath the program's own files (platform/private_files.hpp,
// atomic_file.hpp) and the saves to a path the user names (platform/named_path_save.hpp): the
// write of all of a file's bytes, a bounded read, the flush and the closes that tell what a
// share tells only then, a path's folder and that folder's flush. Each step gives the system's
// error number it failed with, so no caller reads errno after something else has run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/save_failure.hpp"

namespace harbrix::platform {

// The system's words for an errno value.
std::string system_error_text(int error);

// Whether the errno value is a refusal for want of room (a full disk, a full quota, a file
// larger than the system lets a process make), as against a failure of another kind.
bool short_of_room(int error);

// The folder of `path` as it is written: "." for a plain name, "/" for a name at the root.
std::string folder_of(const std::string& path);

// A fresh name for a temporary beside `path` (`<path>.tmp.<pid>.<hex>`), that no other writer
// picks: the process id keeps this program's writers apart, the random part keeps two writes
// of one process apart. The failure names `path`.
std::variant<std::string, SaveFailure> temporary_name_for(const std::string& path);

// Writes all of `bytes` to the open file from its offset: the errno value of the write that
// failed, else 0. With `written`, how many of the bytes went in, a failure's too.
// Async-signal-safe (write(2) alone), so that a signal's handler writes the terminal's restore
// and its note with it too.
int write_all(int fd, std::string_view bytes, std::size_t* written = nullptr);

// Reads up to `limit` bytes (more stay unread); nothing and `error` set to the system's words
// on failure.
std::optional<std::string> read_up_to(int fd, std::size_t limit, std::string* error);

// Flushes the open file (or folder) to disk: the errno value when that failed, else 0. A file
// that cannot be flushed at all is no failure: one of a pseudo file system or a special file
// (EINVAL), one of a file system mounted read-only, which holds nothing of ours to lose (EROFS),
// and one of a file system that has no flush (EOPNOTSUPP, ENOTSUP). Every other error (EIO, a
// full disk or quota told at the write-back) is the save's failure.
int flush_to_disk(int fd);

// Writes all of `bytes` to the open file from its offset and flushes it (flush_to_disk()): the
// errno value of the step that failed, else 0. The file stays open, so that its identity can
// still be asked (after a close its inode number may go to the next file made).
int write_and_flush(int fd, std::string_view bytes);

// Closes a duplicate of `fd`, which a FUSE file system takes as a flush of what was written
// through it (some tell a full quota only then); the file stays open on `fd`. The errno value
// of the close, 0 when it closed.
int close_duplicate(int fd);

// Closes `file` so that a failed close (a file system that tells of a refused write-back only
// then) is known, and leaves in `file` another descriptor of the same file, so that it keeps
// its identity until the caller has asked it or removed the file by name: the errno value of
// the close, 0 when it closed. Where no other descriptor can be had (every one in use), `file`
// stays open as it was and 0 is the answer: the file is what matters, and its bytes were
// flushed; only the close's own word (a quota a share tells at the close) goes unheard.
int close_keeping_open(Fd& file);

// How a file a save wrote reads back, through a descriptor of its own, so that a share is asked
// what it holds (not what the writer's descriptor still sees).
enum class ReadBack {
    // Exactly the bytes (or, asked FromItsStart, the bytes with anything after them).
    Holds,
    // Other bytes, or fewer or more of them; or, where it could not be read, a size other than
    // theirs, as the file system gives it. Other bytes seen before a read was refused are this
    // all the same.
    Differs,
    // It could not be read back (the open or a read refused: EIO, EACCES, no descriptor to
    // spare, a file this user may write but not read) before anything other than the bytes was
    // seen, and the file system gives it their size: no verdict, so that nothing is removed or
    // undone for a check that could not be made.
    Unread,
};

// What a read back asks of the file.
enum class Asked {
    // Exactly the bytes, nothing after them: what a save asks of the file it wrote.
    Exactly,
    // The bytes from its start, whatever follows them: what an undo asks of a file it put back
    // or left as `>` leaves it.
    FromItsStart,
};

// The count and checksums (XXH3, 64 bits) of a file's bytes, for a read back of bytes that are
// not kept whole (a download written in parts): it finds a share that lost or changed some, at
// the speed the file is read. A checksum is kept for each MiB of the bytes, so that a read back
// cut short by a refused read still judges the parts it saw whole; its memory is 8 bytes a MiB.
class ByteTally {
public:
    ByteTally();
    void add(std::string_view bytes);
    [[nodiscard]] std::uint64_t count() const { return count_; }
    bool operator==(const ByteTally& other) const;
    // Whether what this tally took agrees with the first bytes of `whole`'s: each part it took
    // whole matches the same part of `whole`, and, where it took as many bytes as `whole`, the
    // last part too. A part it took only some bytes of cannot tell, and is taken as agreeing.
    [[nodiscard]] bool agrees_so_far_with(const ByteTally& whole) const;

    // The bytes of each part: a MiB.
    static constexpr std::uint64_t kPart = std::uint64_t{1} << 20;

private:
    [[nodiscard]] std::uint64_t digest_of_the_last_part() const;

    std::uint64_t count_ = 0;
    // The checksums of the parts taken whole, in order.
    std::vector<std::uint64_t> parts_;
    // The hash's streaming state for the part being taken, kept here so that a tally is a plain
    // value (it holds no pointer of its own: the library's default secret); its layout is the
    // library's.
    alignas(64) unsigned char state_[576];
};

// How the last close of a file a save wrote is heard, before it is read back.
enum class LastClose {
    // The file's own descriptor closed, another descriptor of the same file left in its place
    // (close_keeping_open()), so that its identity can still be asked and an undo still write.
    KeepingOpen,
    // A duplicate closed, the file kept open on its own (a nameless file before its naming,
    // which must keep its one descriptor; a file an undo still writes into). With no descriptor
    // to spare, the close goes unheard.
    OfADuplicate,
};

// How the path a save was asked for reaches its file: as `>` reaches it, a link at its end
// followed (a path the user names, opened so), or with no link at its end (a file the program
// made there itself, or one of its own, which follows none).
enum class PathRule { FollowsLinks, NoLink };

// How a save's file ended: its last close, whether its path still names it, then its read back.
struct SavedFileEnd {
    // The errno value of the last close; 0 where it closed. The file is not read back then.
    int closed = 0;
    // Where the path, once the file is closed, names nothing or another file: what is there
    // (and, where it is known, where the file written went), as words after a failure's reason
    // ("; nothing is at ..."). Empty where it still names the file. The file is not read back
    // then: whatever it holds, it is not at its path.
    std::string away;
    ReadBack read = ReadBack::Unread;

    // Whether the save may say saved: the close was taken, the path still names the file, and
    // the file read back as its bytes, or could not be read back and has their size, which
    // leaves it to its steps' word.
    [[nodiscard]] bool saved() const {
        return closed == 0 && away.empty() && read != ReadBack::Differs;
    }
    // The errno value that fails the save: the close's, or EIO for a file that holds other
    // bytes or is no longer at its path; 0 where it is saved.
    [[nodiscard]] int error() const;
};

// The file a save writes, as one value: the descriptor it is written through, the path it was
// asked for (none for a file with no name: O_TMPFILE, before it is named) and how that path
// reaches it, and its identity, asked while it is open (after a close its inode number may go
// to the next file made). Its read back, what an undo asks of it, and whether its path still
// names it are its own steps, so that no save leaves one out.
class SavedFile {
public:
    SavedFile() = default;
    // No folder: the path as it stands.
    static constexpr int kNoFolder = -1;
    // The file open on `fd`, at `path` in the folder open on `folder` (kNoFolder: the path as it
    // stands), reached as `rule` says. A folder given stays open while this value is used.
    SavedFile(Fd fd, std::string path, PathRule rule, int folder = kNoFolder);
    // A file with no name: read back through /proc alone, and no path to ask.
    static SavedFile nameless(Fd fd);
    // The nameless file given the name `path` (no link at its end).
    void named_at(std::string path);

    [[nodiscard]] int fd() const { return fd_.get(); }
    [[nodiscard]] bool valid() const { return fd_.valid(); }
    // The descriptor itself, for the steps that close or remove the file.
    [[nodiscard]] Fd& descriptor() { return fd_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const FileIdentity& identity() const { return identity_; }

    // Opens the file for reading through a descriptor of its own: through /proc/self/fd, and,
    // where that cannot be had (no /proc), at its path, followed as the save followed it, and
    // only where that is still this very file. Invalid where neither can be, and `error` then
    // the errno value.
    Fd open_to_read_back(int* error = nullptr) const;
    // Up to `limit` bytes of the file from `offset`, read through a descriptor of its own, for
    // what an undo must keep of a file before it writes over it; nothing where they cannot be
    // read, and `error` then the errno value of the step that failed.
    std::optional<std::string> read_back_part(std::uint64_t offset, std::uint64_t limit,
                                              int* error = nullptr) const;
    // Reads the file back and holds it against what was written: the bytes, as `asked`, or the
    // tally of the bytes written into it, exactly. One read of what was written, and a byte
    // more. Where it cannot be read to its end, what was seen before is judged all the same,
    // and, where nothing other was seen, the size the file system gives it (fstat on the
    // descriptor) is compared: Unread where it agrees.
    [[nodiscard]] ReadBack read_back_as(std::string_view bytes, Asked asked = Asked::Exactly) const;
    [[nodiscard]] ReadBack read_back_as(const ByteTally& tally) const;
    // Where its path no longer names this file (nothing there, or another file: a share that
    // moved it at its close), what is there, as SavedFileEnd::away words; empty where it does,
    // where it has no path, or where the path cannot be asked.
    [[nodiscard]] std::string away_from_its_path() const;

    // The last step of every save that writes a file it can read back: the file's last close
    // (as `close` says), so that a share that tells its quota or its write-back at the close is
    // heard, then whether its path still names it (asked while it is still open), then its read
    // back against what was written into it (Asked::Exactly), and the one verdict on the file.
    SavedFileEnd close_and_read_back(std::string_view bytes,
                                     LastClose close = LastClose::KeepingOpen);
    SavedFileEnd close_and_read_back(const ByteTally& tally,
                                     LastClose close = LastClose::KeepingOpen);

private:
    template <typename Written>
    SavedFileEnd ended(const Written& written, LastClose close);
    // The folder the path is reached from, for the *at calls.
    [[nodiscard]] int folder() const;

    Fd fd_;
    std::string path_;
    PathRule rule_ = PathRule::NoLink;
    // The folder the path is in (kNoFolder for none).
    int folder_ = kNoFolder;
    FileIdentity identity_;
};

// Flushes the folder at `path`, so that a name made or moved there outlives a power loss: the
// open or the flush (flush_to_disk()) that failed, naming the folder.
SaveProblem sync_folder(const std::string& path);

}  // namespace harbrix::platform
