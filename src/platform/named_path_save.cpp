#include "platform/named_path_save.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/file_steps.hpp"
#include "platform/folder_checks.hpp"
#include "platform/interrupt_hold.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/nameless_files.hpp"
#include "platform/private_files.hpp"
#include "platform/removal.hpp"
#include "platform/room.hpp"

namespace harbrix::platform {
namespace platform_named_path_save {
namespace {

// The folder of `path` and its last name, when that is a plain name (not "", "." nor "..").
std::optional<std::pair<std::string, std::string>> folder_and_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return std::pair(folder_of(path), std::move(name));
}

// Whether `name` in the folder is the very file `opened` (no link, nothing put in its place).
bool names_file(int folder, const std::string& name, const struct stat& opened) {
    return names_the_file(folder, name, FileIdentity{opened.st_dev, opened.st_ino});
}

// Whether the open file carries extended attributes, which a file put in its place would lose
// (ACLs and security labels are kept as such). A file system that has none has none here.
bool has_attributes(int fd) {
    const ssize_t listed = ::flistxattr(fd, nullptr, 0);
    return listed != 0 && !(listed < 0 && errno == ENOTSUP);
}

// Whether a new file may take the place of this one without changing anything but its bytes.
// Another user's file would change owner, a hard link would be split from its other names,
// the set-id bits are the kernel's to clear on a write, and attributes stay with the file.
bool replaceable(int fd, const struct stat& info) {
    return info.st_uid == ::geteuid() && info.st_nlink == 1 && (info.st_mode & 07000) == 0 &&
           !has_attributes(fd);
}

// The inode flags (chattr's, as shown_marks() reads them) of an open file that it keeps as its
// own: the ones a user or the folder can set, not those the file system sets by itself for how
// it stores the bytes (extents, inline data). 0 where the file system has none to show, so that
// a file and one made to take its place compare alike there; nothing when it cannot tell.
std::optional<unsigned> kept_inode_flags(int fd) {
    constexpr unsigned kKept = FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOW_FL |
                               FS_PROJINHERIT_FL | FS_DAX_FL | FS_NOCOMP_FL;
    int error = 0;
    if (const auto shown = shown_marks(fd, &error)) return *shown & kKept;
    if (error == ENOTTY || error == EINVAL || error == EOPNOTSUPP) return 0u;
    return std::nullopt;
}

// A fresh name for a temporary of the file `name`, where one fits.
std::optional<std::string> temporary_of(const std::string& name) {
    auto named = temporary_name_for(name);
    if (named.index() != 0) return std::nullopt;
    std::string temporary = std::get<std::string>(std::move(named));
    // A name with no room for the temporary's ending cannot have one.
    if (temporary.size() > NAME_MAX) return std::nullopt;
    return temporary;
}

std::string path_in(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The temporary of a replace: its name in the folder, and the file made there.
struct Temporary {
    std::string name;
    ListedNewFile made;
};

// Asks a folder that shows no marks whether it lets a name go, as the replace needs it to (its
// temporary moved over the file, or removed on a failure), with the temporary itself, before a
// byte of the new ones goes in: the temporary, made under one name, is renamed to a fresh one,
// which it is then written under (and listed at, in the same step, with the signals held).
bool moved_to_a_fresh_name(int folder, const std::string& folder_path, const std::string& name,
                           Temporary& temporary) {
    const auto fresh = temporary_of(name);
    if (!fresh ||
        !renamed_to_ask(folder, temporary.name, *fresh, path_in(folder_path, *fresh),
                        temporary.made)) {
        return false;
    }
    temporary.name = *fresh;
    return true;
}

// The folder's flush, once a file is in place there: the new name is there either way, and a
// folder that cannot be flushed only leaves it less sure to outlive a power loss, which is told
// through `unflushed` (where the caller asks), never as a failure.
void flush_folder(const std::string& folder, SaveProblem* unflushed) {
    auto problem = sync_folder(folder);
    if (unflushed != nullptr) *unflushed = std::move(problem);
}

// How a replace by a renamed temporary went: in place; not done, nothing changed, so the bytes
// are written into the file instead; or failed, with the file as it was (a temporary that did
// not read back as its bytes: the share would do the same to the file).
enum class Replace { Placed, WriteInto, Failed };

// Replaces the file open on `fd` at `path` by a temporary sibling renamed over it, when
// everything about the new file can be made as the old one was; when not, nothing is changed,
// and the bytes are then written into the file instead. A temporary refused for want of room
// says nothing of the file: it needed room for the new bytes beside the old ones, and whether
// they fit in the file's own blocks is for the write into it to decide (room_for()). Nothing is
// made in the folder but the temporary: a folder that shows its marks is taken at their word,
// and one that shows none is asked by the temporary itself. A temporary that was asked and
// still cannot be removed fails the save (`problem`), naming it, with the file as it was; so
// does a temporary that reads back as other bytes than the new ones: the file is not written
// into then, as the share that lost the temporary's bytes would lose the file's.
Replace replaced_by_rename(const std::string& path, int fd, const struct stat& opened,
                           std::string_view bytes, SaveProblem& problem, SaveProblem* unflushed,
                           SaveProblem& kept) {
    const auto parts = folder_and_name(path);
    if (!parts) return Replace::WriteInto;
    const auto& [folder_path, name] = *parts;
    // Opened for reading, so that its marks can be read; a folder that cannot be is written into.
    const Fd folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return Replace::WriteInto;
    const auto keeps_names = keeps_every_name(folder.get());
    if (keeps_names && *keeps_names) return Replace::WriteInto;
    const auto flags = kept_inode_flags(fd);
    if (!flags || !names_file(folder.get(), name, opened)) return Replace::WriteInto;
    auto first_name = temporary_of(name);
    if (!first_name) return Replace::WriteInto;
    Temporary temporary{*first_name, create_listed_file(folder.get(), *first_name,
                                                        path_in(folder_path, *first_name),
                                                        O_WRONLY, 0600)};
    Fd& file = temporary.made.fd;
    // A folder this user may not write (or that is full) takes no temporary.
    if (!file.valid()) return Replace::WriteInto;
    // A folder that lets no name go keeps the temporary asking it, which holds no byte of the
    // new ones, only the line break a probe holds (a share that makes a file never written only
    // once the kernel lets it go might make it again after the removal): the file is written
    // into instead.
    const bool asked = keeps_names.has_value() ||
                       moved_to_a_fresh_name(folder.get(), folder_path, name, temporary);
    if (!asked && ::write(file.get(), "\n", 1) != 1) {
        // A full disk refuses the byte; the temporary goes, or stays, all the same.
    }
    // The temporary as its read back and its removal reach it, at the name it holds now.
    SavedFile saved(std::move(file), temporary.name, PathRule::NoLink, folder.get());
    const int written_fd = saved.fd();
    struct stat info {};
    // The new file must carry the same inode flags as the old one (those the folder hands on
    // included): a flag the old one had would be lost.
    const bool flushed =
        asked && ::fstat(written_fd, &info) == 0 && S_ISREG(info.st_mode) &&
        !has_attributes(written_fd) && kept_inode_flags(written_fd) == flags &&
        (info.st_gid == opened.st_gid ||
         ::fchown(written_fd, static_cast<uid_t>(-1), opened.st_gid) == 0) &&
        ::fchmod(written_fd, opened.st_mode & 07777) == 0 && write_and_flush(written_fd, bytes) == 0;
    // Read back before it takes the name: a temporary that does not hold the new bytes would
    // put them in the file's place cut or changed.
    const SavedFileEnd end = flushed ? saved.close_and_read_back(bytes) : SavedFileEnd{};
    const bool written = flushed && end.closed == 0 && saved.valid();
    const bool differs = written && !end.saved();
    const bool placed =
        written && !differs && names_file(folder.get(), name, opened) &&
        ::renameat(folder.get(), temporary.name.c_str(), folder.get(), name.c_str()) == 0;
    if (placed) {
        temporary.made.listed.end();
        flush_folder(folder_path, unflushed);
        return Replace::Placed;
    }
    // Removed while another descriptor holds it open, so that no file made since the close can
    // have its identity (or, on a share that will not remove an open file, once it is closed).
    const int refused =
        remove_and_close(folder.get(), temporary.name, saved.descriptor(), temporary.made.identity);
    temporary.made.listed.end();
    // A temporary that a folder letting no name go kept (it asked that, and holds no byte of the
    // new ones) stays, as a probe would, and is named however the save ends (`kept`); any other
    // that stays fails the save, which names it. One that read back as other bytes fails it
    // too, named where it stays.
    if (differs || (refused != 0 && asked)) {
        problem = SaveFailure::failed(path, "written", differs ? EIO : refused);
        if (refused != 0) {
            problem->left = stays_there("its temporary", path_in(folder_path, temporary.name));
        }
        return Replace::Failed;
    }
    if (refused != 0) {
        const std::string stays = path_in(folder_path, temporary.name);
        kept = SaveFailure::failed(stays, "removed", refused);
        kept->left = fmt::format(
            "; the file {} made beside it to ask its folder whether it lets a name go could not be "
            "removed, so it stays there (it holds none of the new content)",
            stays);
    }
    return Replace::WriteInto;
}

// Starts the open file anew as `>` does: cut to nothing, then all of `bytes` from its start,
// flushed. The errno value of the step that failed (the file then holds the new bytes so far,
// as `>` leaves it, `written` of them), else 0.
int start_anew(int fd, std::string_view bytes, std::size_t* written = nullptr) {
    if (written != nullptr) *written = 0;
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    if (const int error = write_all(fd, bytes, written); error != 0) return error;
    return flush_to_disk(fd);
}

// Writes `bytes` over the open file from its start, in place: the errno value of the step
// that failed, else 0.
int write_from_the_start(int fd, std::string_view bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
    return write_all(fd, bytes);
}

// Cuts off what the file holds beyond the new bytes written over its start, so that they stand
// alone; a share that cuts a file only to nothing has it started anew. The errno value when
// neither could be done, else 0.
int cut_after(int fd, std::string_view bytes) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) return flush_to_disk(fd);
    return start_anew(fd, bytes);
}

// Whether the file holds `bytes` from its start, as read back through a descriptor of its own:
// a share that lost what a refused flush or close held shows what it holds instead. Where it
// cannot be read back, nothing says it does.
bool holds_from_its_start(const SavedFile& file, std::string_view bytes) {
    return file.read_back_as(bytes, Asked::FromItsStart) == ReadBack::Holds;
}

// What a write into an existing file goes over, kept so that a failure can put it back: the
// old file's length and its bytes from the start, as many as the new ones (all of them where
// the old file is shorter), or all of it once the file must be started anew.
struct OldFile {
    std::uint64_t length = 0;
    std::string bytes;
    // Whether the bytes could be read at all; else why not (the errno value).
    bool kept = false;
    int unread = 0;
    // Whether what the file held past the kept bytes is still in it, untouched: until the file
    // is cut short of its old length or started anew.
    bool rest_in_file = true;
    // How many bytes from the file's start the new ones went over (or may have: a write the
    // share refused may still have taken some): what an undo writes back.
    std::uint64_t over = 0;

