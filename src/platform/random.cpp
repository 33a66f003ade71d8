#include "platform/random.hpp"

#include <sys/random.h>

#include <cerrno>

namespace harbrix::platform {

int fill_random_bytes(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = ::getrandom(buffer + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        filled += static_cast<std::size_t>(got);
    }
    return 0;
}

}  // namespace harbrix::platform
