#include "model/applications/components.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_administrator_credential_data_json(
    const HostingAdministratorCredentialData& credential) {
    return json::to_json_value(credential);
}

json::Json write_hosting_component_public_key_data_json(const HostingComponentPublicKeyData& key) {
    return json::to_json_value(key);
}

json::Json write_hosting_component_settings_data_json(const HostingComponentSettingsData& settings) {
    return json::to_json_value(settings);
}

json::Json write_hosting_component_version_data_json(const HostingComponentVersionData& version) {
    return json::to_json_value(version);
}

Result<UpdateHostingComponentSettingsRequest> parse_update_hosting_component_settings_request(
    std::string_view body) {
    return json::parse_json_body<UpdateHostingComponentSettingsRequest>(body);
}

std::string write_update_hosting_component_settings_request_json(
    const UpdateHostingComponentSettingsRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
