#include "platform/loopback.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace harbrix::platform {
namespace platform_loopback {
namespace {

// Splits the limit into whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000
// us. A limit of 0 gives a zero timeval, which the kernel takes as no timeout at all.
void set_timeout(int fd, int option, std::chrono::milliseconds limit) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof value);
}

}  // namespace
}  // namespace platform_loopback

Fd listen_on_loopback(std::uint16_t port, int& error) {
    Fd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!listener.valid() ||
        ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), 16) != 0) {
        // Taken before the return, where closing the listener could change errno.
        error = errno;
        return Fd();
    }
    return listener;
}

std::uint16_t loopback_port(const Fd& listener) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

void stop_blocking_on_accept(const Fd& listener) {
    int flags = ::fcntl(listener.get(), F_GETFL);
    if (flags >= 0) ::fcntl(listener.get(), F_SETFL, flags | O_NONBLOCK);
}

Fd accept_waiting_connection(const Fd& listener, bool& listener_failed) {
    listener_failed = false;
    for (;;) {
        // The flags lack SOCK_NONBLOCK, and on Linux an accepted socket does not inherit the
        // listener's O_NONBLOCK, so receive_some() and send_all() can block on it.
        int accepted = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted >= 0) return Fd(accepted);
        if (errno == EINTR) continue;
        // A connection that was reset while it waited is gone; the listener is fine.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED) return Fd();
        listener_failed = true;
        return Fd();
    }
}

bool wait_until_readable(std::span<ReadWatch> watched, std::chrono::milliseconds limit) {
    std::vector<pollfd> polled;
    polled.reserve(watched.size());
    for (ReadWatch& watch : watched) {
        watch.ready = false;
        polled.push_back(pollfd{.fd = watch.fd, .events = POLLIN, .revents = 0});
    }
    // A negative timeout would make poll wait forever, so -5 becomes 0; two hours is cut to
    // 3600000 ms, so a return with nothing marked may come before a longer limit is over.
    auto timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, 60 * 60 * 1000));
    int ready = ::poll(polled.data(), polled.size(), timeout);
    if (ready < 0) return errno == EINTR;
    for (std::size_t index = 0; index < polled.size(); ++index) {
        // Any event counts, not POLLIN alone: poll reports POLLHUP and POLLERR unasked, and the
        // read that follows tells which it was. A negative descriptor is skipped by poll and stays
        // unmarked.
        watched[index].ready = polled[index].revents != 0;
    }
    return true;
}

long receive_available(const Fd& connection, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::recv(connection.get(), buffer, size, MSG_DONTWAIT);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? kNothingToReceive : -1;
    }
}

bool send_without_waiting(const Fd& connection, std::string_view bytes) {
    for (;;) {
        ssize_t sent = ::send(connection.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) continue;
        // A false result may follow a partial send, whose count is not reported, so the caller
        // cannot resume from it.
        return sent == static_cast<ssize_t>(bytes.size());
    }
}

void finish_sending(const Fd& connection) { ::shutdown(connection.get(), SHUT_WR); }

void set_connection_timeouts(const Fd& connection, std::chrono::milliseconds limit) {
    using namespace platform_loopback;
    set_timeout(connection.get(), SO_RCVTIMEO, limit);
    set_timeout(connection.get(), SO_SNDTIMEO, limit);
}

long receive_some(const Fd& connection, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::recv(connection.get(), buffer, size, 0);
        if (got >= 0 || errno != EINTR) return got < 0 ? -1 : static_cast<long>(got);
    }
}

bool send_all(const Fd& connection, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(connection.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // A send may take only part: with 3000 of 10000 bytes taken, the next round starts at byte
        // 3000. A timeout set on the connection applies to each round, not to the whole.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Owns the connection, which closes on return. The limit is checked between reads, so up to 4095
// bytes more may be dropped. Each read can block, so timeouts belong on the connection beforehand.
void finish_sending_and_drain(Fd connection, std::size_t limit) {
    ::shutdown(connection.get(), SHUT_WR);
    char buffer[4096];
    for (std::size_t drained = 0; drained < limit;) {
        long got = receive_some(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        drained += static_cast<std::size_t>(got);
    }
}

}  // namespace harbrix::platform
