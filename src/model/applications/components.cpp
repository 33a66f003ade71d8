/*
 * Turns the bytes of a settings request into a typed record, with any failure returned in the
 * Result.
 */
#include "model/applications/components.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UpdateHostingComponentSettingsRequest> parse_update_hosting_component_settings_request(
    std::string_view body) {
    return json::parse_json_body<UpdateHostingComponentSettingsRequest>(body);
}

}  // namespace harbrix::api
