/*
 * Builds an export request or a seed scope from an already parsed JSON value, the target type
 * alone selecting the conversion.
 */
#include "model/databases/exports.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<HostingExportRequest> convert_value_to_hosting_export_request(const json::Json& value) {
    return json::convert_json_value<HostingExportRequest>(value);
}

Result<SeedScope> convert_value_to_seed_scope(const json::Json& value) {
    return json::convert_json_value<SeedScope>(value);
}

}  // namespace harbrix::api
