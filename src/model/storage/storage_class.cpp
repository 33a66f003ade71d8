#include "model/storage/storage_class.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingStorageClassData> parse_hosting_storage_class_data(std::string_view body) {
    return json::parse_json_body<HostingStorageClassData>(body);
}

json::Json write_hosting_storage_class_data_json(const HostingStorageClassData& storage_class) {
    return json::to_json_value(storage_class);
}

}  // namespace harbrix::api
