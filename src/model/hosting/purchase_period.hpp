#pragma once
// The spans in which an environment held a bought set of resources under a billing entitlement,
// and one cursor-paged list of them. Instants and identifiers hold the API's text unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// CPU in millicores, memory and storage in MiB. `endedAt` and `heldTo` are empty while the
// period runs and its resources are held. The members stand in the byte order of their names,
// so `endReason` comes before `endedAt`.
struct HostingPurchasePeriodData {
    std::string companySlug;
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::optional<std::string> endReason;
    std::optional<std::string> endedAt;
    std::string entitlementKind;
    std::optional<std::string> environmentSlug;
    std::string environmentUuid;
    std::string heldFrom;
    std::optional<std::string> heldTo;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::optional<std::string> packageKey;
    std::string startedAt;
    std::int64_t storageLimitMib = 0;
    std::string updatedAt;
    std::string uuid;
    friend bool operator==(const HostingPurchasePeriodData&, const HostingPurchasePeriodData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPurchasePeriodData, (),
                      (companySlug, cpuLimitMillicores, cpuRequestMillicores, endReason, endedAt,
                       entitlementKind, environmentSlug, environmentUuid, heldFrom, heldTo,
                       memoryLimitMib, memoryRequestMib, packageKey, startedAt, storageLimitMib,
                       updatedAt, uuid))

// Paged by cursor: `nextCursor` asks for the next page and is empty on the last one.
struct HostingPurchasePeriodPageData {
    std::optional<std::string> nextCursor;
    std::vector<HostingPurchasePeriodData> periods;
    std::string schemaVersion;
    friend bool operator==(const HostingPurchasePeriodPageData&,
                           const HostingPurchasePeriodPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPurchasePeriodPageData, (), (nextCursor, periods, schemaVersion))

}  // namespace harbrix::api
