#include "model/storage/buckets.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingStorageBucketData> parse_hosting_storage_bucket_data(std::string_view body) {
    return json::parse_json_body<HostingStorageBucketData>(body);
}

Result<HostingStorageCeilingData> parse_hosting_storage_ceiling_data(std::string_view body) {
    return json::parse_json_body<HostingStorageCeilingData>(body);
}

json::Json write_hosting_storage_bucket_data_json(const HostingStorageBucketData& bucket) {
    return json::to_json_value(bucket);
}

json::Json write_bucket_binding_json(const HostingStorageBindingData& binding) {
    return json::to_json_value(binding);
}

}  // namespace harbrix::api
