#include "model/storage/buckets.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingStorageBucketData> parse_hosting_storage_bucket_data(std::string_view body) {
    return json::parse_json_body<HostingStorageBucketData>(body);
}

Result<HostingStorageCeilingData> parse_hosting_storage_ceiling_data(std::string_view body) {
    return json::parse_json_body<HostingStorageCeilingData>(body);
}

}  // namespace harbrix::api
