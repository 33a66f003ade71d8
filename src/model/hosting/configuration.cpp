/*
 * Converts assembled JSON values into typed preview and save requests through one generic record
 * reader, passing its Result on untouched.
 */
#include "model/hosting/configuration.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PreviewHostingConfigurationRequest> convert_value_to_preview_hosting_configuration_request(
    json::Json value) {
    return json::convert_json_value<PreviewHostingConfigurationRequest>(value);
}

// Unlike the preview request, this record also has `expiresAt` and `previewHash`.
Result<SaveHostingConfigurationRequest> convert_value_to_save_hosting_configuration_request(
    json::Json value) {
    return json::convert_json_value<SaveHostingConfigurationRequest>(value);
}

}  // namespace harbrix::api
