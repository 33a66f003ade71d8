/*
 * Reads connection request documents into typed records with the shared JSON reader and returns
 * its Result unchanged, so callers must test it before using the record.
 */
#include "model/connections/provider_connection.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreHostingProviderConnectionRequest> parse_store_hosting_provider_connection_request(
    std::string_view text) {
    return json::parse_json_body<StoreHostingProviderConnectionRequest>(text);
}

// The update record inherits its members from the store record, so a member changed there changes
// both bodies.
Result<UpdateHostingProviderConnectionRequest> parse_update_hosting_provider_connection_request(
    std::string_view text) {
    return json::parse_json_body<UpdateHostingProviderConnectionRequest>(text);
}

Result<RotateHostingProviderConnectionRequest> parse_rotate_hosting_provider_connection_request(
    std::string_view text) {
    return json::parse_json_body<RotateHostingProviderConnectionRequest>(text);
}

// Starts from a parsed value, not text, because this connection sits inside a delete preview.
Result<PreviewHostingFileImportDeletesRequestOneOff> convert_value_to_preview_hosting_file_import_deletes_request_one_off(
    const json::Json& value) {
    return json::convert_json_value<PreviewHostingFileImportDeletesRequestOneOff>(value);
}

}  // namespace harbrix::api
