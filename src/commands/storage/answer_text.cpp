/*
 * Renders the answers about storage downloads, their monthly ceiling and a bucket's key rotation.
 * The downloads report is built from the smaller functions here, so its ceiling line reads the
 * same as the one in the ceiling answer. Nothing is calculated from the amounts: bytes, blocks and
 * cents are formatted as received. Much of the code chooses wording that keeps an absent, unproved
 * or unmeasured figure from being read as zero.
 */
#include "commands/storage/answer_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "output/byte_sizes.hpp"
#include "output/money.hpp"

namespace harbrix {
namespace storage_answer_text {
namespace {

// `distinguishable` belongs to the whole downloads answer, not to the bucket, so the caller passes
// it in and the rows and the summary agree on whether platform reads can be shown.
Text download_bucket_line(const api::HostingStorageDownloadBucketData& bucket, bool distinguishable) {
    return text::format("  {}  {}  {}  external {}, platform {}, {} included, {} block(s) above it, {} chargeable",
                        bucket.bucketName, bucket.bucketUuid, describe_download_bucket_state(bucket),
                        format_bytes_as_mib_or_gib(bucket.externalBytes),
                        render_platform_read_bytes(bucket.platformBytes, distinguishable),
                        format_bytes_as_mib_or_gib(bucket.includedBytes), bucket.chargeableBlocks,
                        format_bytes_as_mib_or_gib(bucket.chargeableBytes));
}

}  // namespace
}  // namespace storage_answer_text

Text render_storage_download_ceiling(const std::optional<std::int64_t>& ceiling_cents, std::string_view currency) {
    // No ceiling and a ceiling of zero are opposites. Without one, all measured overage is
    // charged; with zero, none is. This test must also come before the dereference below.
    if (!ceiling_cents) return "none set, so measured overage above the allowance is charged in full";
    const std::string amount = format_currency_amount_ungrouped(*ceiling_cents, currency);
    // Zero gets its own sentence, since "above which overage is absorbed" would hide that nothing
    // at all is charged. A ceiling of 1500 cents takes the general sentence below.
    if (*ceiling_cents == 0) {
        return text::format("{} a month: no overage is allowed, so every chargeable block is absorbed", amount);
    }
    return text::format("{} a month, above which overage is absorbed rather than charged", amount);
}

Text render_storage_ceiling(const api::HostingStorageCeilingData& ceiling) {
    std::vector<Text> lines{
        text::format("  ceiling          {}", render_storage_download_ceiling(ceiling.ceilingCents, ceiling.currency)),
        text::format("  currency         {}", ceiling.currency),
    };
    // Left out entirely when absent, unlike the ceiling, which has words for not being set.
    if (ceiling.effectiveFrom) lines.push_back(text::format("  effective from   {}", *ceiling.effectiveFrom));
    // An empty entry becomes a blank line once joined, which separates the labelled values from
    // the explanation.
    lines.push_back(Text(""));
    lines.push_back(
        Text("A ceiling is spent in bucket order, and the row recorded at the end of a month "
             "governs that month:"));
    lines.push_back(Text("changing it now cannot rewrite a month already closed."));
    return text::join(lines, "\n");
}

std::string render_platform_read_bytes(std::int64_t bytes, bool distinguishable) {
    // The byte count is ignored in this case, even when it is not zero, because a number here
    // would claim a measurement that the deployment cannot make.
    if (!distinguishable) return "not distinguishable from external reads on this deployment, so no zero is claimed";
    return format_bytes_as_mib_or_gib(bytes);
}

std::string describe_download_measurement(const api::HostingStorageDownloadsData& downloads) {
    // Tested before `priced`, so a month that is not fully measured is reported as such whatever
    // the pricing flag says.
    if (!downloads.measured) {
        return "no: at least one bucket's month is not fully proved, so these are the figures measured so far";
    }
    if (downloads.priced) return "yes: every bucket's month is proved and priced";
    return "yes, though it is not priced yet, so the charge below is only what the measured bytes imply";
}

Text describe_download_bucket_state(const api::HostingStorageDownloadBucketData& bucket) {
    // Any state other than the exact word "complete" counts as incomplete, including one this code
    // does not know. A sealed date is then not shown, even if the answer has one.
    if (bucket.state != "complete") return "incomplete: nothing chargeable is counted for it";
    if (bucket.sealedThrough) return text::format("complete, sealed through {}", *bucket.sealedThrough);
    return "complete";
}

// Puts the month's totals first and then one row per bucket. The uncapped, charged and absorbed
// amounts come straight from the answer and are not checked against each other.
Text render_storage_downloads(const api::HostingStorageDownloadsData& downloads) {
    using namespace storage_answer_text;
    // A view into `downloads`, which outlives it, so the amounts below share one currency without
    // copying the string.
    const std::string_view currency = downloads.currency;
    std::vector<Text> lines{
        text::format("  period           {}, {} to {}", downloads.localPeriod, downloads.windowFrom,
                     downloads.windowTo),
        text::format("  measured         {}", describe_download_measurement(downloads)),
        text::format("  external         {}", format_bytes_as_mib_or_gib(downloads.externalBytes)),
        text::format("  platform         {}",
                     render_platform_read_bytes(downloads.platformBytes, downloads.platformReadsDistinguishable)),
        text::format("  included         {} a month, across {} bucket(s)",
                     format_bytes_as_mib_or_gib(downloads.includedBytes), downloads.buckets.size()),
        text::format("  chargeable       {} block(s) above the allowance, from {}", downloads.chargeableBlocks,
                     format_bytes_as_mib_or_gib(downloads.chargeableBytes)),
        text::format("  ceiling          {}", render_storage_download_ceiling(downloads.ceilingCents, currency)),
        text::format("  uncapped         {} for the measured bytes",
                     format_currency_amount_ungrouped(downloads.uncappedCents, currency)),
        text::format("  charged          {} after the ceiling",
                     format_currency_amount_ungrouped(downloads.chargedCents, currency)),
        text::format("  absorbed         {} carried by Hosting",
                     format_currency_amount_ungrouped(downloads.absorbedCents, currency)),
        "",
    };
    // Without this line an empty month would end after the blank separator and look cut short.
    if (downloads.buckets.empty()) lines.push_back(Text("No bucket was billable for storage in this month."));
    for (const api::HostingStorageDownloadBucketData& bucket : downloads.buckets) {
        lines.push_back(download_bucket_line(bucket, downloads.platformReadsDistinguishable));
    }
    return text::join(lines, "\n");
}

Text render_bucket_key_rotation(std::string_view bucket,
                                const std::optional<api::HostingStorageRotationData>& rotation) {
    // Having no rotation is an ordinary answer and not a failure, so it gets a sentence of its
    // own.
    if (!rotation) return text::format("Bucket {} has no encryption-key rotation.", bucket);
    // Copied into a string of its own because the underscores are replaced in place: a wire word
    // such as "a_b" prints as "a b".
    std::string phase(json::wire_word(rotation->phase));
    std::replace(phase.begin(), phase.end(), '_', ' ');
    // Each optional fragment carries its own leading space, so the final format needs none. With
    // 40 of 100 objects and 2 retained versions the line ends "Objects processed: 40 of 100. 2
    // retained object version(s) still need the previous key." With neither it ends "Objects
    // processed: 40."
    const Text total = rotation->totalObjects ? text::format(" of {}", *rotation->totalObjects) : Text();
    const Text retained =
        rotation->retainedVersions >= 1
            ? text::format(" {} retained object version(s) still need the previous key.", rotation->retainedVersions)
            : Text();
    return text::format("Bucket {}: {}. Objects processed: {}{}.{}", bucket, phase, rotation->objectsRewritten, total,
                        retained);
}

}  // namespace harbrix
