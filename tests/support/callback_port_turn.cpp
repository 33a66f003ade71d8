#include "support/callback_port_turn.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace harbrix::testing {
namespace callback_port_turn {
namespace {

// Read-only is enough for flock. An existing file is opened without O_CREAT: in a sticky
// folder such as /tmp, fs.protected_regular refuses a creating open of a file another user
// made, root included. A missing one is made by exactly one suite, readable and writable by
// all whatever the creator's umask, so that every user's suites can queue on it.
int open_lock_file(const std::string& path, std::string& problem) {
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW;
    // Another suite may make or remove the file between two opens; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        int fd = ::open(path.c_str(), kFlags);
        if (fd >= 0) return fd;
        if (errno != ENOENT) break;
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            if (::fchmod(fd, 0666) != 0) {
                problem = std::string("cannot let every user open ") + path + ": " + std::strerror(errno);
                ::close(fd);
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) break;
    }
    problem = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return -1;
}

}  // namespace
}  // namespace callback_port_turn

CallbackPortTurn::CallbackPortTurn(const std::string& lock_path, std::chrono::milliseconds wait_limit,
                                   std::ostream& notes) {
    using namespace callback_port_turn;
    std::string problem;
    int fd = open_lock_file(lock_path, problem);
    // The lock goes with the descriptor: a test that crashes gives its turn up at once.
    auto deadline = std::chrono::steady_clock::now() + wait_limit;
    while (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            problem = std::string("cannot lock ") + lock_path + ": " + std::strerror(errno);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            auto limit = wait_limit.count() % 1000 == 0 ? std::to_string(wait_limit.count() / 1000) + " s"
                                                        : std::to_string(wait_limit.count()) + " ms";
            problem = "another suite has held " + lock_path + " for longer than " + limit;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        notes << "no turn on the sign-in callback port: " << problem << "; this test runs without one\n"
              << std::flush;
        return;
    }
    fd_ = fd;
}

CallbackPortTurn::~CallbackPortTurn() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace harbrix::testing
