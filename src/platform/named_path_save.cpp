#include "platform/named_path_save.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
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
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode) && info.st_dev == opened.st_dev && info.st_ino == opened.st_ino;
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

// The inode flags (chattr's) of an open file that it keeps as its own: the ones a user or the
// folder can set, not those the file system sets by itself for how it stores the bytes
// (extents, inline data). 0 where the file system shows none, so that a file and one made to
// take its place compare alike there; nothing when it cannot tell.
std::optional<unsigned> kept_inode_flags(int fd) {
    constexpr unsigned kKept = FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOW_FL |
                               FS_PROJINHERIT_FL | FS_DAX_FL | FS_NOCOMP_FL;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return static_cast<unsigned>(flags) & kKept;
    if (errno == ENOTTY || errno == EINVAL || errno == EOPNOTSUPP) return 0u;
    return std::nullopt;
}

// Whether the open folder lets a name made there go again (renamed or removed), as its marks
// say, read once: not where it is marked append-only or immutable. Nothing where it shows no
// marks (a share may hide an append-only one): only a name made there can tell.
std::optional<bool> renames_in(int folder) {
    const auto marks = shown_marks(folder);
    if (!marks) return std::nullopt;
    return (*marks & (FS_APPEND_FL | FS_IMMUTABLE_FL)) == 0;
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

// Renames `from` to `to` in the open folder, never over a file at `to`: where the file system
// takes no such condition (a FUSE share answers EINVAL), only while nothing is there.
bool renamed_to_free_name(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    struct stat taken {};
    return errno == EINVAL && ::fstatat(folder, to.c_str(), &taken, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT && ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

// Asks a folder that shows no marks whether it lets a name go, as the replace needs it to (its
// temporary moved over the file, or removed on a failure), with the temporary itself, before a
// byte of the new ones goes in: the temporary, made under one name, is renamed to a fresh one,
// which it is then written under (and listed at, in the same step, with the signals held).
bool moved_to_a_fresh_name(int folder, const std::string& folder_path, const std::string& name,
                           Temporary& temporary) {
    const auto fresh = temporary_of(name);
    if (!fresh) return false;
    const InterruptHold hold;
    if (!renamed_to_free_name(folder, temporary.name, *fresh)) return false;
    temporary.made.listed = ListedTemporary{path_in(folder_path, *fresh), temporary.made.identity,
                                            TemporaryKind::File};
    temporary.name = *fresh;
    return true;
}

// Replaces the file open on `fd` at `path` by a temporary sibling renamed over it, when
// everything about the new file can be made as the old one was; false (and nothing changed)
// when not, so the bytes are then written into the file instead. A temporary refused for want
// of room says nothing of the file: it needed room for the new bytes beside the old ones, and
// whether they fit in the file's own blocks is for the write into it to decide (room_for()).
// Nothing is made in the folder but the temporary: a folder that shows its marks is taken at
// their word, and one that shows none is asked by the temporary itself.
bool replaced_by_rename(const std::string& path, int fd, const struct stat& opened,
                        std::string_view bytes) {
    const auto parts = folder_and_name(path);
    if (!parts) return false;
    const auto& [folder_path, name] = *parts;
    // Opened for reading, so that its marks can be read; a folder that cannot be is written into.
    const Fd folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return false;
    const auto lets_names_go = renames_in(folder.get());
    if (lets_names_go && !*lets_names_go) return false;
    const auto flags = kept_inode_flags(fd);
    if (!flags || !names_file(folder.get(), name, opened)) return false;
    auto first_name = temporary_of(name);
    if (!first_name) return false;
    Temporary temporary{*first_name, create_listed_file(folder.get(), *first_name,
                                                        path_in(folder_path, *first_name),
                                                        O_WRONLY, 0600)};
    Fd& file = temporary.made.fd;
    // A folder this user may not write (or that is full) takes no temporary.
    if (!file.valid()) return false;
    // A folder that lets no name go keeps the temporary asking it, which holds no byte of the
    // new ones, only the line break a probe holds (a share that makes a file never written only
    // once the kernel lets it go might make it again after the removal): the file is written
    // into instead.
    const bool asked = lets_names_go.has_value() ||
                       moved_to_a_fresh_name(folder.get(), folder_path, name, temporary);
    if (!asked && ::write(file.get(), "\n", 1) != 1) {
        // A full disk refuses the byte; the temporary goes, or stays, all the same.
    }
    struct stat info {};
    // The new file must carry the same inode flags as the old one (those the folder hands on
    // included): a flag the old one had would be lost.
    bool placed =
        asked && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        !has_attributes(file.get()) && kept_inode_flags(file.get()) == flags &&
        (info.st_gid == opened.st_gid ||
         ::fchown(file.get(), static_cast<uid_t>(-1), opened.st_gid) == 0) &&
        ::fchmod(file.get(), opened.st_mode & 07777) == 0 &&
        write_and_flush(file.get(), bytes) == 0 && close_keeping_open(file) == 0 &&
        file.valid() && names_file(folder.get(), name, opened) &&
        ::renameat(folder.get(), temporary.name.c_str(), folder.get(), name.c_str()) == 0;
    // Removed while another descriptor holds it open, so that no file made since the close can
    // have its identity (or, on a share that will not remove an open file, once it is closed).
    if (!placed) remove_and_close(folder.get(), temporary.name, file, temporary.made.identity);
    temporary.made.listed.end();
    if (placed) {
        // The new file is in place either way; a folder that cannot be flushed only leaves
        // the move less sure to outlive a power loss.
        (void)flush_to_disk(folder.get());
    }
    return placed;
}

// Starts the open file anew as `>` does: cut to nothing, then all of `bytes` from its start,
// flushed. The errno value of the step that failed (the file then holds the new bytes so far,
// as `>` leaves it), else 0.
int start_anew(int fd, std::string_view bytes) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    return write_and_flush(fd, bytes);
}

// Cuts off what the file holds beyond the new bytes written over its start, so that they stand
// alone; a share that cuts a file only to nothing has it started anew. The errno value when
// neither could be done, else 0.
int cut_after(int fd, std::string_view bytes) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) return flush_to_disk(fd);
    return start_anew(fd, bytes);
}

