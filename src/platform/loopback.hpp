#pragma once
// TCP on the loopback interface: a listener on 127.0.0.1 and the few calls a one-request
// local server needs. Failures carry errno so callers can word them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/fd.hpp"

namespace harbrix::platform {

// Listens on 127.0.0.1 at `port` (0 picks a free one). SO_REUSEADDR is set so a listener just
// closed does not hold the port; SO_REUSEPORT never is, so no other process can share the
// port. On failure the Fd is invalid and `error` holds errno.
Fd listen_on_loopback(std::uint16_t port, int& error);

// The port a listener is bound to; 0 when it cannot be found.
std::uint16_t loopback_port(const Fd& listener);

// The next connection; an invalid Fd once the listener itself fails.
Fd accept_connection(const Fd& listener);

// Receives and sends on the connection give up after `limit` each.
void set_connection_timeouts(const Fd& connection, std::chrono::milliseconds limit);

// Up to `size` bytes into `buffer`: the count, 0 when the peer has finished, -1 on a failure
// or a timeout.
long receive_some(const Fd& connection, char* buffer, std::size_t size);

// Sends every byte; false when the connection fails first. Never raises SIGPIPE.
bool send_all(const Fd& connection, std::string_view bytes);

// Says no more will be sent, then reads and drops up to `limit` bytes the peer still sends,
// so closing does not reset a connection whose request was not read to its end.
void finish_sending_and_drain(Fd connection, std::size_t limit);

}  // namespace harbrix::platform
