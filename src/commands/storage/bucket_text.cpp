/*
 * Turns a bucket record into the lines and the JSON that the storage commands print. The renderers
 * only read the record and return a value; the last function is the one that prints, by pairing
 * the JSON and the connection text for a write's outcome. Reads and writes share these two forms,
 * so a change to either shows up in both.
 */
#include "commands/storage/bucket_text.hpp"

#include <fmt/format.h>

#include <vector>

#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"

namespace harbrix {

// A reading needs both its size and its time to count as one. The tests are for presence, so an
// observed size of 0 bytes is still a measurement and is shown. The object count may be missing on
// its own, and then words take its place. A stale reading of 3 objects ends in "in 3 object(s),
// read {when} (stale)".
Text render_bucket_usage(const api::HostingStorageObservationData& usage) {
    if (!usage.observedBytes || !usage.observedAt) return "not measured yet";
    const Text count =
        usage.observedObjectCount ? text::format("{}", *usage.observedObjectCount) : Text("an unknown number");
    return text::format("{} in {} object(s), read {}{}", format_bytes_as_mib_or_gib(*usage.observedBytes), count,
                        *usage.observedAt, usage.stale ? Text(" (stale)") : Text());
}

Text render_storage_bucket_connection(const api::HostingStorageBucketData& bucket) {
    std::vector<Text> lines{text::format("  name             {}", bucket.name)};
    // With a connection, the bucket name comes from the connection itself, as that is what an S3
    // client has to be given. Without one, the record's own name is shown and a sentence replaces
    // the endpoint, region and addressing lines.
    if (const auto& connection = bucket.connection) {
        lines.push_back(text::format("  bucket           {}", connection->bucket));
        lines.push_back(text::format("  endpoint         {}", connection->endpoint));
        lines.push_back(text::format("  region           {}", connection->region));
        lines.push_back(
            text::format("  addressing       {}", connection->pathStyle ? "path-style" : "virtual-hosted-style"));
    } else {
        lines.push_back(text::format("  bucket           {}", bucket.bucket));
        lines.push_back(
            Text("  connection       none: this bucket has no native S3 endpoint; reach it through "
                 "its crypt mount"));
    }
    lines.push_back(text::format("  capacity         {}", format_bytes_as_mib_or_gib(bucket.capacityBytes)));
    lines.push_back(
        text::format("  included download {} a month", format_bytes_as_mib_or_gib(bucket.includedDownloadBytes)));
    lines.push_back(
        text::format("  hard quota       {}", bucket.hardQuotaEnforced ? "enforced by the gateway" : "not enforced"));
    lines.push_back(text::format("  access key       {}", bucket.accessKeyHint.value_or("none issued yet")));
    lines.push_back(text::format("  usage            {}", render_bucket_usage(bucket.usage)));
    // An empty message is left out altogether, since the other form would end in an empty pair of
    // brackets.
    lines.push_back(bucket.statusMessage.empty()
                        ? text::format("  status           {}", bucket.status)
                        : text::format("  status           {} ({})", bucket.status, bucket.statusMessage));
    if (bucket.retiredAt) lines.push_back(text::format("  retired          {}", *bucket.retiredAt));
    // Says so outright, because the loop below adds nothing for an empty list and the missing line
    // would look like an omission.
    if (bucket.bindings.empty()) {
        lines.push_back(Text("  bindings         no environment reaches this bucket"));
    }
    for (const api::HostingStorageBindingData& binding : bucket.bindings) {
        // The same two phrases are written out in the bind command's answer, so reword both
        // together.
        lines.push_back(text::format(
            "  bindings         {}  {}", binding.environmentUuid,
            binding.path ? text::format("mounted at {}", *binding.path) : Text("natively through the S3 endpoint")));
    }
    return text::join(lines, "\n");
}

// No value and zero differ: an absent maximum reads "no maximum", while 0 is a real limit and ends
// in "(0 bytes)". The exact count stands next to the scaled size so that no digits are lost to
// scaling.
Text render_bucket_maximum_bytes(const std::optional<std::int64_t>& bytes) {
    if (!bytes) return "no maximum";
    return text::format("{} ({} bytes)", format_bytes_as_mib_or_gib(*bytes), *bytes);
}

// Desired and applied are separate values and may differ, so neither is derived from the other;
// the state and reason are there to explain a gap. An applied value that is absent also reads "no
// maximum".
Text render_bucket_maximum(const api::HostingStorageBucketData& bucket) {
    const api::HostingStorageNativeMaximumData& maximum = bucket.nativeMaximum;
    return text::join(
        std::vector<Text>{
            text::format("  bucket           {} ({})", bucket.name, bucket.uuid),
            text::format("  desired          {}", render_bucket_maximum_bytes(maximum.desiredBytes)),
            text::format("  applied          {}", render_bucket_maximum_bytes(maximum.appliedBytes)),
            text::format("  state            {}", maximum.state),
            text::format("  reason           {}", maximum.reason.value_or("none")),
            Text(""),
            Text("A maximum limits growth and buys no capacity: raising it with --bytes or "
                 "removing it with --remove is "
                 "what restores growth, and neither changes a price."),
        },
        "\n");
}

// The one place that wraps a bucket, used by the show command and by bucket writes, so scripts can
// read both answers alike.
Json bucket_answer_json(const api::HostingStorageBucketData& bucket) {
    return make_kind_answer("bucket", "bucket", json::to_json_value(bucket));
}

Status print_storage_bucket_write_outcome(platform::Context& context, OutputMode mode,
                                          const WriteOutcome<api::HostingStorageBucketData>& outcome) {
    return print_write_outcome(context, mode, outcome, bucket_answer_json, render_storage_bucket_connection);
}

}  // namespace harbrix
