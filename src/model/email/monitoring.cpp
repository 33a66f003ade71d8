#include "model/email/monitoring.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<EmailDomainDmarcSummaryListData> parse_email_domain_dmarc_summary_list_data(
    std::string_view body) {
    return json::parse_json_body<EmailDomainDmarcSummaryListData>(body);
}

Result<EmailDomainMonitoringSettingsData> parse_email_domain_monitoring_settings_data(
    std::string_view body) {
    return json::parse_json_body<EmailDomainMonitoringSettingsData>(body);
}

Result<BlocklistStatusData> parse_blocklist_status_data(std::string_view body) {
    return json::parse_json_body<BlocklistStatusData>(body);
}

Result<EmailBlocklistStatusListData> parse_email_blocklist_status_list_data(std::string_view body) {
    return json::parse_json_body<EmailBlocklistStatusListData>(body);
}

json::Json write_email_domain_monitoring_settings_json(const EmailDomainMonitoringSettingsData& settings) { return json::to_json_value(settings); }


}  // namespace harbrix::api
