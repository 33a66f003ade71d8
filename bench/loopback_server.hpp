#pragma once
// A plain HTTP server on a loopback port of its own, serving the routes a benchmark gives it
// from a thread of its own until it goes.

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace harbrix::bench {

class LoopbackServer {
public:
    // `routes` declares what the server answers (and any socket options), before it listens.
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
        routes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace harbrix::bench
