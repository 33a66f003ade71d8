#include "platform/folder_checks.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/fd.hpp"
#include "platform/interrupt_hold.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"
#include "platform/removal.hpp"

namespace harbrix::platform {
namespace platform_folder_checks {
namespace {

// Whether the open file or folder is marked so that its name can never be taken from it.
bool marked(int fd, unsigned marks) {
    const auto shown = shown_marks(fd);
    return shown && (*shown & marks) != 0;
}

// Whether `name` in the open folder is the root of a mount of its own (a file bind-mounted
// there): what statx says, or, where it cannot say, a device other than the folder's.
bool mount_point(int folder, const std::string& name) {
    struct statx info {};
    if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info) != 0) {
        return false;
    }
    if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    struct stat own {};
    return ::fstat(folder, &own) == 0 &&
           (info.stx_dev_major != major(own.st_dev) || info.stx_dev_minor != minor(own.st_dev));
}

// Whether the file open on `fd` stays private once made so.
bool stays_private(int fd) { return ::fchmod(fd, 0600) == 0 && !kept_private(fd); }

// A private file made at a fresh name in `folder` to ask the folder something, listed from its
// making: its path in `path`. It holds no secret, so a folder that will not let it go again
// keeps nothing of ours that matters.
ListedNewFile make_probe(const std::string& folder, std::string& path) {
    std::string suffix;
    if (const int error = append_random_hex(suffix, 8); error != 0) {
        return ListedNewFile{.error = error};
    }
    path = fmt::format("{}/.harbrix-probe.{}.{}", folder, ::getpid(), suffix);
    return create_listed_file(AT_FDCWD, path, path, O_WRONLY, 0600);
}

// Removes the probe made at `path`: 0, or the errno value of the refusal when it stays. The one
// removal (remove_and_close()) closes it before it goes, a descriptor of the name alone holding
// its identity meanwhile, so that a share that makes a name removed while its file is open
// again at the file's close (rclone without a cache) finds nothing to make. Such a share makes a
// file that was never written only once the kernel lets it go, after the close has returned,
// and so perhaps after the removal too: the probe is given one byte (a line break, no secret),
// which the share stores at the close itself.
int remove_probe(const std::string& path, ListedNewFile& made) {
    if (::write(made.fd.get(), "\n", 1) != 1) {
        // A full disk refuses the byte; the probe still asks what it asks.
    }
    return remove_and_close(AT_FDCWD, path, made.fd, made.identity);
}

// Whether a file made private in `folder` stays private there; nothing where no file could be
// made to ask.
std::optional<bool> keeps_private_files(const std::string& folder) {
    Fd nameless(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (nameless.valid()) return stays_private(nameless.get());
    std::string path;
    ListedNewFile made = make_probe(folder, path);
    if (!made.fd.valid()) return std::nullopt;
    const bool kept = stays_private(made.fd.get());
    remove_probe(path, made);
    return kept;
}

// The errno value that taking the name `path` from the file it names in the folder open on
// `directory` is sure to meet, from the file's side: EPERM for a file marked immutable or
// append-only, EBUSY for a mount point; else 0. The marks are read where the file system shows
// them, but a share may hide them (a FUSE pass-through answers ENOTTY for them), so the file is
// also asked as the save would meet it: opened for writing, as a file written at its name is
// opened, which a marked file refuses whatever the share shows. Nothing is written.
int refused_by_file(int directory, const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int quiet = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Fd file(::openat(directory, name.c_str(), O_RDONLY | quiet));
    if (file.valid() && marked(file.get(), FS_IMMUTABLE_FL | FS_APPEND_FL)) return EPERM;
    if (file.valid() && mount_point(directory, name)) return EBUSY;
    if (file.valid()) {
        struct stat info {};
        const bool regular = ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode);
        const Fd written(regular ? ::openat(directory, name.c_str(), O_WRONLY | quiet) : -1);
        if (regular && !written.valid() && errno == EPERM) return EPERM;
    }
    return 0;
}

// Asks the folder whether it lets a name go again, as the save will need it to (its temporary
// moved away, or removed on a failure): a probe made there and removed. A share may hide a
// folder's append-only mark; this asks the folder itself. 0 when the probe went; else the
// errno value of the refused removal, with the probe that stays in `left`. Where no probe can
// be made, 0 for a save (whose own first step meets the same refusal and says why in its own
// words), and for a removal (`removal`) the refusal of a folder that changes no name (EPERM,
// EACCES, EROFS), which a removal meets as well.
int refused_by_folder(const std::string& folder, bool removal, std::string& left) {
    std::string path;
    ListedNewFile made = make_probe(folder, path);
    if (!made.fd.valid()) {
        const bool unchangeable =
            made.error == EPERM || made.error == EACCES || made.error == EROFS;
        return removal && unchangeable ? made.error : 0;
    }
    const int refused = remove_probe(path, made);
    if (refused != 0) left = path;
    return refused;
}

// Renames `from` to `to` in the open folder, never over a file at `to`: where the file system
// takes no such condition (a FUSE share answers EINVAL), only while nothing is there.
bool renamed_to_free_name(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    struct stat taken {};
    return errno == EINVAL && ::fstatat(folder, to.c_str(), &taken, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT && ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

// refused_replace and refused_removal: the folder's marks `folder_marks` where they are shown,
// the file's side, and then the folder asked: for a removal always, for a replace only where
// the folder shows no marks (where it shows them, they said what a probe would).
FolderRefusal refused_change(const std::string& folder, const std::string& path,
                             unsigned folder_marks, bool removal) {
    Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return {};
    const auto shown = shown_marks(directory.get());
    if (shown && (*shown & folder_marks) != 0) return {EPERM, {}};
    if (const int refused = refused_by_file(directory.get(), path); refused != 0) {
        return {refused, {}};
    }
    if (shown && !removal) return {};
    FolderRefusal asked;
    asked.error = refused_by_folder(folder, removal, asked.probe_left);
    return asked;
}

}  // namespace
}  // namespace platform_folder_checks

std::optional<unsigned> shown_marks(int fd, int* error) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        if (error != nullptr) *error = errno;
        return std::nullopt;
    }
    return static_cast<unsigned>(flags);
}

FolderRefusal refused_replace(const std::string& folder, const std::string& path) {
    return platform_folder_checks::refused_change(folder, path, FS_APPEND_FL, false);
}

FolderRefusal refused_removal(const std::string& folder, const std::string& path) {
    return platform_folder_checks::refused_change(folder, path, FS_APPEND_FL | FS_IMMUTABLE_FL,
                                                  true);
}

std::optional<std::string> keeps_no_private_access(const std::string& folder) {
    using namespace platform_folder_checks;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) == 0) {
        return std::nullopt;
    }
    const auto kept = keeps_private_files(folder);
    if (!kept || *kept) return std::nullopt;
    return fmt::format("its file system keeps no private access (the folder is mode {:04o})",
                       info.st_mode & 07777);
}

std::optional<bool> keeps_every_name(int folder) {
    const auto shown = shown_marks(folder);
    if (!shown) return std::nullopt;
    return (*shown & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

bool renamed_to_ask(int folder, const std::string& from, const std::string& to,
                    const std::string& to_path, ListedNewFile& made) {
    using namespace platform_folder_checks;
    const InterruptHold hold;
    if (!renamed_to_free_name(folder, from, to)) return false;
    made.listed = ListedTemporary{to_path, made.identity, TemporaryKind::File};
    return true;
}

}  // namespace harbrix::platform
