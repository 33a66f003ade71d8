#include "model/compliance/records.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<ComplianceDocumentData> parse_compliance_document_data(std::string_view body) {
    return json::parse_json_body<ComplianceDocumentData>(body);
}

Result<ComplianceScanListData> parse_compliance_scan_list_data(std::string_view body) {
    return json::parse_json_body<ComplianceScanListData>(body);
}

Result<ComplianceCompromiseListData> parse_compliance_compromise_list_data(std::string_view body) {
    return json::parse_json_body<ComplianceCompromiseListData>(body);
}

Result<ComplianceCalendarFeedStateData> parse_compliance_calendar_feed_state_data(std::string_view body) {
    return json::parse_json_body<ComplianceCalendarFeedStateData>(body);
}

Result<ComplianceCalendarFeedIssuedData> parse_compliance_calendar_feed_issued_data(std::string_view body) {
    return json::parse_json_body<ComplianceCalendarFeedIssuedData>(body);
}

Result<ComplianceEvidenceSigningKeyData> parse_compliance_evidence_signing_key_data(std::string_view body) {
    return json::parse_json_body<ComplianceEvidenceSigningKeyData>(body);
}

json::Json write_compliance_scan_list_data_json(const ComplianceScanListData& scans) {
    return json::to_json_value(scans);
}

json::Json write_compliance_compromise_list_data_json(const ComplianceCompromiseListData& notices) {
    return json::to_json_value(notices);
}

json::Json write_compliance_calendar_feed_state_data_json(const ComplianceCalendarFeedStateData& state) {
    return json::to_json_value(state);
}

json::Json write_compliance_calendar_feed_issued_data_json(const ComplianceCalendarFeedIssuedData& issued) {
    return json::to_json_value(issued);
}

}  // namespace harbrix::api
