/*
 * Streams one answer's body into the caller's file and turns the result into a byte count or one
 * kind of failure. The sink can only stop the transfer, so it leaves its reason in sink_failure,
 * read once stream() has returned.
 */
#include "http/download.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace harbrix::http {

DownloadOutcome download_to_file(const Request& request, const DownloadLimits& limits, platform::AtomicFile& file,
                                 BodyStart* start) {
    std::uint64_t written = 0;
    std::optional<DownloadFailure> sink_failure;
    const ChunkSink sink = [&](std::string_view chunk) {
        // Subtracting keeps this test from wrapping, and passing it keeps the sum in the cap check
        // from wrapping too.
        if (written > std::numeric_limits<std::uint64_t>::max() - chunk.size()) {
            sink_failure = DownloadFailure{DownloadError::CounterOverflow, std::nullopt, {}};
            return Chunk::Stop;
        }
        // Tested before the write, so a chunk is refused whole: with a cap of 10 and 8 bytes
        // written, a chunk of 3 leaves 8.
        if (limits.max_bytes && written + chunk.size() > *limits.max_bytes) {
            sink_failure = DownloadFailure{DownloadError::TooLarge, std::nullopt,
                                           "the body is larger than " + std::to_string(*limits.max_bytes) + " bytes"};
            return Chunk::Stop;
        }
        if (start != nullptr && start->bytes.size() < start->wanted) {
            start->bytes.append(chunk.substr(0, std::min(chunk.size(), start->wanted - start->bytes.size())));
        }
        if (auto problem = file.write(chunk)) {
            sink_failure = DownloadFailure{DownloadError::WriteFailed, std::nullopt, problem->text(), std::move(*problem)};
            return Chunk::Stop;
        }
        written += chunk.size();
        return Chunk::Continue;
    };
    Outcome outcome = stream(request, limits.stream, sink);
    if (auto* error = std::get_if<Error>(&outcome)) {
        // A refusal has no started answer either, so it is told apart before NoAnswer.
        if (error->kind == ErrorKind::Refused) return DownloadFailure{DownloadError::Refused, std::nullopt, error->message};
        if (!error->answer_started) return DownloadFailure{DownloadError::NoAnswer, std::nullopt, error->message};
        return DownloadFailure{DownloadError::EndedEarly, std::nullopt, error->message};
    }
    auto& response = std::get<Response>(outcome);
    if (response.status < 200 || response.status > 299 ||
        (limits.only_status && response.status != *limits.only_status)) {
        return DownloadFailure{DownloadError::Status, std::move(response), {}};
    }
    // A stop by the sink comes back as a Response, so without this check a partial body would
    // count as complete.
    if (sink_failure) {
        sink_failure->answer = std::move(response);
        return std::move(*sink_failure);
    }
    return written;
}

}  // namespace harbrix::http
