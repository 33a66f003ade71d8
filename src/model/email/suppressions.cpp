#include "model/email/suppressions.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<EmailRecipientSuppressionData> parse_email_recipient_suppression_data(
    std::string_view body) {
    return json::parse_json_body<EmailRecipientSuppressionData>(body);
}

Result<EmailRecipientSuppressionListData> parse_email_recipient_suppression_list_data(
    std::string_view body) {
    return json::parse_json_body<EmailRecipientSuppressionListData>(body);
}

json::Json write_email_recipient_suppression_json(const EmailRecipientSuppressionData& suppression) { return json::to_json_value(suppression); }


}  // namespace harbrix::api
