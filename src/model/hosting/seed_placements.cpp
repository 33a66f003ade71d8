/*
 * Converts JSON values already in memory into typed placement requests, handing any failure back
 * in the Result.
 */
#include "model/hosting/seed_placements.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreHostingSeedPlacementRequest> convert_value_to_store_hosting_seed_placement_request(
    const json::Json& value) {
    return json::convert_json_value<StoreHostingSeedPlacementRequest>(value);
}

Result<BuildHostingSeedPlacementRequest> convert_value_to_build_hosting_seed_placement_request(
    const json::Json& value) {
    return json::convert_json_value<BuildHostingSeedPlacementRequest>(value);
}

// Takes a bare word, not an object, so a mode can be checked before a store request is built
// around it.
Result<SeedPreparationMode> convert_value_to_seed_preparation_mode(const json::Json& value) {
    return json::convert_json_value<SeedPreparationMode>(value);
}

}  // namespace harbrix::api
