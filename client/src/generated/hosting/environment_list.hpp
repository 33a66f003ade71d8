/*
 * Plain records for reading environments out of a JSON body: parse_hosting_environment_page_data
 * takes the text and gives either the whole page or an error through Result. Each struct is
 * followed by a Boost.Describe list of its members, which lets generic code walk them by name, so
 * a new field has to be added in both places.
 */
#pragma once
// One page of a company's environments and the records its rows hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/src/generated/hosting/error_records.hpp"
#include "client/src/generated/json/record.hpp"
#include "client/src/generated/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class EnvironmentMode : std::uint8_t { live, test };
// The words follow the enumerators' order, live as 0 and test as 1, and no other line here ties
// them together, so a new mode needs its word in the same place.
constexpr auto wire_words(EnvironmentMode) { return json::words("live", "test"); }

struct HostingClusterData {
    std::string baseDomain;
    std::string name;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(HostingClusterData, (), (baseDomain, name, uuid))

struct HostingBudgetData {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::int64_t storageLimitMib = 0;
    // Empty is distinct from 0, so test it before use; the other limits are plain numbers that
    // start at 0.
    std::optional<std::int64_t> toolsCpuLimitMillicores;
};
BOOST_DESCRIBE_STRUCT(HostingBudgetData, (), (cpuLimitMillicores, cpuRequestMillicores, memoryLimitMib,
                                              memoryRequestMib, storageLimitMib, toolsCpuLimitMillicores))

struct HostingEnvironmentSummaryData {
    HostingBudgetData budget;
    HostingClusterData cluster;
    std::optional<std::string> createdAt;
    std::int64_t desiredGeneration = 0;
    EnvironmentMode mode = EnvironmentMode::live;
    std::string name;
    std::string slug;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentSummaryData, (),
                      (budget, cluster, createdAt, desiredGeneration, mode, name, slug, uuid))

struct HostingEnvironmentPageData {
    std::vector<HostingEnvironmentSummaryData> items;
    PageMetaData meta;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentPageData, (), (items, meta))

Result<HostingEnvironmentPageData> parse_hosting_environment_page_data(std::string_view body);

}  // namespace harbrix::api
