#pragma once
// A loopback server whose answers the test writes itself, byte for byte, for what the fake API
// never sends: header lines without end, a proxy's own answer to CONNECT. Each connection
// carries one request; the server closes it once the answer is written, or at once when its
// first byte cannot start a request line.
//
//   RawHttpServer server([](const std::string& head, const RawHttpServer::Send& send) {
//       send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
//   });

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace harbrix::testing {

class RawHttpServer {
public:
    // Writes the bytes; false once the client has gone.
    using Send = std::function<bool(std::string_view)>;
    // Given the request head as received (request line and header lines).
    using Answer = std::function<void(const std::string& head, const Send& send)>;

    explicit RawHttpServer(Answer answer);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // http://127.0.0.1:PORT
    [[nodiscard]] std::string base_url() const;
    // The request line of every request received, in order.
    [[nodiscard]] std::vector<std::string> request_lines() const;
    // How many connections were accepted, whether or not a request head came on them (a TLS
    // handshake meant for another server counts too).
    [[nodiscard]] std::size_t connections();

    // A 200 answer with a chunked two-byte body "{}" and then trailer lines without end, until
    // the client goes (or, should it never, after far more than any client may take).
    static void endless_trailers(const std::string& head, const Send& send);

private:
    void serve(int fd);
    // Accepts every connection the kernel holds for the listener; called with mutex_ held.
    void take_waiting_connections();

    Answer answer_;
    int listen_fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::string> request_lines_;
    std::vector<int> open_fds_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace harbrix::testing
