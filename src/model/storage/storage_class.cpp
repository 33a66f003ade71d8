/*
 * Writes a registered storage class as JSON from its described members.
 */
#include "model/storage/storage_class.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_storage_class_data_json(const HostingStorageClassData& storage_class) {
    return json::to_json_value(storage_class);
}

}  // namespace harbrix::api
