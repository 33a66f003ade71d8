/*
 * Writes the uptime history, the Lighthouse history, a single outage and a single report share as
 * JSON. The four functions are independent and stateless, and each delegates to the same generic
 * record writer.
 */
#include "model/hosting/site_report_histories.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_site_uptime_history_data_json(const HostingSiteUptimeHistoryData& history) {
    return json::to_json_value(history);
}

json::Json write_hosting_site_lighthouse_history_data_json(const HostingSiteLighthouseHistoryData& history) {
    return json::to_json_value(history);
}

json::Json write_site_incident_json(const SiteIncident& incident) { return json::to_json_value(incident); }

json::Json write_site_report_share_json(const SiteReportShare& share) { return json::to_json_value(share); }

}  // namespace harbrix::api
