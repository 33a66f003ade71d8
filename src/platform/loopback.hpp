#pragma once
// TCP on the loopback interface: a listener on 127.0.0.1 and the few calls a small local
// server needs, blocking or waiting on several connections at once. Failures carry errno so
// callers can word them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/fd.hpp"

namespace harbrix::platform {

// Listens on 127.0.0.1 at `port` (0 picks a free one). SO_REUSEADDR is set so a listener just
// closed does not hold the port; SO_REUSEPORT never is, so no other process can share the
// port. On failure the Fd is invalid and `error` holds errno.
Fd listen_on_loopback(std::uint16_t port, int& error);

// The port a listener is bound to; 0 when it cannot be found.
std::uint16_t loopback_port(const Fd& listener);

// Accepting on the listener no longer blocks: see accept_waiting_connection.
void stop_blocking_on_accept(const Fd& listener);

// A connection the listener holds now, without waiting. The Fd is invalid when there is none
// (or it went before it was taken); `listener_failed` is set when the listener itself fails.
Fd accept_waiting_connection(const Fd& listener, bool& listener_failed);

// One descriptor watched by wait_until_readable.
struct ReadWatch {
    int fd = -1;
    // Set when reading (or accepting) will not block: data, the peer's end, or a failure.
    bool ready = false;
};

// Waits up to `limit` until at least one watched descriptor is ready and marks those that are.
// False when the wait itself fails; an interrupted wait returns with nothing marked.
bool wait_until_readable(std::span<ReadWatch> watched, std::chrono::milliseconds limit);

// What receive_available returns when the connection has nothing to read yet.
inline constexpr long kNothingToReceive = -2;

// Like receive_some, but never waits: kNothingToReceive when no byte has arrived yet.
long receive_available(const Fd& connection, char* buffer, std::size_t size);

// Sends what the connection takes at once, without waiting; true when that was every byte.
bool send_without_waiting(const Fd& connection, std::string_view bytes);

// Says no more will be sent; the peer reads the end after what was sent.
void finish_sending(const Fd& connection);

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
