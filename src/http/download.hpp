#pragma once
// A download streamed into a new file: each chunk is written as it arrives and never held
// whole, the transfer bounded by a connect limit and a stall limit (not by a total time, which
// would fail every large file on a slow line) and, where the caller states one, by a size cap.
// The file is the caller's AtomicFile: the caller publishes it only after a complete body, and
// any failure leaves the temporary to be removed.
//
//   auto file = platform::AtomicFile::create_new(path, 0600);
//   auto got = http::download_to_file(request, limits, std::get<platform::AtomicFile>(file));
//   if (auto* failure = std::get_if<http::DownloadFailure>(&got)) ...;

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "http/http_client.hpp"
#include "http/stream.hpp"
#include "platform/atomic_file.hpp"

namespace harbrix::http {

struct DownloadLimits {
    StreamLimits stream;
    // A body past this many bytes ends the download as TooLarge; none when absent.
    std::optional<std::uint64_t> max_bytes;
    // The one success status accepted, when a route promises one: another 2xx answer ends as
    // Status too, whatever of its body was written. Any 2xx when absent.
    std::optional<std::uint16_t> only_status;
};

enum class DownloadError {
    Refused,          // the request could not be sent safely; nothing was sent
    NoAnswer,         // no answer head came back (no connection, or a stall before it)
    Status,           // the answer's status is outside 2xx (or not the only one accepted)
    EndedEarly,       // the body broke off, or stalled, before its end
    WriteFailed,      // the file refused a chunk
    TooLarge,         // the body passed the stated cap
    CounterOverflow,  // the byte count would pass 2^64 - 1
};

struct DownloadFailure {
    DownloadError kind = DownloadError::NoAnswer;
    // The answer's status and headers for Status; for the other kinds its head, if it came.
    std::optional<Response> answer;
    // The transport's or the file system's own words; callers that must not show them drop it.
    std::string detail;
    // For WriteFailed, what the file could not do, for a caller that words it itself.
    std::optional<platform::SaveFailure> file_failure;
};

// The number of bytes written, or why the download failed.
using DownloadOutcome = std::variant<std::uint64_t, DownloadFailure>;

// The first bytes of the body, kept as they pass: a signature is checked from them, since the
// file they went to may be one that cannot be read back (a FIFO, a device).
struct BodyStart {
    std::size_t wanted = 0;
    std::string bytes;
};

DownloadOutcome download_to_file(const Request& request, const DownloadLimits& limits, platform::AtomicFile& file,
                                 BodyStart* start = nullptr);

}  // namespace harbrix::http