    [[nodiscard]] bool whole() const { return kept && bytes.size() == length; }
};

// Keeps what the new bytes, `over` of them, go over in the regular file.
OldFile keep_old(const SavedFile& file, std::uint64_t over) {
    OldFile old;
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        old.unread = errno;
        return old;
    }
    old.length = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t wanted = std::min(over, old.length);
    auto read = file.read_back_part(0, wanted, &old.unread);
    if (!read || read->size() != wanted) {
        // A file that changed under the read cannot be put back as it was either.
        if (old.unread == 0) old.unread = EIO;
        return old;
    }
    old.bytes = std::move(*read);
    old.kept = true;
    return old;
}

// Keeps the rest of the old file too, still in it past the bytes kept, before the file is cut
// or started anew: whether all of it is kept now.
bool keep_the_rest(const SavedFile& file, OldFile& old) {
    if (old.whole()) return true;
    if (!old.kept || !old.rest_in_file) return false;
    auto rest = file.read_back_part(old.bytes.size(), old.length - old.bytes.size());
    if (!rest || old.bytes.size() + rest->size() != old.length) return false;
    old.bytes += *rest;
    return true;
}

// Flushes the open file and closes a duplicate of it, which a FUSE share takes as the upload
// (some tell a full quota only then): the errno value of the step that failed, else 0. With no
// descriptor to spare, the close of the file itself tells.
int flush_and_close_duplicate(int fd) {
    if (const int error = flush_to_disk(fd); error != 0) return error;
    const int refused = close_duplicate(fd);
    return refused == EMFILE ? 0 : refused;
}

