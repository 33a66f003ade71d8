#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/folder_checks.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/random.hpp"
#include "platform/writer_lock.hpp"

namespace harbrix::platform {
namespace platform_atomic_file {
namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer picks: the process id keeps this program's writers apart, the random
// part keeps two writes of one process apart.
std::variant<std::string, SaveFailure> temporary_name_for(const std::string& path) {
    std::string suffix;
    if (const int error = append_random_hex(suffix, 8); error != 0) return SaveFailure::failed(path, "written", error);
    return fmt::format("{}.tmp.{}.{}", path, ::getpid(), suffix);
}

// Gives the nameless file open on `fd` the name `path`, never over anything there: through its
// /proc link, or by its descriptor alone where /proc is not there (which needs more rights).
bool link_nameless(int fd, const std::string& path) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT) return false;
    struct stat info {};
    if (::stat("/proc/self/fd", &info) == 0) {
        errno = ENOENT;
        return false;
    }
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Whether link_nameless() can name the nameless file open on `fd`, asked before any byte goes
// in so that a save that could not name it takes the other way from the start: its /proc link
// is there, or the kernel lets this process link the descriptor itself (kernels before 6.10
// let only a privileged user). The kernel checks that right before it looks at the new name,
// and "/" can never be made, so the probe answers EEXIST where the right is given and ENOENT
// where it is not, and makes no name either way.
bool nameable(int fd) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    struct stat opened {};
    struct stat linked {};
    if (::fstat(fd, &opened) == 0 && ::stat(proc.c_str(), &linked) == 0 && linked.st_dev == opened.st_dev &&
        linked.st_ino == opened.st_ino) {
        return true;
    }
    return ::linkat(fd, "", AT_FDCWD, "/", AT_EMPTY_PATH) != 0 && errno == EEXIST;
}

// A new file with no name in `folder`, created with `mode` (less the umask, or as the folder's
// default access list gives it), that can be given a name once its bytes are in. An invalid
// descriptor otherwise, with errno EOPNOTSUPP where the folder has no nameless files (a file
// system or kernel without them says so in one of three ways) or this process could not name
// one; any other errno is the folder's own failure, which a named file would meet as well.
// `named_later` is the name it takes before its move, if any: what a dead run left of that very
// file is removed first, as for a file made at such a name.
Fd open_nameless(const std::string& folder, FileMode mode, const std::string& named_later = {}) {
    remove_left_by_dead_runs(AT_FDCWD, named_later.empty() ? folder + "/." : named_later);
    Fd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!fd.valid()) {
        if (errno == EISDIR || errno == EINVAL) errno = EOPNOTSUPP;
        return fd;
    }
    if (!nameable(fd.get())) {
        fd.reset();
        errno = EOPNOTSUPP;
    }
    // Locked before it has a name, so that no other run ever finds it unlocked and dead.
    if (fd.valid()) lock_as_maker(fd.get());
    return fd;
}

// Closes a duplicate of the nameless file open on `fd` before it is given a name, so that a
// share that tells of a full quota only at the close (a FUSE flush) refuses a file that never
// appears: the errno value of that close, else 0. A process with no descriptor to spare names
// it without this proof; its bytes are flushed all the same.
int close_before_naming(int fd) {
    const int error = close_duplicate(fd);
    return error == EMFILE ? 0 : error;
}

// A folder that cannot be flushed at all (some file systems refuse) is no failure of ours.
SaveProblem sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SaveFailure::failed(folder, "opened", errno);
    Fd owned(fd);
    if (::fsync(owned.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return SaveFailure::failed(folder, "flushed", errno);
    }
    return std::nullopt;
}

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
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_dev == opened.st_dev && info.st_ino == opened.st_ino;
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
    return info.st_uid == ::geteuid() && info.st_nlink == 1 && (info.st_mode & 07000) == 0 && !has_attributes(fd);
}

// The inode flags (chattr's) of an open file or folder that a file keeps as its own: the ones a
// user or the folder can set, not those the file system sets by itself for how it stores the
// bytes (extents, inline data). 0 where the file system keeps none; nothing when it cannot tell.
std::optional<unsigned> kept_inode_flags(int fd) {
    constexpr unsigned kKept =
        FS_FL_USER_MODIFIABLE | FS_JOURNAL_DATA_FL | FS_NOCOW_FL | FS_PROJINHERIT_FL | FS_DAX_FL | FS_NOCOMP_FL;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return static_cast<unsigned>(flags) & kKept;
    if (errno == ENOTTY || errno == EINVAL || errno == EOPNOTSUPP) return 0u;
    return std::nullopt;
}

