#include "commands/storage/answer_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/strings.hpp"
#include "output/byte_sizes.hpp"
#include "output/money.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace storage_answer_text {
namespace {

std::string download_bucket_line(const api::HostingStorageDownloadBucketData& bucket, bool distinguishable) {
    return fmt::format("  {}  {}  {}  external {}, platform {}, {} included, {} block(s) above it, {} chargeable",
                       inline_value(bucket.bucketName), inline_value(bucket.bucketUuid),
                       describe_download_bucket_state(bucket), format_bytes_as_mib_or_gib(bucket.externalBytes),
                       render_platform_read_bytes(bucket.platformBytes, distinguishable),
                       format_bytes_as_mib_or_gib(bucket.includedBytes), bucket.chargeableBlocks,
                       format_bytes_as_mib_or_gib(bucket.chargeableBytes));
}

}  // namespace
}  // namespace storage_answer_text

std::string render_storage_download_ceiling(const std::optional<std::int64_t>& ceiling_cents,
                                            std::string_view currency) {
    if (!ceiling_cents) return "none set, so measured overage above the allowance is charged in full";
    const std::string amount = format_currency_amount_ungrouped(*ceiling_cents, currency);
    if (*ceiling_cents == 0) {
        return fmt::format("{} a month: no overage is allowed, so every chargeable block is absorbed", amount);
    }
    return fmt::format("{} a month, above which overage is absorbed rather than charged", amount);
}

std::string render_storage_ceiling(const api::HostingStorageCeilingData& ceiling) {
    std::vector<std::string> lines{
        fmt::format("  ceiling          {}", render_storage_download_ceiling(ceiling.ceilingCents, ceiling.currency)),
        fmt::format("  currency         {}", inline_value(ceiling.currency)),
    };
    if (ceiling.effectiveFrom)
        lines.push_back(fmt::format("  effective from   {}", inline_value(*ceiling.effectiveFrom)));
    lines.emplace_back("");
    lines.emplace_back("A ceiling is spent in bucket order, and the row recorded at the end of a month governs that month:");
    lines.emplace_back("changing it now cannot rewrite a month already closed.");
    return join_lines(lines);
}

std::string render_platform_read_bytes(std::int64_t bytes, bool distinguishable) {
    if (!distinguishable) return "not distinguishable from external reads on this deployment, so no zero is claimed";
    return format_bytes_as_mib_or_gib(bytes);
}

std::string describe_download_measurement(const api::HostingStorageDownloadsData& downloads) {
    if (!downloads.measured) {
        return "no: at least one bucket's month is not fully proved, so these are the figures measured so far";
    }
    if (downloads.priced) return "yes: every bucket's month is proved and priced";
    return "yes, though it is not priced yet, so the charge below is only what the measured bytes imply";
}

std::string describe_download_bucket_state(const api::HostingStorageDownloadBucketData& bucket) {
    if (bucket.state != "complete") return "incomplete: nothing chargeable is counted for it";
    if (bucket.sealedThrough) return fmt::format("complete, sealed through {}", *bucket.sealedThrough);
    return "complete";
}

std::string render_storage_downloads(const api::HostingStorageDownloadsData& downloads) {
    using namespace storage_answer_text;
    const std::string_view currency = downloads.currency;
    std::vector<std::string> lines{
        fmt::format("  period           {}, {} to {}", inline_value(downloads.localPeriod),
                    inline_value(downloads.windowFrom), inline_value(downloads.windowTo)),
        fmt::format("  measured         {}", describe_download_measurement(downloads)),
        fmt::format("  external         {}", format_bytes_as_mib_or_gib(downloads.externalBytes)),
        fmt::format("  platform         {}",
                    render_platform_read_bytes(downloads.platformBytes, downloads.platformReadsDistinguishable)),
        fmt::format("  included         {} a month, across {} bucket(s)",
                    format_bytes_as_mib_or_gib(downloads.includedBytes), downloads.buckets.size()),
        fmt::format("  chargeable       {} block(s) above the allowance, from {}", downloads.chargeableBlocks,
                    format_bytes_as_mib_or_gib(downloads.chargeableBytes)),
        fmt::format("  ceiling          {}", render_storage_download_ceiling(downloads.ceilingCents, currency)),
        fmt::format("  uncapped         {} for the measured bytes",
                    format_currency_amount_ungrouped(downloads.uncappedCents, currency)),
        fmt::format("  charged          {} after the ceiling",
                    format_currency_amount_ungrouped(downloads.chargedCents, currency)),
        fmt::format("  absorbed         {} carried by Hosting",
                    format_currency_amount_ungrouped(downloads.absorbedCents, currency)),
        "",
    };
    if (downloads.buckets.empty()) lines.emplace_back("No bucket was billable for storage in this month.");
    for (const api::HostingStorageDownloadBucketData& bucket : downloads.buckets) {
        lines.push_back(download_bucket_line(bucket, downloads.platformReadsDistinguishable));
    }
    return join_lines(lines);
}

std::string render_bucket_key_rotation(std::string_view bucket,
                                       const std::optional<api::HostingStorageRotationData>& rotation) {
    if (!rotation) return fmt::format("Bucket {} has no encryption-key rotation.", bucket);
    std::string phase(json::wire_word(rotation->phase));
    std::replace(phase.begin(), phase.end(), '_', ' ');
    const std::string total = rotation->totalObjects ? fmt::format(" of {}", *rotation->totalObjects) : "";
    const std::string retained =
        rotation->retainedVersions >= 1
            ? fmt::format(" {} retained object version(s) still need the previous key.", rotation->retainedVersions)
            : "";
    return fmt::format("Bucket {}: {}. Objects processed: {}{}.{}", bucket, phase, rotation->objectsRewritten, total,
                       retained);
}

}  // namespace harbrix