// Whether the file holds the old file as it was: its bytes kept, read back from its start, and
// its length (all there is to an empty file). With `unread_stands`, a file that cannot be read
// back and has its old length is taken at the word of the steps that put it back.
bool holds_the_old(const SavedFile& file, const OldFile& old, bool unread_stands = false) {
    struct stat info {};
    if (!old.kept || ::fstat(file.fd(), &info) != 0 ||
        static_cast<std::uint64_t>(info.st_size) != old.length) {
        return false;
    }
    if (old.bytes.empty()) return true;
    const ReadBack read = file.read_back_as(old.bytes, Asked::FromItsStart);
    return read == ReadBack::Holds || (unread_stands && read == ReadBack::Unread);
}

// The gentle undo: exactly the old bytes the new ones went over, written back where they were,
// and the file cut to its old length only where it grew past it; where the file lost its old
// tail (cut short, started anew, or a share that kept only part of it), all of the old file,
// where it is at hand. Nothing is cut or started anew here. Whether the share took that.
bool put_back_in_place(const SavedFile& file, OldFile& old) {
    const int fd = file.fd();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    std::uint64_t back = std::min<std::uint64_t>(old.over, old.bytes.size());
    if (!old.rest_in_file || static_cast<std::uint64_t>(info.st_size) < old.length) {
        // Its tail must go back too: never filled in by a cut that grows it (zeros).
        if (!old.whole()) return false;
        back = old.length;
    }
    if (write_from_the_start(fd, std::string_view(old.bytes).substr(0, back)) != 0) return false;
    if (::fstat(fd, &info) != 0) return false;
    return static_cast<std::uint64_t>(info.st_size) <= old.length ||
           ::ftruncate(fd, static_cast<off_t>(old.length)) == 0;
}

