#pragma once
// How one bucket is shown: its usage line, its text, its JSON answer and the outcome of a write
// that answers with it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/storage/buckets.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "not measured yet", or "{size} in {count} object(s), read {when}[ (stale)]".
Text render_bucket_usage(const api::HostingStorageObservationData& usage);

// What to configure and what the bucket holds, one labelled line each; no final line feed.
Text render_storage_bucket_connection(const api::HostingStorageBucketData& bucket);

// "no maximum", or "{size} ({bytes} bytes)".
Text render_bucket_maximum_bytes(const std::optional<std::int64_t>& bytes);

// The seven lines of a bucket's stored-byte maximum: what was asked, what applies, and why.
Text render_bucket_maximum(const api::HostingStorageBucketData& bucket);

// {"kind": "bucket", "bucket": the bucket with every member}
Json bucket_answer_json(const api::HostingStorageBucketData& bucket);

// A bucket write: the dry run, or the description and the bucket the API answered.
Status print_storage_bucket_write_outcome(platform::Context& context, OutputMode mode,
                                          const WriteOutcome<api::HostingStorageBucketData>& outcome);

// A gated write whose answer is the bucket, printed as a bucket write.
template <class Send>
Status run_bucket_write(platform::Context& context, const GlobalOptions& globals, Text description,
                        Send&& send) {
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<api::HostingStorageBucketData>& outcome) {
                               return print_storage_bucket_write_outcome(context, output_mode(globals.json), outcome);
                           });
}

}  // namespace harbrix
