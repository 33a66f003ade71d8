/*
 * Builds a JSON value, not text, from one cluster record that it leaves unchanged.
 */
#include "model/hosting/resource_report_clusters.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_cluster_data_json(const HostingClusterData& cluster) {
    return json::to_json_value(cluster);
}

}  // namespace harbrix::api
