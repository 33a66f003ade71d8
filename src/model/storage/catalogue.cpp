/*
 * Turns the storage catalogue, a default choice and a class observation into JSON through one
 * generic record writer, driven by the member list described beside each record.
 */
#include "model/storage/catalogue.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_storage_catalogue_data_json(const HostingStorageCatalogueData& catalogue) {
    return json::to_json_value(catalogue);
}

json::Json write_hosting_storage_default_data_json(const HostingStorageDefaultData& storage_default) {
    return json::to_json_value(storage_default);
}

json::Json write_hosting_storage_class_observation_data_json(const HostingStorageClassObservationData& observation) {
    return json::to_json_value(observation);
}

}  // namespace harbrix::api
