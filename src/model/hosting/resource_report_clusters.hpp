#pragma once
// The clusters an operator may ask a resource report of.

#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/hosting/environment_standing.hpp"

namespace harbrix::api {

struct HostingResourceReportClustersData {
    std::vector<HostingClusterData> clusters;
    friend bool operator==(const HostingResourceReportClustersData&,
                           const HostingResourceReportClustersData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceReportClustersData, (), (clusters))

}  // namespace harbrix::api
