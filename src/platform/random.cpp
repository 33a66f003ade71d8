/*
 * Draws kernel randomness with getrandom until the request is met, either raw or through a scratch
 * string turned into hex.
 */
#include "platform/random.hpp"

#include <sys/random.h>

#include <fmt/format.h>

#include <cerrno>
#include <iterator>
#include <string>

namespace harbrix::platform {

int fill_random_bytes(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = ::getrandom(buffer + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A call may give fewer bytes than asked, so the next one continues after them.
        filled += static_cast<std::size_t>(got);
    }
    return 0;
}

int append_random_hex(std::string& out, std::size_t size) {
    std::string bytes(size, '\0');
    if (const int error = fill_random_bytes(bytes.data(), bytes.size()); error != 0) return error;
    // Zero-padded, so 8 bytes always add 16 digits: byte 10 gives "0a".
    for (const char byte : bytes) fmt::format_to(std::back_inserter(out), "{:02x}", static_cast<unsigned char>(byte));
    return 0;
}

}  // namespace harbrix::platform
