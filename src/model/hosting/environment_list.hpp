/*
 * Value records for listing environments: a page pairs its rows with the shared paging record, and
 * a row carries a short form of an environment, without its workloads, databases or volumes.
 * Equality covers rows, their order and the paging record.
 */
#pragma once
// One page of a company's environments and the records its rows hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/environment_standing.hpp"
#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingEnvironmentSummaryData {
    HostingBudgetData budget;
    HostingClusterData cluster;
    std::optional<std::string> createdAt;
    std::int64_t desiredGeneration = 0;
    // Starts as live, so code that builds a summary by hand must set the mode for an environment
    // of another kind.
    EnvironmentMode mode = EnvironmentMode::live;
    std::string name;
    std::string slug;
    std::string uuid;
    friend bool operator==(const HostingEnvironmentSummaryData&,
                           const HostingEnvironmentSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentSummaryData, (),
                      (budget, cluster, createdAt, desiredGeneration, mode, name, slug, uuid))

struct HostingEnvironmentPageData {
    std::vector<HostingEnvironmentSummaryData> items;
    PageMetaData meta;
    friend bool operator==(const HostingEnvironmentPageData&, const HostingEnvironmentPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentPageData, (), (items, meta))

}  // namespace harbrix::api
