#pragma once
// How one bucket is shown: its usage line, its text, its JSON answer and the outcome of a write
// that answers with it.

#include <string>

#include "core/result.hpp"
#include "model/storage/buckets.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "not measured yet", or "{size} in {count} object(s), read {when}[ (stale)]".
std::string render_bucket_usage(const api::HostingStorageObservationData& usage);

// What to configure and what the bucket holds, one labelled line each; no final line feed.
std::string render_storage_bucket_connection(const api::HostingStorageBucketData& bucket);

// {"kind": "bucket", "bucket": the bucket with every member}
Json bucket_answer_json(const api::HostingStorageBucketData& bucket);

// A bucket write: the dry run, or the description and the bucket the API answered.
Status print_storage_bucket_write_outcome(platform::Context& context, OutputMode mode,
                                          const WriteOutcome<api::HostingStorageBucketData>& outcome);

}  // namespace harbrix
