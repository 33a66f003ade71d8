/*
 * Turns the JSON bodies of the operators' monitoring calls into typed records. The functions share
 * no state and need no order of calls. Each picks only the record type and returns the shared
 * reader's Result unchanged, so the accepted shape is set by the record, not here.
 */
#include "model/email/operator_monitoring.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<NativeMailSignalData> parse_native_mail_signal_data(std::string_view body) {
    return json::parse_json_body<NativeMailSignalData>(body);
}

Result<DmarcIngestionOutcomeData> parse_dmarc_ingestion_outcome_data(std::string_view body) {
    return json::parse_json_body<DmarcIngestionOutcomeData>(body);
}

Result<EmailDmarcReportingSettingsData> parse_email_dmarc_reporting_settings_data(
    std::string_view body) {
    return json::parse_json_body<EmailDmarcReportingSettingsData>(body);
}

Result<YahooFeedbackSettingsData> parse_yahoo_feedback_settings_data(std::string_view body) {
    return json::parse_json_body<YahooFeedbackSettingsData>(body);
}

Result<GooglePostmasterStatusData> parse_google_postmaster_status_data(std::string_view body) {
    return json::parse_json_body<GooglePostmasterStatusData>(body);
}

}  // namespace harbrix::api
