#include "support/raw_http_server.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace harbrix::testing {
namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;
// Where an endless answer gives up on a client that never stops reading: a client that keeps
// its cap stops hundreds of times sooner.
constexpr std::size_t kEndlessGivesUpAfter = 512 * 1024 * 1024;

bool send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

RawHttpServer::RawHttpServer(Answer answer) : answer_(std::move(answer)) {
    // Non-blocking, so that a connection is taken from the queue only under the lock that
    // counts it: connections() never misses one the kernel has accepted but no thread has taken.
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(listen_fd_, 16), 0);
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
        for (;;) {
            pollfd waiting{.fd = listen_fd_, .events = POLLIN, .revents = 0};
            if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
            std::lock_guard lock(mutex_);
            if (stopping_ || (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
            take_waiting_connections();
        }
    });
}

void RawHttpServer::take_waiting_connections() {
    for (;;) {
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        open_fds_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

RawHttpServer::~RawHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Wakes a connection blocked on a client that neither reads nor goes.
        for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    ::shutdown(listen_fd_, SHUT_RDWR);
    acceptor_.join();
    ::close(listen_fd_);
    for (auto& connection : connections_) connection.join();
    for (int fd : open_fds_) ::close(fd);
}

std::string RawHttpServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> RawHttpServer::request_lines() const {
    std::lock_guard lock(mutex_);
    return request_lines_;
}

std::size_t RawHttpServer::connections() {
    std::lock_guard lock(mutex_);
    if (!stopping_) take_waiting_connections();
    return connections_.size();
}

void RawHttpServer::serve(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
        // No request line starts so (a TLS handshake meant for another server, say): closed at
        // once, so a client that came here by mistake fails now instead of at its time limit.
        if (head[0] < 'A' || head[0] > 'Z') break;
    }
    if (head.find("\r\n\r\n") == std::string::npos) {
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    head.resize(head.find("\r\n\r\n") + 2);
    {
        std::lock_guard lock(mutex_);
        request_lines_.push_back(head.substr(0, head.find("\r\n")));
    }
    answer_(head, [fd](std::string_view bytes) { return send_all(fd, bytes); });
    ::shutdown(fd, SHUT_RDWR);
}

void RawHttpServer::endless_trailers(const std::string& /*head*/, const Send& send) {
    if (!send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
              "Connection: close\r\n\r\n2\r\n{}\r\n0\r\n")) {
        return;
    }
    const std::string line = "X-Trailer: " + std::string(50, 't') + "\r\n";
    std::string batch;
    for (int i = 0; i < 64; ++i) batch += line;
    for (std::size_t sent = 0; sent < kEndlessGivesUpAfter; sent += batch.size()) {
        if (!send(batch)) return;
    }
}

}  // namespace harbrix::testing
