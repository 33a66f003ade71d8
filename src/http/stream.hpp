#pragma once
// A request whose answer body is handed on chunk by chunk as it arrives instead of being held:
// for downloads, whose size no memory limit fits.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include "http/http_client.hpp"

namespace harbrix::http {

// The limits of a streamed transfer. A whole-request limit would cut off every large body that
// arrives steadily, so a stream is bounded by how long the connection may take and by how long
// it may stall instead: fewer than `stall_bytes` bytes in `stall_time`, the wait for the answer
// included, ends it as TimedOut.
struct StreamLimits {
    std::chrono::milliseconds connect{30000};
    std::chrono::seconds stall_time{30};
    std::uint32_t stall_bytes = 1;
    // A limit on the whole transfer as well, for a hop that must be quick; zero for none.
    std::chrono::milliseconds total{0};
};

// What a streamed body's reader says after each chunk.
enum class Chunk { Continue, Stop };
using ChunkSink = std::function<Chunk(std::string_view)>;

// Sends the request as Client::send does (HTTP/1.1, no redirects, no header of its own, the
// same refusals) on a connection of its own, and hands the body of a 2xx answer to `sink` as it
// arrives, keeping none of it; the body of any other answer is not read at all. The Response
// has the status and headers and an empty body. When the sink says Stop the transfer ends there
// and the outcome is still the Response: the sink knows why it stopped.
Outcome stream(const Request& request, const StreamLimits& limits, const ChunkSink& sink);

}  // namespace harbrix::http
