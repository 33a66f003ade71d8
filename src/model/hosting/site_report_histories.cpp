#include "model/hosting/site_report_histories.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSiteUptimeHistoryData> parse_hosting_site_uptime_history_data(std::string_view body) {
    return json::parse_json_body<HostingSiteUptimeHistoryData>(body);
}

Result<HostingSiteLighthouseHistoryData> parse_hosting_site_lighthouse_history_data(std::string_view body) {
    return json::parse_json_body<HostingSiteLighthouseHistoryData>(body);
}

Result<HostingSiteIncidentsData> parse_hosting_site_incidents_data(std::string_view body) {
    return json::parse_json_body<HostingSiteIncidentsData>(body);
}

Result<HostingSiteReportSharesData> parse_hosting_site_report_shares_data(std::string_view body) {
    return json::parse_json_body<HostingSiteReportSharesData>(body);
}

Result<HostingSiteReportLinkData> parse_hosting_site_report_link_data(std::string_view body) {
    return json::parse_json_body<HostingSiteReportLinkData>(body);
}

json::Json write_hosting_site_uptime_history_data_json(const HostingSiteUptimeHistoryData& history) {
    return json::to_json_value(history);
}

json::Json write_hosting_site_lighthouse_history_data_json(const HostingSiteLighthouseHistoryData& history) {
    return json::to_json_value(history);
}

json::Json write_site_incident_json(const SiteIncident& incident) { return json::to_json_value(incident); }

json::Json write_site_report_share_json(const SiteReportShare& share) { return json::to_json_value(share); }

}  // namespace harbrix::api
