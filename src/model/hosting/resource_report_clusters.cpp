#include "model/hosting/resource_report_clusters.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingResourceReportClustersData> parse_hosting_resource_report_clusters_data(std::string_view body) {
    return json::parse_json_body<HostingResourceReportClustersData>(body);
}

json::Json write_hosting_cluster_data_json(const HostingClusterData& cluster) {
    return json::to_json_value(cluster);
}

}  // namespace harbrix::api
