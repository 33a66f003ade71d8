#include "platform/writer_lock.hpp"

#include <fcntl.h>

#include <cerrno>

namespace harbrix::platform {
namespace platform_writer_lock {
namespace {

// A lock of `type` over the whole file, however long it grows; an open file description lock
// carries no process id.
struct flock whole_file(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return lock;
}

}  // namespace
}  // namespace platform_writer_lock

MakerLock lock_as_maker(int fd) {
    using namespace platform_writer_lock;
    // A write lock, which every other lock refuses: the only other holder is a sweep that holds
    // it only while it removes the file, so the wait is short.
    struct flock lock = whole_file(F_WRLCK);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) return MakerLock::Held;
        // A signal's handler cut the wait short; a signal that ends the process ends it.
        if (errno != EINTR) return MakerLock::Unsupported;
    }
}

bool lock_if_left(int fd) {
    using namespace platform_writer_lock;
    // A read lock, which a file open for reading alone can take: it meets the maker's write
    // lock, and another sweep judging the same file at the same time takes one too.
    struct flock lock = whole_file(F_RDLCK);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace harbrix::platform
