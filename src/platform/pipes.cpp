#include "platform/pipes.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace harbrix::platform {

bool wait_readable(int fd, std::chrono::milliseconds timeout) {
    pollfd watch{fd, POLLIN, 0};
    return ::poll(&watch, 1, static_cast<int>(timeout.count())) > 0;
}

int read_as_they_come(std::initializer_list<int> fds,
                      const std::function<bool(std::size_t, std::string_view)>& take) {
    std::vector<pollfd> streams;
    streams.reserve(fds.size());
    for (const int fd : fds) streams.push_back({fd, POLLIN, 0});
    char buffer[65536];
    // A stream at its end is dropped from the watch by a negative descriptor, which poll passes over.
    const auto open = [&] {
        for (const pollfd& stream : streams) {
            if (stream.fd >= 0) return true;
        }
        return false;
    };
    while (open()) {
        if (::poll(streams.data(), streams.size(), -1) < 0) {
            if (errno != EINTR) return errno;
            continue;
        }
        for (std::size_t index = 0; index < streams.size(); ++index) {
            pollfd& stream = streams[index];
            if (stream.fd < 0 || stream.revents == 0) continue;
            const auto got = ::read(stream.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return errno;
            if (got == 0) {
                stream.fd = -1;
                continue;
            }
            if (!take(index, std::string_view(buffer, static_cast<std::size_t>(got)))) return 0;
        }
    }
    return 0;
}

}  // namespace harbrix::platform
