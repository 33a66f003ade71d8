/*
 * Reads the JSON bodies about managed sending into typed records and returns the reader's Result
 * as it is, failures included.
 */
#include "model/email/sending_activity.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

// Reads one page only; following `nextCursor` to the next is left to the caller.
Result<EmailSendingActivityPageData> parse_email_sending_activity_page_data(std::string_view body) {
    return json::parse_json_body<EmailSendingActivityPageData>(body);
}

Result<EmailSendingMessageActivityData> parse_email_sending_message_activity_data(
    std::string_view body) {
    return json::parse_json_body<EmailSendingMessageActivityData>(body);
}

Result<EmailSendingMessageReceiptData> parse_email_sending_message_receipt_data(
    std::string_view body) {
    return json::parse_json_body<EmailSendingMessageReceiptData>(body);
}

}  // namespace harbrix::api
