/*
 * Turns the records of bucket adoption and key rotation into JSON values, each through one call to
 * `json::to_json_value` that leaves the record unchanged. No member is named here, so a field is
 * added in the record and its description, not in these functions.
 */
#include "model/storage/adoption.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_bucket_key_rotation_json(const HostingStorageRotationData& rotation) {
    return json::to_json_value(rotation);
}

json::Json write_hosting_storage_adoption_data_json(const HostingStorageAdoptionData& adoption) {
    return json::to_json_value(adoption);
}

json::Json write_hosting_storage_adoption_restore_data_json(const HostingStorageAdoptionRestoreData& restore) {
    return json::to_json_value(restore);
}

json::Json write_hosting_storage_adoption_disposal_data_json(const HostingStorageAdoptionDisposalData& disposal) {
    return json::to_json_value(disposal);
}

// Converts a single page; asking for the next one with `nextMarker` is left to the caller.
json::Json write_hosting_storage_adoption_page_data_json(const HostingStorageAdoptionPageData& page) {
    return json::to_json_value(page);
}

json::Json write_hosting_storage_adoption_recovery_data_json(const HostingStorageAdoptionRecoveryData& recovery) {
    return json::to_json_value(recovery);
}

json::Json write_hosting_storage_adoption_retained_data_json(const HostingStorageAdoptionRetainedData& retained) {
    return json::to_json_value(retained);
}

}  // namespace harbrix::api
