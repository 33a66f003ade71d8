#include "platform/folder_checks.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"

namespace harbrix::platform {
namespace platform_folder_checks {
namespace {

// Whether the open file or folder is marked so that its name can never be taken from it.
bool marked(int fd, unsigned marks) {
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (static_cast<unsigned>(flags) & marks) != 0;
}

// Whether `name` in the open folder is the root of a mount of its own (a file bind-mounted
// there): what statx says, or, where it cannot say, a device other than the folder's.
bool mount_point(int folder, const std::string& name) {
    struct statx info {};
    if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info) != 0) return false;
    if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    struct stat own {};
    return ::fstat(folder, &own) == 0 &&
           (info.stx_dev_major != major(own.st_dev) || info.stx_dev_minor != minor(own.st_dev));
}

// Whether the file open on `fd` stays private once made so.
bool stays_private(int fd) { return ::fchmod(fd, 0600) == 0 && !kept_private(fd); }

// Whether a file made private in `folder` stays private there; nothing where no file could be
// made to ask.
std::optional<bool> keeps_private_files(const std::string& folder) {
    Fd nameless(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (nameless.valid()) return stays_private(nameless.get());
    std::string suffix;
    if (append_random_hex(suffix, 8) != 0) return std::nullopt;
    const std::string path = fmt::format("{}/.harbrix-probe.{}.{}", folder, ::getpid(), suffix);
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY, 0600);
    if (!made.fd.valid()) return std::nullopt;
    const bool kept = stays_private(made.fd.get());
    remove_and_close(path, made.fd, made.identity);
    return kept;
}

// The errno value that taking the name `path` from the file it names in the folder open on
// `directory` is sure to meet, from the file's side: EPERM for a file marked immutable or
// append-only, EBUSY for a mount point; else 0.
int refused_by_file(int directory, const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Fd file(::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.valid() && marked(file.get(), FS_IMMUTABLE_FL | FS_APPEND_FL)) return EPERM;
    if (file.valid() && mount_point(directory, name)) return EBUSY;
    return 0;
}

}  // namespace
}  // namespace platform_folder_checks

int refused_replace(const std::string& folder, const std::string& path) {
    using namespace platform_folder_checks;
    Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return 0;
    if (marked(directory.get(), FS_APPEND_FL)) return EPERM;
    return refused_by_file(directory.get(), path);
}

int refused_removal(const std::string& folder, const std::string& path) {
    using namespace platform_folder_checks;
    Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return 0;
    if (marked(directory.get(), FS_APPEND_FL | FS_IMMUTABLE_FL)) return EPERM;
    return refused_by_file(directory.get(), path);
}

std::optional<std::string> keeps_no_private_access(const std::string& folder) {
    using namespace platform_folder_checks;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) == 0) {
        return std::nullopt;
    }
    const auto kept = keeps_private_files(folder);
    if (!kept || *kept) return std::nullopt;
    return fmt::format("its file system keeps no private access (the folder is mode {:04o})", info.st_mode & 07777);
}

bool keeps_every_name(const std::string& folder) {
    using namespace platform_folder_checks;
    const Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.valid() && marked(directory.get(), FS_APPEND_FL | FS_IMMUTABLE_FL);
}

}  // namespace harbrix::platform
