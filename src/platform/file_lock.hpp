#pragma once
// An exclusive lock on a lock file, held until the object goes. The lock belongs to the open
// file description (flock), so a second acquisition inside the same process waits like any
// other holder.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/fd.hpp"

namespace harbrix::platform {

class FileLock {
public:
    FileLock() = default;
    explicit FileLock(Fd fd) : fd_(std::move(fd)) {}
    [[nodiscard]] bool held() const { return fd_.valid(); }

private:
    Fd fd_;
};

enum class LockFailure { OpenFailed, TimedOut, LockFailed };

struct LockError {
    LockFailure kind;
    std::string detail;  // the system's words, when there are any
};

struct LockTiming {
    std::chrono::milliseconds interval{25};
    // How long the lock is waited for; none for as long as it takes.
    std::optional<std::chrono::milliseconds> deadline = std::chrono::milliseconds(35000);
    // Waits between attempts; tests may pass their own.
    std::function<void(std::chrono::milliseconds)> sleep;
    // The monotonic clock the deadline is measured on.
    std::function<std::chrono::steady_clock::time_point()> now;
    // Called each time the lock is found held, before the wait for the next attempt.
    std::function<void()> held;
};

// Opens (creating it when missing, 0600, never truncating) and locks the file, trying again
// every interval until the deadline, if there is one. Anything at the path but a regular file
// is refused.
std::variant<FileLock, LockError> acquire_file_lock(const std::string& path,
                                                    const LockTiming& timing);

// Opens the lock file as acquire_file_lock() does, without locking it: a lock file that cannot
// be had is then known before a step that must not fail after it, and taking the lock after
// that step needs no new descriptor. The failure is an OpenFailed LockError.
std::variant<Fd, LockError> open_lock_file(const std::string& path);

// Locks the file that open_lock_file() opened, as acquire_file_lock() does.
std::variant<FileLock, LockError> lock_open_file(Fd fd, const LockTiming& timing);

}  // namespace harbrix::platform
