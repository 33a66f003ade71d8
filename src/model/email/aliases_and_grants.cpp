#include "model/email/aliases_and_grants.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<EmailAliasData> parse_email_alias_data(std::string_view body) {
    return json::parse_json_body<EmailAliasData>(body);
}

Result<EmailAliasPageData> parse_email_alias_page_data(std::string_view body) {
    return json::parse_json_body<EmailAliasPageData>(body);
}

Result<EmailAppTokenData> parse_email_app_token_data(std::string_view body) {
    return json::parse_json_body<EmailAppTokenData>(body);
}

Result<EmailAppTokenPageData> parse_email_app_token_page_data(std::string_view body) {
    return json::parse_json_body<EmailAppTokenPageData>(body);
}

Result<EmailAppTokenRevealData> parse_email_app_token_reveal_data(std::string_view body) {
    return json::parse_json_body<EmailAppTokenRevealData>(body);
}

Result<EmailSendAsGrantData> parse_email_send_as_grant_data(std::string_view body) {
    return json::parse_json_body<EmailSendAsGrantData>(body);
}

Result<EmailSendAsGrantPageData> parse_email_send_as_grant_page_data(std::string_view body) {
    return json::parse_json_body<EmailSendAsGrantPageData>(body);
}

Result<EmailSendingHoldData> parse_email_sending_hold_data(std::string_view body) {
    return json::parse_json_body<EmailSendingHoldData>(body);
}

Result<EmailSendingHoldListData> parse_email_sending_hold_list_data(std::string_view body) {
    return json::parse_json_body<EmailSendingHoldListData>(body);
}

json::Json write_email_alias_json(const EmailAliasData& alias) { return json::to_json_value(alias); }

json::Json write_email_send_as_grant_json(const EmailSendAsGrantData& grant) { return json::to_json_value(grant); }

json::Json write_email_app_token_json(const EmailAppTokenData& token) { return json::to_json_value(token); }

json::Json write_email_app_token_reveal_json(const EmailAppTokenRevealData& reveal) { return json::to_json_value(reveal); }

json::Json write_email_hold_json(const EmailSendingHoldData& hold) { return json::to_json_value(hold); }

json::Json write_email_hold_reason_json(EmailSendingHoldReason reason) {
    return json::to_json_value(reason);
}

}  // namespace harbrix::api
