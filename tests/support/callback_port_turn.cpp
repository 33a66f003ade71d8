#include "support/callback_port_turn.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace harbrix::testing {

CallbackPortTurn::CallbackPortTurn(const std::string& lock_path) {
    // Read-only is enough for flock, and lets a lock file another user made serve as well.
    fd_ = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        ADD_FAILURE() << "cannot open " << lock_path << ": " << std::strerror(errno);
        return;
    }
    // The lock goes with the descriptor: a test that crashes gives its turn up at once.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ADD_FAILURE() << "cannot lock " << lock_path << ": " << std::strerror(errno);
        return;
    }
}

CallbackPortTurn::~CallbackPortTurn() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace harbrix::testing
