#pragma once
// The storage answers that are not a bucket: the company's download overage ceiling, a month of
// download accounting, and a bucket's encryption-key rotation. Each text is a pure function of
// the record, without a final line feed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/storage/adoption.hpp"
#include "model/storage/buckets.hpp"
#include "model/storage/downloads.hpp"
#include "output/text.hpp"

namespace harbrix {

// The ceiling in one phrase: none set, zero (nothing above the allowance is charged), or an
// amount above which overage is absorbed.
Text render_storage_download_ceiling(const std::optional<std::int64_t>& ceiling_cents, std::string_view currency);

// The ceiling, its currency and start, and how a ceiling governs a month.
Text render_storage_ceiling(const api::HostingStorageCeilingData& ceiling);

// Bytes the platform read itself, or why no such figure is claimed where platform reads cannot
// be told apart from external ones.
std::string render_platform_read_bytes(std::int64_t bytes, bool distinguishable);

// Whether the month is fully measured and priced.
std::string describe_download_measurement(const api::HostingStorageDownloadsData& downloads);

// "complete[, sealed through {}]" for the state "complete" exactly; every other state counts
// nothing chargeable.
Text describe_download_bucket_state(const api::HostingStorageDownloadBucketData& bucket);

// The month's figures, one labelled line each, an empty line, then one line per bucket.
Text render_storage_downloads(const api::HostingStorageDownloadsData& downloads);

// One line: the phase, the objects processed and the retained versions that still need the
// previous key; or that the bucket never had a rotation.
Text render_bucket_key_rotation(std::string_view bucket,
                                const std::optional<api::HostingStorageRotationData>& rotation);

}  // namespace harbrix