// Puts the old bytes back into the open file (put_back_in_place()), flushed and closed through
// a duplicate as the write was; only where the share refuses that (one that takes writes only
// at a file's end, or cuts only to nothing) is the file started anew with all of the old file.
// Whether the file holds the old file again.
bool put_back(const SavedFile& file, OldFile& old) {
    if (!old.kept) return false;
    if (!put_back_in_place(file, old)) {
        if (!keep_the_rest(file, old)) return false;
        old.rest_in_file = false;
        if (start_anew(file.fd(), old.bytes) != 0) return false;
    }
    return flush_and_close_duplicate(file.fd()) == 0 && holds_the_old(file, old, true);
}

// Leaves the open file as `>` leaves it where its write fails: the new bytes so far from its
// start, never the old tail after them. Those are written over it again (the file started anew
// only where the share refuses that), flushed and closed through a duplicate, and the rest is
// cut off only behind new bytes read back from the file, so that a share that lost what it held
// keeps the file as it holds it (the old bytes whole, never the first of them alone), and
// flushed again. Whether the cut and its flush were taken, for the last close and the read back
// to judge the file (close_and_read_back()): the close before the cut is refused by a share
// whose quota the old tail breaks, and that says nothing of the file as it ends; nor does the
// flush of the bytes written again while the old tail still follows them (a share that tells
// its quota at the flush).
bool leave_as_redirection(const SavedFile& file, std::string_view so_far) {
    const int fd = file.fd();
    if (write_from_the_start(fd, so_far) == 0) {
        (void)flush_to_disk(fd);
    } else {
        (void)start_anew(fd, so_far);
    }
    // A share that loses what a refused close held shows it from here on.
    (void)close_duplicate(fd);
    if (!holds_from_its_start(file, so_far)) return false;
    return cut_after(fd, so_far) == 0;
}

