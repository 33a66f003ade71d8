#include "platform/pipes.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <vector>

namespace harbrix::platform {

ProcessEnd read_until_child_ends(StartedProcess& child,
                                 const std::function<void(std::size_t, std::string_view)>& take) {
    // A stream the child was not given, or one at its end, has a negative descriptor, which
    // poll passes over.
    std::array<pollfd, 2> streams{pollfd{child.output.get(), POLLIN, 0}, pollfd{child.error.get(), POLLIN, 0}};
    std::array<char, 8192> buffer{};
    // One read of one stream; false once nothing more is there for now.
    const auto take_from = [&](std::size_t index) {
        pollfd& stream = streams[index];
        const auto got = ::read(stream.fd, buffer.data(), buffer.size());
        if (got > 0) {
            take(index, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            return true;
        }
        if (got < 0 && errno == EINTR) return true;
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) stream.fd = -1;
        return false;
    };
    const auto open = [&] { return streams[0].fd >= 0 || streams[1].fd >= 0; };
    std::optional<ProcessEnd> end;
    // The wait wakes now and then to see whether the child has ended while its pipes stay open.
    while (!end && open()) {
        const int ready = ::poll(streams.data(), streams.size(), 100);
        if (ready < 0 && errno != EINTR) break;
        for (std::size_t index = 0; ready > 0 && index < streams.size(); ++index) {
            if (streams[index].fd >= 0 && streams[index].revents != 0) take_from(index);
        }
        end = try_wait_process(child);
    }
    if (!end) return wait_process(child);
    for (std::size_t index = 0; index < streams.size(); ++index) {
        if (streams[index].fd < 0) continue;
        set_nonblocking(streams[index].fd);
        while (take_from(index)) {
        }
    }
    return *end;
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
