#include "model/storage/storage_class.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingStorageClassData> parse_hosting_storage_class_data(std::string_view body) {
    return json::parse_json_body<HostingStorageClassData>(body);
}

}  // namespace harbrix::api