// The words a failure gains where the file at `path` could not be put back as it was: what it
// holds, read back, once `so_far` of the new bytes were written into it last; where it cannot
// be read back, only what is known (how many of the new bytes were written, and the length the
// file system gives it), never what it holds.
std::string not_put_back(const SavedFile& file, std::string_view so_far) {
    const int fd = file.fd();
    const std::string& path = file.path();
    const std::string start = fmt::format("; the old content of {} could not be put back", path);
    const auto held = file.read_back_part(0, so_far.size() + 1);
    if (!held) {
        std::string unread = fmt::format(
            "{}, and {} could not be read back: {} bytes of the new content were written into it "
            "from its start",
            start, path, so_far.size());
        struct stat info {};
        if (::fstat(fd, &info) != 0) return unread;
        const auto length = static_cast<std::uint64_t>(info.st_size);
        return unread + fmt::format(", and it is {} bytes long{}", length,
                                    length > so_far.size()
                                        ? ", so the rest of its old content may follow them"
                                        : "");
    }
    if (*held == so_far) return start + ", so it holds what was written of the new content";
    if (held->size() > so_far.size() && held->starts_with(so_far)) {
        return start +
               ", so it holds what was written of the new content, followed by the rest of its "
               "old content";
    }
    if (held->empty()) return start + ", and it is left empty";
    if (so_far.starts_with(*held)) {
        return start + fmt::format(
                           ", so it holds only the first {} bytes of what was written of the new "
                           "content",
                           held->size());
    }
    return start + ", and it holds neither that nor the new content";
}

// Whether a write into an existing file may go ahead where what it goes over cannot be read.
enum class PutBack {
    // As `>` writes: the write goes ahead, and a failure leaves what `>` leaves.
    WhereItCan,
    // The write is refused before any byte goes in (a file of the program's own, which must be
    // found whole, old or new).
    Required,
};