// Whether a folder takes a new name that is then renamed and removed: one marked append-only or
// immutable refuses the rename and the removal, so a temporary made there would stay. Asked of
// the folder itself where a share hides its marks.
bool renames_in(int folder, const std::string& folder_path) {
    const auto flags = kept_inode_flags(folder);
    return flags && (*flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) == 0 && !keeps_every_name(folder_path);
}

// Replaces the file open on `fd` at `path` by a temporary sibling renamed over it, when
// everything about the new file can be made as the old one was; false (and nothing changed)
// when not, so the bytes are then written into the file instead.
bool replaced_by_rename(const std::string& path, int fd, const struct stat& opened, std::string_view bytes) {
    const auto parts = folder_and_name(path);
    if (!parts) return false;
    const auto& [folder_path, name] = *parts;
    // Opened for reading, so that its flags can be read; a folder that cannot be is written into.
    const Fd folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || !renames_in(folder.get(), folder_path) || !names_file(folder.get(), name, opened)) return false;
    const auto flags = kept_inode_flags(fd);
    if (!flags) return false;
    auto named = temporary_name_for(name);
    if (named.index() != 0) return false;
    const std::string temporary = std::get<std::string>(std::move(named));
    // A name with no room for the temporary's ending cannot have one.
    if (temporary.size() > NAME_MAX) return false;
    const std::string listed_path = folder_path == "/" ? "/" + temporary : folder_path + "/" + temporary;
    ListedNewFile made = create_listed_file(folder.get(), temporary, listed_path, O_WRONLY, 0600);
    // A folder this user may not write (or that is full) takes no temporary.
    if (!made.fd.valid()) return false;
    Fd& file = made.fd;
    struct stat info {};
    // The new file must carry the same inode flags as the old one (those the folder hands on
    // included): a flag the old one had would be lost.
    bool placed = ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && !has_attributes(file.get()) &&
                  kept_inode_flags(file.get()) == flags &&
                  (info.st_gid == opened.st_gid || ::fchown(file.get(), static_cast<uid_t>(-1), opened.st_gid) == 0) &&
                  ::fchmod(file.get(), opened.st_mode & 07777) == 0 && !write_all(file.get(), bytes) &&
                  ::fsync(file.get()) == 0 && close_keeping_open(file) == 0 && file.valid() &&
                  names_file(folder.get(), name, opened) &&
                  ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) == 0;
    // Removed while another descriptor holds it open, so that no file made since the close can
    // have its identity (or, on a share that will not remove an open file, once it is closed).
    if (!placed) remove_and_close(folder.get(), temporary, file, made.identity);
    made.listed.end();
    if (placed) {
        // The new file is in place either way; a folder that cannot be flushed only leaves
        // the move less sure to outlive a power loss.
        ::fsync(folder.get());
    }
    return placed;
}

// A file of a pseudo file system has nothing to flush.
bool flushed(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// Starts the open file anew as `>` does: cut to nothing, then all of `bytes` from its start,
// flushed. The errno value of the step that failed (the file then holds the new bytes so far,
// as `>` leaves it), else 0.
int start_anew(int fd, std::string_view bytes) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    if (write_all(fd, bytes)) return errno;
    return flushed(fd) ? 0 : errno;
}

// Cuts off what the file holds beyond the new bytes written over its start, so that they stand
// alone; a share that cuts a file only to nothing has it started anew. The errno value when
// neither could be done, else 0.
int cut_after(int fd, std::string_view bytes) {
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) return flushed(fd) ? 0 : errno;
    return start_anew(fd, bytes);
}

