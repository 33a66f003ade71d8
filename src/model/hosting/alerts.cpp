/*
 * Reads the alert settings request from JSON text and returns the reader's Result unchanged.
 */
#include "model/hosting/alerts.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UpdatePlatformAlertSettingsRequest> read_update_platform_alert_settings_request(std::string_view body) {
    return json::parse_json_body<UpdatePlatformAlertSettingsRequest>(body);
}

}  // namespace harbrix::api