// Writes all of `bytes` into the open regular file, cuts off what it held beyond them, flushes
// and closes it. Before the first byte goes in, the room is decided (room_for()): reserved where
// the file system can, else the free room with the file's own blocks measured, so that a full
// disk (or a quota the reserve meets) fails with nothing changed. No count made before can be
// exact (a file system's own blocks, a quota told at the close, a limit of file size), so what
// the new bytes go over is kept (read back through a descriptor of its own). The bytes go over
// the old ones from the start, flushed and closed through a duplicate (a FUSE share uploads
// there), and the rest is cut off last, so the file never stands empty while it is written; a
// write or a cut the share refuses (one that takes writes only at a file's end, or cuts only to
// nothing) has the file started anew as `>` starts it, once all of the old file is kept. A step
// that fails once bytes went in has exactly the old bytes they went over put back (put_back()):
// the save fails with the file as it was. Only where even that is refused (or the old bytes
// could not be read) does the file hold what `>` leaves, the new bytes so far and never the old
// tail after them, and the failure says what it holds, read back; where that is all of the new
// bytes, written again, flushed, closed once nothing is beyond them and read back, the file is
// saved, whatever close or flush was refused on the way. The last close is one of those steps
// (a share may tell its write-back there): it closes `file` and leaves in it another descriptor
// of the same file (close_keeping_open()), for an undo and for the caller to ask its identity,
// whose own close says nothing more, nothing having been written since. Success only for a
// file that then reads back as exactly the new bytes (one that cannot be read back and has
// their size is taken at its steps' word).
SaveProblem write_into(SavedFile& file, std::string_view bytes,
                       PutBack rule = PutBack::WhereItCan) {
    const int fd = file.fd();
    const std::string& path = file.path();
    const auto failed = [&](int error) { return SaveFailure::failed(path, "written", error); };
    const auto length = static_cast<off_t>(bytes.size());
    if (const Room room = room_for(fd, bytes.size()); room.refused != 0) {
        return failed(room.refused);
    }
    OldFile old = keep_old(file, bytes.size());
    if (!old.kept && rule == PutBack::Required) {
        return SaveFailure::failed(path, "read", old.unread);
    }
    // Any failure once a byte went in: the old file back, else what `>` leaves, said, or the new
    // file whole where that is what it left.
    const auto undone = [&](int error, std::string_view so_far) -> SaveProblem {
        if (put_back(file, old)) return failed(error);
        // Left holding all of the new bytes, and judged as any save is: saved.
        if (leave_as_redirection(file, so_far) &&
            file.close_and_read_back(so_far, LastClose::OfADuplicate).saved() &&
            so_far.size() == bytes.size()) {
            return std::nullopt;
        }
        if (holds_the_old(file, old)) return failed(error);
        SaveFailure failure = failed(error);
        failure.left = not_put_back(file, so_far);
        return failure;
    };
    std::size_t written = 0;
    int error = write_all(fd, bytes, &written);
    old.over = written;
    // Refused for want of room before any byte went in (a quota the decision could not see),
    // the file is as it was, and stays so.
    if (error != 0 && written == 0 && short_of_room(error)) return failed(error);
    if (error != 0 && written == 0) {
        // A share that takes writes only at a file's end: started anew, the old file kept whole
        // first (where it cannot be read, `>`'s way alone is left).
        (void)keep_the_rest(file, old);
        old.rest_in_file = false;
        error = start_anew(fd, bytes, &written);
    }
    if (error == 0) error = flush_and_close_duplicate(fd);
    if (error != 0) return undone(error, bytes.substr(0, written));
    struct stat info {};
    if (::fstat(fd, &info) != 0) return undone(errno, bytes);
    if (info.st_size > length) {
        if (::ftruncate(fd, length) != 0) {
            (void)keep_the_rest(file, old);
            if (const int refused = start_anew(fd, bytes); refused != 0) {
                old.rest_in_file = false;
                return undone(refused, bytes);
            }
        }
        // Cut short of its old length, the old tail is gone from here on.
        old.rest_in_file = false;
        if (const int refused = flush_and_close_duplicate(fd); refused != 0) {
            return undone(refused, bytes);
        }
        if (::fstat(fd, &info) != 0) return failed(errno);
    }
    if (info.st_size != length) return undone(EIO, bytes);
    // Its last close heard, and what the share holds read back: one that kept only part of what
    // it took, or changed it, says so here.
    if (const SavedFileEnd end = file.close_and_read_back(bytes); !end.saved()) {
        SaveProblem failure = undone(end.error(), bytes);
        // A file no longer at its path is not saved, whatever it holds: the failure says what is
        // there.
        if (failure && !end.away.empty()) failure->left = end.away + failure->left;
        return failure;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace platform_named_path_save

SaveProblem write_over(Fd fd, const std::string& path, std::string_view bytes) {
    // Its last close was heard there; the descriptor left goes with nothing written since. The
    // path reaches the file as `>` reached it: a link at its end followed.
    SavedFile file(std::move(fd), path, PathRule::FollowsLinks);
    return platform_named_path_save::write_into(file, bytes);
}

namespace platform_named_path_save {
namespace {

// How a save to a named path where nothing is went.
enum class NewSave { Saved, Failed, SomethingThere };

// How the file a save makes new is made: as `>` makes it (the mode asked less the umask), or
// as a private file of the program's own (exactly 0600, read back, and its room asked before
// its first byte).
enum class NewFile { AsRedirection, Private };

// A new file's save, step by step: what it writes, how it makes the file, and how it went.
struct NewFileSave {
    const std::string& path;
    std::string_view bytes;
    NewFile rule;
    SaveProblem& problem;
    SaveProblem* unflushed;

    NewSave failed(const char* step, int error) const {
        problem = SaveFailure::failed(path, step, error);
        return NewSave::Failed;
    }
    // A private file takes exactly its mode, read back, and has its room asked before its
    // first byte: whether it was refused (the failure set).
    [[nodiscard]] bool refused_private(int fd) const {
        if (rule != NewFile::Private) return false;
        problem = make_private(fd, path);
        if (const int error = problem ? 0 : room_for(fd, bytes.size()).refused; error != 0) {
            problem = SaveFailure::failed(path, "written", error);
        }
        return problem.has_value();
    }
    // The failure set, once the file made at the path went again; where it could not, the
    // failure says that it stays.
    NewSave removed(ListedNewFile& made) const {
        const std::string stays = remove_made_file(path, made.fd, made.identity);
        if (problem) problem->left += stays;
        made.listed.end();
        return NewSave::Failed;
    }
    // The file in place: its folder flushed.
    NewSave placed() const {
        flush_folder(folder_of(path), unflushed);
        return NewSave::Saved;
    }
};

// The file made with no name in the path's folder, written and flushed, and given the path's
// name only then, never over a file put there meanwhile.
NewSave saved_nameless(const NewFileSave& save, NamelessFile& nameless) {
    SavedFile file = SavedFile::nameless(std::move(nameless.fd));
    const int fd = file.fd();
    if (save.refused_private(fd)) return NewSave::Failed;
    int error = write_and_flush(fd, save.bytes);
    // Its one descriptor stays, and a duplicate's close is heard (a share that tells its quota
    // then refuses a file that never appears); read back before it has a name: a file that does
    // not hold its bytes is never named.
    if (error == 0) {
        error = file.close_and_read_back(save.bytes, LastClose::OfADuplicate).error();
    }
    if (error != 0) return save.failed("written", error);
    if (const int refused = link_nameless(fd, save.path); refused != 0) {
        return refused == EEXIST ? NewSave::SomethingThere : save.failed("opened", refused);
    }
    if (::close(file.descriptor().release()) != 0) return save.failed("written", errno);
    return save.placed();
}

// The file made at the path itself, listed from its making and removed again on any failure
// while it is still the file made; a file put at the name meanwhile is someone else's.
NewSave saved_at_the_path(const NewFileSave& save, FileMode mode) {
    ListedNewFile made =
        create_listed_file(AT_FDCWD, save.path, save.path, O_WRONLY | O_NOCTTY, mode);
    if (!made.fd.valid()) {
        return made.error == EEXIST ? NewSave::SomethingThere : save.failed("opened", made.error);
    }
    if (save.refused_private(made.fd.get())) return save.removed(made);
    // Written, closed (another descriptor kept) and read back there. A failure's words on what
    // the file holds are of a file that had no old content, and that goes (or is named as staying).
    // A file put at the name meanwhile, or the name gone (the file moved away at its close),
    // leaves the name to whoever has it now, asked while the file is still open, so that no file
    // made later can have its identity: it is opened as `>` would open it.
    SavedFile file(std::move(made.fd), save.path, PathRule::NoLink);
    save.problem = write_into(file, save.bytes);
    const bool elsewhere = !file.away_from_its_path().empty();
    made.fd = std::move(file.descriptor());
    if (elsewhere) {
        save.problem.reset();
        made.listed.end();
        return NewSave::SomethingThere;
    }
    if (save.problem) {
        save.problem->left.clear();
        return save.removed(made);
    }
    made.listed.end();
    return save.placed();
}

// Where nothing is at `path` (no file, no link), the save makes the file `>` would make there,
// with `mode` less the umask (or a private one, as `rule` says): a file with no name in the
// path's folder, given the path's name only once every byte is in and flushed, so that a
// failure or a signal leaves nothing to remove and never takes away a file another process put
// there meanwhile (the name is then theirs, and the save opens it as `>` would). Where the
// folder has no nameless files (or this process could not name one), the file is made at the
// path itself, listed from the moment it exists, and removed again on any failure while it is
// still the file made (the failure says so where it stays); a file put at the name while the
// bytes went in is theirs too, and opened as `>` would. Either way the folder is flushed once
// the file is in place.
NewSave save_as_new(const std::string& path, std::string_view bytes, FileMode mode, NewFile rule,
                    SaveProblem& problem, SaveProblem* unflushed) {
    struct stat info {};
    if (!folder_and_name(path) || ::lstat(path.c_str(), &info) == 0 || errno != ENOENT) {
        return NewSave::SomethingThere;
    }
    const NewFileSave save{path, bytes, rule, problem, unflushed};
    NamelessFile nameless = open_nameless(folder_of(path), mode);
    if (nameless.fd.valid()) return saved_nameless(save, nameless);
    if (nameless.error != EOPNOTSUPP) return save.failed("opened", nameless.error);
    return saved_at_the_path(save, mode);
}

}  // namespace
}  // namespace platform_named_path_save

SaveProblem save_to_named_path(const std::string& path, std::string_view bytes, FileMode mode,
                               SaveProblem* folder_unflushed, SaveProblem* left_beside) {
    using namespace platform_named_path_save;
    SaveProblem problem;
    const NewSave made =
        save_as_new(path, bytes, mode, NewFile::AsRedirection, problem, folder_unflushed);
    if (made != NewSave::SomethingThere) return problem;
    // Something is there: the open of `>` itself (less its truncation), and the kernel decides
    // what it reaches.
    int raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, mode);
    if (raw < 0) return SaveFailure::failed(path, "opened", errno);
    Fd fd(raw);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return SaveFailure::failed(path, "examined", errno);
    if (!S_ISREG(info.st_mode)) {
        // A device or a FIFO takes the bytes as they come; cutting it short or putting a file
        // in its place would take it away from whoever else uses it (/dev/null, a pipe).
        if (const int error = write_all(fd.get(), bytes); error != 0) {
            return SaveFailure::failed(path, "written", error);
        }
        if (::close(fd.release()) != 0) return SaveFailure::failed(path, "written", errno);
        return std::nullopt;
    }
    SaveProblem kept;
    if (replaceable(fd.get(), info)) {
        const Replace replaced =
            replaced_by_rename(path, fd.get(), info, bytes, problem, folder_unflushed, kept);
        if (replaced != Replace::WriteInto) return problem;
    }
    // Written into as `>` writes it, where the bytes fit (write_into()). What the folder kept
    // of the replace's asking is named after a failure's reason, or beside the success.
    const InterruptHold hold;
    problem = write_over(std::move(fd), path, bytes);
    if (problem && kept) problem->left += kept->left;
    if (!problem && left_beside != nullptr) *left_beside = std::move(kept);
    return problem;
}

SaveProblem write_private_at(const std::string& path, std::string_view bytes,
                             SaveProblem* folder_unflushed) {
    using namespace platform_named_path_save;
    SaveProblem problem;
    const NewSave made =
        save_as_new(path, bytes, 0600, NewFile::Private, problem, folder_unflushed);
    if (made != NewSave::SomethingThere) return problem;
    Fd fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return SaveFailure::failed(path, "opened", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return SaveFailure::failed(path, "examined", errno);
    if (!S_ISREG(info.st_mode)) {
        return SaveFailure::refused(path, " is the wrong file type; refusing to use it");
    }
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        return SaveFailure::refused(path, " is not private; refusing to write into it");
    }
    // O_NONBLOCK only kept a FIFO put at the name from holding the open.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // The next command of the profile must find the old credential whole or the new one: it is
    // written over only where what it replaces can be put back, and a signal waits for that.
    const InterruptHold hold;
    SavedFile file(std::move(fd), path, PathRule::NoLink);
    if (auto failure = write_into(file, bytes, PutBack::Required)) return failure;
    flush_folder(folder_of(path), folder_unflushed);
    return std::nullopt;
}

}  // namespace harbrix::platform