// Whether the regular file open on `fd` (for writing alone, as `>` opens it) holds `bytes` from
// its start, as read back through a descriptor of its own: a share that lost what a refused
// flush or close held shows what it holds instead. Where it cannot be read back, nothing says it does.
bool holds_from_its_start(int fd, std::string_view bytes) {
    const Fd reading(::open(fmt::format("/proc/self/fd/{}", fd).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!reading.valid()) return false;
    const auto held = read_up_to(reading.get(), bytes.size(), nullptr);
    return held && *held == bytes;
}

// Writes all of `bytes` into the open regular file, cuts off what it held beyond them and
// flushes it. Before the first byte goes in, the room is decided (room_for()): reserved where
// the file system can, else the free room with the file's own blocks measured, so that a full
// disk (or a quota the reserve meets) fails with nothing changed. The bytes go over the old
// ones from the start and the rest is cut off last, once the new bytes are flushed and closed
// through a duplicate, so the file never stands empty while it is written. A step that fails
// once bytes went in leaves what `>` leaves, the new bytes alone, never the old tail after
// them: a refused flush or close (a quota told there) has the tail cut off only behind new
// bytes read back from the file, so that a share that lost them keeps the file as it holds it
// (the old bytes whole, never the first of them alone); and a write or a cut the share refuses
// (one that takes writes only at a file's end, or cuts only to nothing) has the file started
// anew as `>` starts it.
// Success only for a file that then holds exactly the new bytes. The caller closes it.
SaveProblem write_into(int fd, const std::string& path, std::string_view bytes) {
    const auto failed = [&](int error) { return SaveFailure::failed(path, "written", error); };
    const auto length = static_cast<off_t>(bytes.size());
    // A quota told only at the flush or the close (NFS's write-back, a FUSE share's upload):
    // the save fails. Where the share still holds the new bytes they stand alone, as `>` would
    // have left them; where it lost them, a cut would leave the first bytes of the old file,
    // neither old nor new, so the file stays as the share holds it.
    const auto told_late = [&](int error) {
        if (holds_from_its_start(fd, bytes)) cut_after(fd, bytes);
        return failed(error);
    };
    if (const Room room = room_for(fd, bytes.size()); room.refused != 0) return failed(room.refused);
    std::size_t written = 0;
    if (const int refused = write_all(fd, bytes, &written); refused != 0) {
        // Refused for want of room before any byte went in (a quota the decision could not
        // see), the file is as it was, and stays so.
        if (written == 0 && short_of_room(refused)) return failed(refused);
        if (const int error = start_anew(fd, bytes); error != 0) return failed(error);
    } else if (const int error = flush_to_disk(fd); error != 0) {
        return told_late(error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed(errno);
    if (info.st_size > length) {
        // A FUSE share that uploads on close tells of a full quota only at the close: the new
        // bytes are taken before anything of the old file is cut. With no descriptor to spare
        // for that, the close of the file itself tells.
        if (const int refused = close_duplicate(fd); refused != 0 && refused != EMFILE) return told_late(refused);
        if (const int error = cut_after(fd, bytes); error != 0) return failed(error);
        if (::fstat(fd, &info) != 0) return failed(errno);
    }
    if (info.st_size != length) return failed(EIO);
    return std::nullopt;
}

}  // namespace
}  // namespace platform_named_path_save

SaveProblem write_over(Fd fd, const std::string& path, std::string_view bytes) {
    if (auto problem = platform_named_path_save::write_into(fd.get(), path, bytes)) return problem;
    if (::close(fd.release()) != 0) return SaveFailure::failed(path, "written", errno);
    return std::nullopt;
}

namespace platform_named_path_save {
namespace {

// How a save to a named path where nothing is went.
enum class NewSave { Saved, Failed, SomethingThere };

// Where nothing is at `path` (no file, no link), the save makes the file `>` would make there,
// with `mode` less the umask: a file with no name in the path's folder, given the path's name
// only once every byte is in and flushed, so that a failure or a signal leaves nothing to
// remove and never takes away a file another process put there meanwhile (the name is then
// theirs, and the save opens it as `>` would). Where the folder has no nameless files (or this
// process could not name one), the file is made at the path itself, listed from the moment it
// exists, and removed again on any failure while it is still the file made; a file put at the
// name while the bytes went in is theirs too, and opened as `>` would. Either way the folder is
// flushed once the file is in place.
NewSave save_as_new(const std::string& path, std::string_view bytes, FileMode mode, SaveProblem& problem) {
    struct stat info {};
    if (!folder_and_name(path) || ::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return NewSave::SomethingThere;
    const auto failed = [&](const char* step, int error) {
        problem = SaveFailure::failed(path, step, error);
        return NewSave::Failed;
    };
    const std::string folder = folder_of(path);
    Fd nameless = open_nameless(folder, mode);
    if (nameless.valid()) {
        if (const int error = write_and_flush(nameless.get(), bytes); error != 0) return failed("written", error);
        if (const int error = close_before_naming(nameless.get()); error != 0) return failed("written", error);
        if (!link_nameless(nameless.get(), path)) {
            if (errno == EEXIST) return NewSave::SomethingThere;
            return failed("opened", errno);
        }
        if (::close(nameless.release()) != 0) return failed("written", errno);
        // In place either way: a folder that cannot be flushed only leaves the name less sure
        // to outlive a power loss.
        sync_folder(folder);
        return NewSave::Saved;
    }
    if (errno != EOPNOTSUPP) return failed("opened", errno);
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY | O_NOCTTY, mode);
    if (!made.fd.valid()) return made.error == EEXIST ? NewSave::SomethingThere : failed("opened", made.error);
    problem = platform_named_path_save::write_into(made.fd.get(), path, bytes);
    if (problem) {
        remove_and_close(path, made.fd, made.identity);
        return NewSave::Failed;
    }
    // Asked while the file is still open, so that no file made later can have its identity.
    if (!still_names(path, made.identity)) {
        made.listed.end();
        return NewSave::SomethingThere;
    }
    if (const int error = close_keeping_open(made.fd); error != 0) {
        failed("written", error);
        remove_and_close(path, made.fd, made.identity);
        return NewSave::Failed;
    }
    made.listed.end();
    sync_folder(folder);
    return NewSave::Saved;
}

}  // namespace
}  // namespace platform_named_path_save

SaveProblem save_to_named_path(const std::string& path, std::string_view bytes, FileMode mode) {
    using namespace platform_named_path_save;
    SaveProblem problem;
    if (save_as_new(path, bytes, mode, problem) != NewSave::SomethingThere) return problem;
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
        if (const int error = write_all(fd.get(), bytes); error != 0) return SaveFailure::failed(path, "written", error);
        if (::close(fd.release()) != 0) return SaveFailure::failed(path, "written", errno);
        return std::nullopt;
    }
    if (replaceable(fd.get(), info) && replaced_by_rename(path, fd.get(), info, bytes)) return std::nullopt;
    // Written into as `>` writes it, where the bytes fit (write_into()).
    const InterruptHold hold;
    return write_over(std::move(fd), path, bytes);
}

}  // namespace harbrix::platform
