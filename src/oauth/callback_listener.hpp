#pragma once
// The two ways a callback reaches a waiting sign-in: the browser's redirect to the loopback
// listener, and the callback URL pasted into the terminal (for a browser on another machine).
// Each runs on a thread of its own and posts what it learns to the sign-in's channel.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/result.hpp"
#include "oauth/channel.hpp"
#include "platform/fd.hpp"
#include "platform/io.hpp"

namespace harbrix::oauth {

struct ListenerSettings {
    // How long an accepted connection has, counted from when it was accepted, to send its
    // whole request line. One that has not (a silent local client, a browser's spare
    // connection) is closed; the others are served meanwhile and the listener stays.
    std::chrono::milliseconds line_deadline{5000};
    // Connections held at once. A browser opens a few; beyond this the one held longest is
    // closed to make room, so a flood of idle connections neither grows without bound nor
    // shuts out the browser's.
    std::size_t held_connection_cap = 32;
};

// A TCP listener on 127.0.0.1 at the port (0 picks a free one), with SO_REUSEADDR so that a
// sign-in just finished does not block the next, and never SO_REUSEPORT, so that no other
// process can share the port and take the callback.
Result<platform::Fd> bind_callback_listener(std::uint16_t port);

// The port a bound listener is on; 0 when it cannot be found.
std::uint16_t bound_port(const platform::Fd& listener);

// The listener thread's body: serves connections side by side until a request for the
// callback path arrives, answers that one, posts its code or failure, and closes the listener.
// Any other request changes nothing: one that reads as HTTP is answered 404, the rest (a TLS
// hello, bytes without a readable target) are dropped unanswered.
void serve_sign_in_callback(platform::Fd listener, const std::string& expected_state, const OutcomeSender& sender,
                            const ListenerSettings& settings = {});

// The paste thread's body: reads lines until one is an acceptable callback URL and posts its
// code; a rejected line is explained on `err` and the person may paste again. Ends without
// posting at the end of input, on a read error or on a line that is not UTF-8.
void read_pasted_callback(platform::InputStream& in, platform::OutputStream& err,
                          const std::string& expected_state, const OutcomeSender& sender);

}  // namespace harbrix::oauth
