/*
 * Turns secret-connection records into JSON values, with one plain function per record type. Each
 * hands its whole argument to the same generic conversion, so nested records are written by that
 * one call and nothing is filtered or renamed here.
 */
#include "model/hosting/external_secrets.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_external_secret_connection_data_json(
    const HostingExternalSecretConnectionData& connection) {
    return json::to_json_value(connection);
}

// Takes the bare list, without the connection that holds it.
json::Json write_hosting_external_secret_reference_list_json(
    const std::vector<HostingExternalSecretReferenceData>& references) {
    return json::to_json_value(references);
}

json::Json write_hosting_external_secret_status_data_json(const HostingExternalSecretStatusData& status) {
    return json::to_json_value(status);
}

json::Json write_hosting_external_secret_collection_data_json(
    const HostingExternalSecretCollectionData& collection) {
    return json::to_json_value(collection);
}

json::Json write_hosting_external_secret_preview_data_json(const HostingExternalSecretPreviewData& preview) {
    return json::to_json_value(preview);
}

json::Json write_hosting_external_secret_test_data_json(const HostingExternalSecretTestData& test) {
    return json::to_json_value(test);
}

// The revoked connection goes in whole, its references and status included, beside the affected
// processes.
json::Json write_hosting_external_secret_revocation_data_json(
    const HostingExternalSecretRevocationData& revocation) {
    return json::to_json_value(revocation);
}

}  // namespace harbrix::api
