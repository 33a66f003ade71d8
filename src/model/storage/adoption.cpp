#include "model/storage/adoption.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingStorageAdoptionData> parse_hosting_storage_adoption_data(std::string_view body) {
    return json::parse_json_body<HostingStorageAdoptionData>(body);
}

Result<HostingStorageAdoptionPageData> parse_hosting_storage_adoption_page_data(std::string_view body) {
    return json::parse_json_body<HostingStorageAdoptionPageData>(body);
}

json::Json write_bucket_key_rotation_json(const HostingStorageRotationData& rotation) {
    return json::to_json_value(rotation);
}

}  // namespace harbrix::api
