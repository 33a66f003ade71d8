#include "model/hosting/configuration.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<PreviewHostingConfigurationRequest> convert_value_to_preview_hosting_configuration_request(
    json::Json value) {
    return json::convert_json_value<PreviewHostingConfigurationRequest>(value);
}

Result<SaveHostingConfigurationRequest> convert_value_to_save_hosting_configuration_request(
    json::Json value) {
    return json::convert_json_value<SaveHostingConfigurationRequest>(value);
}

std::string write_preview_hosting_configuration_request_json(
    const PreviewHostingConfigurationRequest& request) {
    return json::write_request_json(request);
}

std::string write_save_hosting_configuration_request_json(const SaveHostingConfigurationRequest& request) {
    return json::write_request_json(request);
}

json::Json write_hosting_configuration_page_data_json(const HostingConfigurationPageData& page) {
    return json::to_json_value(page);
}

json::Json write_hosting_configuration_revision_data_json(const HostingConfigurationRevisionData& revision) {
    return json::to_json_value(revision);
}

json::Json write_hosting_configuration_revision_reference_json(
    const std::optional<HostingConfigurationRevisionReferenceData>& reference) {
    return json::to_json_value(reference);
}

json::Json write_hosting_configuration_data_json(const HostingConfigurationData& configuration) {
    return json::to_json_value(configuration);
}

json::Json write_hosting_configuration_secret_status_list_json(
    const std::vector<HostingConfigurationSecretStatusData>& secrets) {
    return json::to_json_value(secrets);
}

json::Json write_hosting_configuration_repository_source_json(
    const std::optional<HostingConfigurationRepositorySourceData>& source) {
    return json::to_json_value(source);
}

json::Json write_hosting_configuration_preview_data_json(const HostingConfigurationPreviewData& preview) {
    return json::to_json_value(preview);
}

}  // namespace harbrix::api
