#include "model/hosting/alerts.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<UpdatePlatformAlertSettingsRequest> read_update_platform_alert_settings_request(std::string_view body) {
    return json::parse_json_body<UpdatePlatformAlertSettingsRequest>(body);
}

json::Json write_hosting_alerts_data_json(const HostingAlertsData& alerts) {
    return json::to_json_value(alerts);
}

json::Json write_hosting_alert_rules_data_json(const HostingAlertRulesData& rules) {
    return json::to_json_value(rules);
}

json::Json write_hosting_alert_rule_data_json(const HostingAlertRuleData& rule) {
    return json::to_json_value(rule);
}

json::Json write_platform_alert_recipients_data_json(const PlatformAlertRecipientsData& recipients) {
    return json::to_json_value(recipients);
}

json::Json write_platform_alert_recipient_data_json(const PlatformAlertRecipientData& recipient) {
    return json::to_json_value(recipient);
}

json::Json write_platform_alert_dispatch_data_json(const PlatformAlertDispatchData& dispatch) {
    return json::to_json_value(dispatch);
}

}  // namespace harbrix::api