// Whether the regular file open on `fd` (for writing alone, as `>` opens it) holds `bytes` from
// its start, as read back through a descriptor of its own: a share that lost what a refused
// flush held shows what it holds instead. Where it cannot be read back, nothing says it does.
bool holds_from_its_start(int fd, std::string_view bytes) {
    const Fd reading(::open(fmt::format("/proc/self/fd/{}", fd).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!reading.valid()) return false;
    const auto held = read_up_to(reading.get(), bytes.size(), nullptr);
    return held && *held == bytes;
}

// Writes all of `bytes` into the open regular file, cuts off what it held beyond them and
// flushes it: the space is reserved first, so a full disk or quota fails before anything
// changes; the bytes go over the old ones from the start and the rest is cut off last, once
// the new bytes are flushed and closed through a duplicate, so the file never stands empty
// while it is written. A step that fails once bytes went in leaves what `>` leaves, the new
// bytes alone, never the old tail after them: a refused flush or close (a quota told there)
// still has the tail cut off (after a flush, only behind new bytes that are there: a share
// that lost them keeps the file as it holds it), and a write or a cut the share refuses (one
// that takes writes only at a file's end, or cuts only to nothing) has the file started anew
// as `>` starts it.
// Success only for a file that then holds exactly the new bytes. The caller closes it.
SaveProblem write_into(int fd, const std::string& path, std::string_view bytes) {
    const auto failed = [&](int error) { return SaveFailure::failed(path, "written", error); };
    const auto length = static_cast<off_t>(bytes.size());
    if (const int error = reserve_room(fd, bytes.size()); error != 0) return failed(error);
    if (write_all(fd, bytes)) {
        if (const int error = start_anew(fd, bytes); error != 0) return failed(error);
    } else if (!flushed(fd)) {
        // A quota told only at the flush (NFS's write-back): the save fails. Where the share
        // still holds the new bytes they stand alone, as `>` would have left them; where it
        // lost them, a cut would leave the first bytes of the old file, neither old nor new, so
        // the file stays as the share holds it.
        const int error = errno;
        if (holds_from_its_start(fd, bytes)) cut_after(fd, bytes);
        return failed(error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed(errno);
    if (info.st_size > length) {
        // A FUSE share that uploads on close tells of a full quota only at the close: the new
        // bytes are taken before anything of the old file is cut, and the tail goes either way.
        // With no descriptor to spare for that, the close of the file itself tells.
        const int refused = close_duplicate(fd);
        if (const int error = cut_after(fd, bytes); error != 0) return failed(error);
        if (refused != 0 && refused != EMFILE) return failed(refused);
        if (::fstat(fd, &info) != 0) return failed(errno);
    }
    if (info.st_size != length) return failed(EIO);
    return std::nullopt;
}

// As write_into(), and closes the file.
SaveProblem write_over(Fd fd, const std::string& path, std::string_view bytes) {
    if (auto problem = write_into(fd.get(), path, bytes)) return problem;
    if (::close(fd.release()) != 0) return SaveFailure::failed(path, "written", errno);
    return std::nullopt;
}

// Writes the bytes of a private file of the program's own at `path` as `>` writes them, for a
// file whose move into place was refused: into the file there when it is one the program reads
// as its own (a regular file of this user that no one else may open, reached by no link), from
// its start as a save into an existing file writes (write_over()); where nothing is there, into
// a file made new at the name (O_EXCL, 0600, the mode read back), which goes again on any
// failure. The folder is flushed.
SaveProblem write_private_at(const std::string& path, std::string_view bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.valid()) {
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) return SaveFailure::failed(path, "examined", errno);
        if (!S_ISREG(info.st_mode)) return SaveFailure::refused(path, " is the wrong file type; refusing to use it");
        if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
            return SaveFailure::refused(path, " is not private; refusing to write into it");
        }
        // O_NONBLOCK only kept a FIFO put at the name from holding the open.
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
        if (auto problem = write_over(std::move(fd), path, bytes)) return problem;
        sync_folder(folder_of(path));
        return std::nullopt;
    }
    if (errno != ENOENT) return SaveFailure::failed(path, "opened", errno);
    auto created = create_listed_private_file(path);
    if (auto* problem = std::get_if<SaveFailure>(&created)) return std::move(*problem);
    auto& made = std::get<ListedNewFile>(created);
    int error = 0;
    if (write_all(made.fd.get(), bytes) || ::fsync(made.fd.get()) != 0) error = errno;
    if (error == 0) error = close_keeping_open(made.fd);
    // Removed while it is still open, so that no file made since can have its identity.
    if (error != 0) {
        remove_and_close(AT_FDCWD, path, made.fd, made.identity);
        return SaveFailure::failed(path, "written", error);
    }
    made.fd.reset();
    made.listed.end();
    sync_folder(folder_of(path));
    return std::nullopt;
}

