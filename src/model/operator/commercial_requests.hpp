#pragma once
// The bodies of the operator's commercial requests, built from command-line values: a
// company's purchased NVMe holding and a discount code's preview. An absent option leaves its
// member out of the body; neither ever sends null.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// The new total of whole blocks; from when they are usable, in UTC, only when the operator says.
struct StorePlatformCompanyNvmeBlocksRequest {
    std::int64_t blocks = 0;
    std::optional<json::DateTime> usableFrom;
    friend bool operator==(const StorePlatformCompanyNvmeBlocksRequest&,
                           const StorePlatformCompanyNvmeBlocksRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePlatformCompanyNvmeBlocksRequest, (), (blocks, usableFrom))

struct PreviewPlatformDiscountRequest {
    std::string code;
    std::optional<std::string> packageKey;
    friend bool operator==(const PreviewPlatformDiscountRequest&,
                           const PreviewPlatformDiscountRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewPlatformDiscountRequest, (), (code, packageKey))

}  // namespace harbrix::api
