/*
 * Makes typed email requests from two kinds of input: bytes that still have to be parsed, and JSON
 * values already in memory. Both routes end in a Result of the request type, passed on unchanged,
 * and no function here sends anything.
 */
#include "model/email/requests.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CheckEmailSenderDnsRequest> parse_check_email_sender_dns_request(std::string_view body) {
    return json::parse_json_body<CheckEmailSenderDnsRequest>(body);
}

Result<SubmitManagedEmailRequest> convert_value_to_submit_managed_email_request(
    const json::Json& value) {
    return json::convert_json_value<SubmitManagedEmailRequest>(value);
}

Result<StoreEmailSendAsGrantRequest> convert_value_to_store_email_send_as_grant_request(
    const json::Json& value) {
    return json::convert_json_value<StoreEmailSendAsGrantRequest>(value);
}

Result<StoreEmailSendingHoldRequest> convert_value_to_store_email_sending_hold_request(
    const json::Json& value) {
    return json::convert_json_value<StoreEmailSendingHoldRequest>(value);
}

Result<UpdateEmailReportingMailboxRequest> convert_value_to_update_email_reporting_mailbox_request(
    const json::Json& value) {
    return json::convert_json_value<UpdateEmailReportingMailboxRequest>(value);
}

// Gives the same record type as the value conversion above, but starts from text, so this route
// can also fail on malformed JSON.
Result<UpdateEmailReportingMailboxRequest> parse_update_email_reporting_mailbox_request(
    std::string_view document) {
    return json::parse_json_body<UpdateEmailReportingMailboxRequest>(document);
}

}  // namespace harbrix::api
