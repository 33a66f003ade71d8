#include "model/applications/components.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<UpdateHostingComponentSettingsRequest> parse_update_hosting_component_settings_request(
    std::string_view body) {
    return json::parse_json_body<UpdateHostingComponentSettingsRequest>(body);
}

std::string write_update_hosting_component_settings_request_json(
    const UpdateHostingComponentSettingsRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
