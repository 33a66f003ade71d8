/*
 * Takes an exclusive flock(2) on a file, polling until it is free or a deadline passes.
 * acquire_file_lock() opens the path with open_lock_file() and hands the descriptor to
 * lock_open_file(), which also takes one opened elsewhere. On success the descriptor moves into
 * the FileLock; on failure it is closed on return.
 */
#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <thread>

#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"

namespace harbrix::platform {

std::variant<Fd, LockError> open_lock_file(const std::string& path) {
    // Without O_NONBLOCK a FIFO left at the path would hold the open, and every command with it,
    // until a writer came; only a regular file is taken as the lock file.
    int raw = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (raw < 0) return LockError{LockFailure::OpenFailed, system_error_text(errno)};
    Fd fd(raw);
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer is about the very file to be locked.
    if (::fstat(fd.get(), &info) != 0) return LockError{LockFailure::OpenFailed, system_error_text(errno)};
    if (!S_ISREG(info.st_mode)) return LockError{LockFailure::OpenFailed, "not a regular file"};
    return fd;
}

std::variant<FileLock, LockError> acquire_file_lock(const std::string& path,
                                                    const LockTiming& timing) {
    auto opened = open_lock_file(path);
    if (auto* error = std::get_if<LockError>(&opened)) return std::move(*error);
    return lock_open_file(std::move(std::get<Fd>(opened)), timing);
}

std::variant<FileLock, LockError> lock_open_file(Fd fd, const LockTiming& timing) {
    auto now = [&] { return timing.now ? timing.now() : std::chrono::steady_clock::now(); };
    const auto started = now();
    for (;;) {
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return FileLock(std::move(fd));
        int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) return LockError{LockFailure::LockFailed, system_error_text(error)};
        // Comes after a failed try, so even a zero deadline tries once. With a 100 ms deadline and
        // 30 ms interval, tries fall at about 0, 30, 60, 90 and 120 ms, and the last one times
        // out.
        if (timing.deadline && now() >= started + *timing.deadline) return LockError{LockFailure::TimedOut, ""};
        if (timing.held) timing.held();
        if (timing.sleep) {
            timing.sleep(timing.interval);
        } else {
            std::this_thread::sleep_for(timing.interval);
        }
    }
}

}  // namespace harbrix::platform
