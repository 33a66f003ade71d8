#pragma once
// A staged source upload: a ZIP archive of an application's source that the platform has
// normalised, measured and reviewed, waiting for a build to bind it. Times are the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/source_review.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Byte counts are read as sent. An empty `detectedRoot` is the archive's own root; no
// `expiresAt` means a build has bound the upload and no staging clock runs.
struct HostingSourceUploadData {
    std::string archiveSha256;
    std::int64_t compressedBytes = 0;
    std::string createdAt;
    std::string detectedRoot;
    std::int64_t expandedBytes = 0;
    std::optional<std::string> expiresAt;
    std::int64_t fileCount = 0;
    std::string originalFilename;
    HostingSourceUploadReviewData review;
    std::string status;  // the API's word, any text accepted
    std::string uuid;
    std::string workloadUuid;
    friend bool operator==(const HostingSourceUploadData&, const HostingSourceUploadData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSourceUploadData, (),
                      (archiveSha256, compressedBytes, createdAt, detectedRoot, expandedBytes,
                       expiresAt, fileCount, originalFilename, review, status, uuid, workloadUuid))

}  // namespace harbrix::api
