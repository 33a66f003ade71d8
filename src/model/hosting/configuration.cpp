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

}  // namespace harbrix::api
