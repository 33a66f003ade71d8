#include "platform/nameless_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_steps.hpp"
#include "platform/left_copies.hpp"
#include "platform/writer_lock.hpp"

namespace harbrix::platform {
namespace platform_nameless_files {
namespace {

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
    if (::fstat(fd, &opened) == 0 && ::stat(proc.c_str(), &linked) == 0 &&
        linked.st_dev == opened.st_dev && linked.st_ino == opened.st_ino) {
        return true;
    }
    return ::linkat(fd, "", AT_FDCWD, "/", AT_EMPTY_PATH) != 0 && errno == EEXIST;
}

}  // namespace
}  // namespace platform_nameless_files

int link_nameless(int fd, const std::string& path) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    struct stat info {};
    // With /proc there, ENOENT was the path's own folder missing.
    if (::stat("/proc/self/fd", &info) == 0) return ENOENT;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

NamelessFile open_nameless(const std::string& folder, FileMode mode,
                           const std::string& named_later) {
    remove_left_by_dead_runs(AT_FDCWD, named_later.empty() ? folder + "/." : named_later);
    Fd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!fd.valid()) return {Fd(), errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno};
    if (!platform_nameless_files::nameable(fd.get())) return {Fd(), EOPNOTSUPP};
    // Locked before it has a name, so that no other run ever finds it unlocked and dead.
    lock_as_maker(fd.get());
    return {std::move(fd), 0};
}

}  // namespace harbrix::platform