// Whether the file system of `path` has room for `bytes` at that name, counting the blocks the
// file there holds already (a private file written over, whose blocks its bytes take first)
// with those free, in the file system's blocks.
bool room_at(const std::string& path, std::uint64_t bytes) {
    struct statvfs system {};
    if (::statvfs(folder_of(path).c_str(), &system) != 0) return false;
    const std::uint64_t block = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    std::uint64_t room = static_cast<std::uint64_t>(system.f_bavail) * block;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        room += static_cast<std::uint64_t>(info.st_blocks) * 512;
    }
    return block != 0 && (bytes + block - 1) / block * block <= room;
}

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
        if (write_all(nameless.get(), bytes) || (::fsync(nameless.get()) != 0 && errno != EINVAL)) {
            return failed("written", errno);
        }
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
    problem = write_into(made.fd.get(), path, bytes);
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
}  // namespace platform_atomic_file

std::variant<AtomicFile, SaveFailure> AtomicFile::create(const std::string& path, FileMode mode) {
    using namespace platform_atomic_file;
    auto named = temporary_name_for(path);
    if (auto* problem = std::get_if<SaveFailure>(&named)) return std::move(*problem);
    // A move the folder or the file in place is sure to refuse is refused before the temporary
    // is made: a folder that keeps every name it is given would keep it, with the new bytes.
    if (const auto refused = refused_replace(folder_of(path), path); refused.error != 0) {
        return SaveFailure::failed(std::get<std::string>(std::move(named)), "moved into place at " + path,
                                   refused.error);
    }
    return create_at(path, std::get<std::string>(std::move(named)), mode);
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_at(const std::string& path, std::string temporary,
                                                            FileMode mode) {
    ListedNewFile made = create_listed_file(AT_FDCWD, temporary, temporary, O_WRONLY, mode);
    if (!made.fd.valid()) return SaveFailure::failed(std::move(temporary), "created", made.error);
    AtomicFile file(path, std::move(temporary), std::move(made.fd), Naming::Sibling);
    file.made_ = made.identity;
    file.listed_ = std::move(made.listed);
    if (auto problem = file.take_mode(mode, NewFileMode::Exact)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_named_at_commit(const std::string& path,
                                                                         std::string temporary, FileMode mode) {
    using namespace platform_atomic_file;
    Fd nameless = open_nameless(folder_of(path), mode, temporary);
    if (!nameless.valid()) {
        if (errno == EOPNOTSUPP) return create_at(path, std::move(temporary), mode);
        // The folder's own failure, which a named file would meet as well.
        return SaveFailure::failed(std::move(temporary), "created", errno);
    }
    AtomicFile file(path, std::move(temporary), std::move(nameless), Naming::NamedAtCommit);
    if (auto problem = file.take_mode(mode, NewFileMode::Exact)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_unnamed(const std::string& path, FileMode mode,
                                                                 NewFileMode rule) {
    using namespace platform_atomic_file;
    Fd nameless = open_nameless(folder_of(path), mode);
    if (nameless.valid()) {
        AtomicFile file(path, std::string(), std::move(nameless), Naming::Nameless);
        if (auto problem = file.take_mode(mode, rule)) return *std::move(problem);
        return file;
    }
    // Any failure but the want of nameless files is the folder's, and a named file would fail
    // the same way.
    if (errno != EOPNOTSUPP) return SaveFailure::failed(path, "created", errno);
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY, mode);
    if (!made.fd.valid()) return SaveFailure::failed(path, "created", made.error);
    AtomicFile file(path, path, std::move(made.fd), Naming::AtTarget);
    file.made_ = made.identity;
    file.listed_ = std::move(made.listed);
    if (auto problem = file.take_mode(mode, rule)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_new(const std::string& path, FileMode mode) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        return SaveFailure::refused(path, " already exists; refusing to overwrite it", EEXIST);
    }
    if (errno != ENOENT) return SaveFailure::failed(path, "examined", errno);
    return create_unnamed(path, mode);
}

SaveProblem AtomicFile::take_mode(FileMode mode, NewFileMode rule) {
    const std::string shown = written_name();
    SaveProblem problem;
    struct stat info {};
    if (::fstat(fd_.get(), &info) != 0) {
        problem = SaveFailure::failed(shown, "examined", errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = SaveFailure::refused(shown, " is the wrong file type; refusing to use it");
    } else if (rule == NewFileMode::Exact && ::fchmod(fd_.get(), mode) != 0) {
        // The umask may have taken bits away; a file whose mode is asked exactly must end up
        // with it.
        problem = SaveFailure::failed(shown, fmt::format("given mode {:04o}", mode), errno);
    } else if (rule == NewFileMode::Exact && (mode & 077) == 0) {
        // A private file is read back: a file system that keeps no private access takes the
        // mode and keeps the file open to everyone.
        if (auto refused = kept_private(fd_.get())) problem = SaveFailure::refused("", std::move(*refused));
    }
    if (problem) discard();
    return problem;
}

AtomicFile::AtomicFile(std::string path, std::string temporary, Fd fd, Naming naming)
    : path_(std::move(path)), temporary_(std::move(temporary)), fd_(std::move(fd)), naming_(naming) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      fd_(std::move(other.fd_)),
      committed_(other.committed_),
      closed_(other.closed_),
      naming_(other.naming_),
      made_(other.made_),
      listed_(std::move(other.listed_)),
      room_(std::move(other.room_)),
      unflushed_(std::move(other.unflushed_)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, std::string());
        fd_ = std::move(other.fd_);
        committed_ = other.committed_;
        closed_ = other.closed_;
        naming_ = other.naming_;
        made_ = other.made_;
        listed_ = std::move(other.listed_);
        room_ = std::move(other.room_);
        unflushed_ = std::move(other.unflushed_);
    }
    return *this;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    // Only the file made here goes: one put at its name since is someone else's. Asked while
    // the file is still open, so that no file made since can have its identity.
    if (!committed_ && !temporary_.empty() && naming_ != Naming::NamedAtCommit) {
        remove_and_close(AT_FDCWD, temporary_, fd_, made_);
    }
    fd_.reset();
    // The room held for the bytes goes with the file.
    room_ = HeldRoom();
    unlist();
    temporary_.clear();
}

void AtomicFile::unlist() { listed_.end(); }

SaveProblem AtomicFile::write(std::string_view bytes) {
    if (!fd_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    if (auto failure = room_.write(fd_.get(), written_name(), bytes)) return discarded(std::move(*failure));
    return std::nullopt;
}

SaveProblem AtomicFile::hold_room(RoomSize size) {
    if (!fd_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    auto held = HeldRoom::hold(fd_.get(), written_name(), size);
    if (auto* failure = std::get_if<SaveFailure>(&held)) {
        SaveFailure failed = std::move(*failure);
        discard();
        return failed;
    }
    room_ = std::get<HeldRoom>(std::move(held));
    return std::nullopt;
}

SaveProblem AtomicFile::flush() {
    if (!fd_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    // What held the room beyond the bytes goes.
    if (auto failure = room_.finish(fd_.get(), written_name())) return discarded(std::move(*failure));
    return std::nullopt;
}

SaveFailure AtomicFile::write_failed(int error) {
    return discarded(SaveFailure::failed(written_name(), "written", error));
}

SaveFailure AtomicFile::discarded(SaveFailure failure) {
    discard();
    return failure;
}

SaveProblem AtomicFile::finish_writing() {
    if (auto problem = flush()) return problem;
    // Still held by another descriptor once closed, so that the temporary keeps its identity
    // until it is moved or removed.
    if (const int error = close_keeping_open(fd_); error != 0) return write_failed(error);
    closed_ = true;
    return std::nullopt;
}

SaveProblem AtomicFile::commit() {
    if (auto problem = finish_writing()) return problem;
    if (naming_ == Naming::NamedAtCommit) {
        if (auto problem = take_temporary_name()) return problem;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return move_failed();
    return placed();
}

SaveProblem AtomicFile::commit_or_write_at_target(std::string_view bytes) {
    using namespace platform_atomic_file;
    SaveProblem untaken = write(bytes);
    if (!untaken) untaken = finish_writing();
    if (untaken) {
        // A temporary that cannot take the bytes (a disk filled since its room was held, an
        // answer larger than that room) is gone by now, and the room it held with it; the old
        // file's own blocks may take them with that room, written as `>` writes them. Where
        // even those cannot hold them, the old file is not touched, and the failure is the
        // temporary's.
        if (!short_of_room(untaken->error) || !room_at(path_, bytes.size())) return untaken;
        if (write_private_at(path_, bytes)) return untaken;
        committed_ = true;
        return std::nullopt;
    }
    SaveProblem refused;
    if (naming_ == Naming::NamedAtCommit) refused = take_temporary_name();
    if (!refused) {
        if (::rename(temporary_.c_str(), path_.c_str()) == 0) return placed();
        refused = move_failed();
    }
    // The temporary is gone by now. The bytes are kept the way `>` keeps them, the failure of
    // that too being the move's.
    if (write_private_at(path_, bytes)) return refused;
    committed_ = true;
    return std::nullopt;
}

SaveProblem AtomicFile::commit_new() {
    using namespace platform_atomic_file;
    if (naming_ == Naming::Nameless) {
        // A path taken by now is refused as such, before a share that tells its quota at the
        // flush or the close can give its own reason: the name would be refused either way.
        struct stat info {};
        if (::lstat(path_.c_str(), &info) == 0) {
            errno = EEXIST;
            return move_failed();
        }
    }
    if (auto problem = flush()) return problem;
    if (naming_ == Naming::Nameless) {
        if (const int error = close_before_naming(fd_.get()); error != 0) return write_failed(error);
        if (!link_nameless(fd_.get(), path_)) return move_failed();
        // Flushed before it had a name; in place from here on.
        fd_.reset();
        return placed();
    }
    // Made at the target's own name: in place only while that name still names it, which is
    // asked while the file is open, so that no file made since can have its identity. A file
    // put there meanwhile is someone else's, and kept.
    if (!still_names(path_, made_)) {
        struct stat info {};
        errno = ::lstat(path_.c_str(), &info) == 0 ? EEXIST : ENOENT;
        return move_failed();
    }
    if (const int error = close_keeping_open(fd_); error != 0) return write_failed(error);
    return placed();
}

SaveProblem AtomicFile::take_temporary_name() {
    using namespace platform_atomic_file;
    // Listed in the same step, with the signals held: from the moment it has a name, a signal
    // that ends the process takes it with it.
    const InterruptHold hold;
    if (!link_nameless(fd_.get(), temporary_)) {
        SaveFailure failure = SaveFailure::failed(temporary_, "created", errno);
        discard();
        return failure;
    }
    naming_ = Naming::Sibling;
    if (const auto identity = identity_of(fd_.get())) {
        made_ = *identity;
        listed_ = ListedTemporary(temporary_, made_, TemporaryKind::File);
    }
    return std::nullopt;
}

SaveFailure AtomicFile::move_failed() {
    const int error = errno;
    SaveFailure failure = error == EEXIST ? SaveFailure::refused(path_, " already exists; refusing to overwrite it", EEXIST)
                          : naming_ != Naming::Sibling
                              ? SaveFailure::failed(path_, "created", error)
                              : SaveFailure::failed(temporary_, "moved into place at " + path_, error);
    discard();
    return failure;
}

// The file is in place from the move on, whatever the folder's flush says: that failure only
// leaves the move less sure to outlive a power loss, so the caller may warn but never report
// the write as failed (nor try it again over the file now there).
SaveProblem AtomicFile::placed() {
    using namespace platform_atomic_file;
    committed_ = true;
    fd_.reset();
    unlist();
    temporary_.clear();
    if (auto problem = sync_folder(folder_of(path_))) {
        unflushed_ = std::move(problem);
    }
    return std::nullopt;
}

SaveProblem AtomicFile::remove() {
    if (committed_ || temporary_.empty() || naming_ == Naming::NamedAtCommit) {
        fd_.reset();
        return std::nullopt;
    }
    // Only the file made here goes: one put at its name since is someone else's. Asked while
    // the file is still open, so that no file made since can have its identity.
    const int error = remove_and_close(AT_FDCWD, temporary_, fd_, made_);
    if (error != 0) {
        SaveFailure failure = SaveFailure::failed(temporary_, "removed", error);
        // Kept, so that the caller can say where it is; never tried again.
        committed_ = true;
        unlist();
        return failure;
    }
    unlist();
    temporary_.clear();
    return std::nullopt;
}

SaveProblem save_to_named_path(const std::string& path, std::string_view bytes, FileMode mode) {
    using namespace platform_atomic_file;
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
        if (write_all(fd.get(), bytes) || ::close(fd.release()) != 0) return SaveFailure::failed(path, "written", errno);
        return std::nullopt;
    }
    if (replaceable(fd.get(), info) && replaced_by_rename(path, fd.get(), info, bytes)) return std::nullopt;
    const InterruptHold hold;
    return write_over(std::move(fd), path, bytes);
}

SaveProblem save_file_atomically(const std::string& path, std::string_view bytes, FileMode mode, Existing existing) {
    if (existing == Existing::Truncate) return save_to_named_path(path, bytes, mode);
    auto created = existing == Existing::Replace ? AtomicFile::create(path, mode) : AtomicFile::create_new(path, mode);
    if (auto* problem = std::get_if<SaveFailure>(&created)) return std::move(*problem);
    auto& file = std::get<AtomicFile>(created);
    if (auto problem = file.write(bytes)) return problem;
    return existing == Existing::Refuse ? file.commit_new() : file.commit();
}

}  // namespace harbrix::platform
