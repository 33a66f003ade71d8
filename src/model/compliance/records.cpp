/*
 * Turns compliance answers into JSON through the shared record writer. No member is named here, so
 * the output's shape follows from the record types alone.
 */
#include "model/compliance/records.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_compliance_scan_list_data_json(const ComplianceScanListData& scans) {
    return json::to_json_value(scans);
}

json::Json write_compliance_compromise_list_data_json(const ComplianceCompromiseListData& notices) {
    return json::to_json_value(notices);
}

json::Json write_compliance_calendar_feed_state_data_json(const ComplianceCalendarFeedStateData& state) {
    return json::to_json_value(state);
}

// The links in this JSON carry the feed's token, so whoever receives it holds the feed's
// authorization.
json::Json write_compliance_calendar_feed_issued_data_json(const ComplianceCalendarFeedIssuedData& issued) {
    return json::to_json_value(issued);
}

}  // namespace harbrix::api
