#pragma once
// Inside the transport only: one request on a prepared libcurl handle, shared by the client's
// buffered sends and the streamed transfers.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <optional>

#include "http/http_client.hpp"
#include "http/stream.hpp"

namespace harbrix::http {
class BodySource;
}

namespace harbrix::http::detail {

struct TransferMode {
    // A buffered answer: its body limit, and how much of an error body to keep.
    std::size_t limit = 0;
    std::optional<std::size_t> error_keep;
    std::chrono::milliseconds timeout{0};
    // Connect, stall and total limits in place of `timeout`; with `sink`, the answer is
    // streamed to it rather than buffered.
    const StreamLimits* stream = nullptr;
    const ChunkSink* sink = nullptr;
    // A body read while it is sent, instead of the request's own.
    BodySource* upload = nullptr;
};

// The request must have passed the transport's refusals already. `multi` is the multi handle
// kept with `easy` for the transfers that watch the terminal too (made here when first needed;
// the caller cleans it up), so that they keep their connections for the next request as well.
// While a screen holds the terminal, a key typed that ends the screen gives the transfer up at
// once (platform::TypedKeysWatch): SendFailed, or ReadFailed once the head had come.
Outcome perform_transfer(CURL* easy, CURLM*& multi, const Request& request, const TransferMode& mode);

}  // namespace harbrix::http::detail
