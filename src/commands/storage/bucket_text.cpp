#include "commands/storage/bucket_text.hpp"

#include <fmt/format.h>

#include <vector>

#include "commands/common/kind_answer.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_bucket_usage(const api::HostingStorageObservationData& usage) {
    if (!usage.observedBytes || !usage.observedAt) return "not measured yet";
    const std::string count =
        usage.observedObjectCount ? fmt::format("{}", *usage.observedObjectCount) : "an unknown number";
    return fmt::format("{} in {} object(s), read {}{}", format_bytes_as_mib_or_gib(*usage.observedBytes), count,
                       inline_value(*usage.observedAt), usage.stale ? " (stale)" : "");
}

std::string render_storage_bucket_connection(const api::HostingStorageBucketData& bucket) {
    std::vector<std::string> lines{fmt::format("  name             {}", inline_value(bucket.name))};
    if (const auto& connection = bucket.connection) {
        lines.push_back(fmt::format("  bucket           {}", inline_value(connection->bucket)));
        lines.push_back(fmt::format("  endpoint         {}", inline_value(connection->endpoint)));
        lines.push_back(fmt::format("  region           {}", inline_value(connection->region)));
        lines.push_back(fmt::format("  addressing       {}",
                                    connection->pathStyle ? "path-style" : "virtual-hosted-style"));
    } else {
        lines.push_back(fmt::format("  bucket           {}", inline_value(bucket.bucket)));
        lines.emplace_back(
            "  connection       none: this bucket has no native S3 endpoint; reach it through its crypt mount");
    }
    lines.push_back(fmt::format("  capacity         {}", format_bytes_as_mib_or_gib(bucket.capacityBytes)));
    lines.push_back(
        fmt::format("  included download {} a month", format_bytes_as_mib_or_gib(bucket.includedDownloadBytes)));
    lines.push_back(fmt::format("  hard quota       {}",
                                bucket.hardQuotaEnforced ? "enforced by the gateway" : "not enforced"));
    lines.push_back(
        fmt::format("  access key       {}", inline_value(bucket.accessKeyHint.value_or("none issued yet"))));
    lines.push_back(fmt::format("  usage            {}", render_bucket_usage(bucket.usage)));
    lines.push_back(bucket.statusMessage.empty()
                        ? fmt::format("  status           {}", inline_value(bucket.status))
                        : fmt::format("  status           {} ({})", inline_value(bucket.status),
                                      inline_value(bucket.statusMessage)));
    if (bucket.retiredAt) lines.push_back(fmt::format("  retired          {}", inline_value(*bucket.retiredAt)));
    if (bucket.bindings.empty()) {
        lines.emplace_back("  bindings         no environment reaches this bucket");
    }
    for (const api::HostingStorageBindingData& binding : bucket.bindings) {
        lines.push_back(fmt::format("  bindings         {}  {}", binding.environmentUuid,
                                    binding.path ? fmt::format("mounted at {}", *binding.path)
                                                 : std::string("natively through the S3 endpoint")));
    }
    return join_lines(lines);
}

std::string render_bucket_maximum_bytes(const std::optional<std::int64_t>& bytes) {
    if (!bytes) return "no maximum";
    return fmt::format("{} ({} bytes)", format_bytes_as_mib_or_gib(*bytes), *bytes);
}

std::string render_bucket_maximum(const api::HostingStorageBucketData& bucket) {
    const api::HostingStorageNativeMaximumData& maximum = bucket.nativeMaximum;
    return join_lines({
        fmt::format("  bucket           {} ({})", inline_value(bucket.name), inline_value(bucket.uuid)),
        fmt::format("  desired          {}", render_bucket_maximum_bytes(maximum.desiredBytes)),
        fmt::format("  applied          {}", render_bucket_maximum_bytes(maximum.appliedBytes)),
        fmt::format("  state            {}", inline_value(maximum.state)),
        fmt::format("  reason           {}", inline_value(maximum.reason.value_or("none"))),
        "",
        "A maximum limits growth and buys no capacity: raising it with --bytes or removing it with --remove is "
        "what restores growth, and neither changes a price.",
    });
}

Json bucket_answer_json(const api::HostingStorageBucketData& bucket) {
    return make_kind_answer("bucket", "bucket", json::to_json_value(bucket));
}

Status print_storage_bucket_write_outcome(platform::Context& context, OutputMode mode,
                                          const WriteOutcome<api::HostingStorageBucketData>& outcome) {
    return print_write_outcome(context, mode, outcome, bucket_answer_json, render_storage_bucket_connection);
}

}  // namespace harbrix
