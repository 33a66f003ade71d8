#include "model/hosting/external_secrets.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingExternalSecretConnectionData> parse_hosting_external_secret_connection_data(
    std::string_view body) {
    return json::parse_json_body<HostingExternalSecretConnectionData>(body);
}

Result<HostingExternalSecretCollectionData> parse_hosting_external_secret_collection_data(
    std::string_view body) {
    return json::parse_json_body<HostingExternalSecretCollectionData>(body);
}

Result<HostingExternalSecretPreviewData> parse_hosting_external_secret_preview_data(std::string_view body) {
    return json::parse_json_body<HostingExternalSecretPreviewData>(body);
}

Result<HostingExternalSecretTestData> parse_hosting_external_secret_test_data(std::string_view body) {
    return json::parse_json_body<HostingExternalSecretTestData>(body);
}

Result<HostingExternalSecretRevocationData> parse_hosting_external_secret_revocation_data(
    std::string_view body) {
    return json::parse_json_body<HostingExternalSecretRevocationData>(body);
}

json::Json write_hosting_external_secret_connection_data_json(
    const HostingExternalSecretConnectionData& connection) {
    return json::to_json_value(connection);
}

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

json::Json write_hosting_external_secret_revocation_data_json(
    const HostingExternalSecretRevocationData& revocation) {
    return json::to_json_value(revocation);
}

}  // namespace harbrix::api
