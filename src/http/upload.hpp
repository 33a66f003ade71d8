#pragma once
// A request whose body is read piece by piece while it is sent, for bodies too large to hold.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "http/http_client.hpp"
#include "http/stream.hpp"

namespace harbrix::http {

// Exactly `length()` bytes go out; a source that fails or ends early ends the request instead
// of leaving the server waiting for the rest.
class BodySource {
public:
    virtual ~BodySource() = default;
    [[nodiscard]] virtual std::uint64_t length() const = 0;
    // Up to `size` bytes into `buffer`: the count (0 only at the end), or nothing when the
    // source failed; failure() then says why.
    virtual std::optional<std::size_t> read(char* buffer, std::size_t size) = 0;
    [[nodiscard]] virtual std::string failure() const = 0;
};

// Sends the request (its own `body` unused) with `body` as its body, on a connection of its
// own, within `limits` (a zero connect or stall time leaves that bound to the total), with
// Client::send_reading_errors_briefly's answer limits and the transport's refusals.
Outcome send_upload(const Request& request, BodySource& body, const StreamLimits& limits,
                    std::size_t body_limit, std::size_t error_keep);

}  // namespace harbrix::http
