#include "model/email/mailboxes.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<EmailMailboxData> parse_email_mailbox_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxData>(body);
}

Result<EmailMailboxPageData> parse_email_mailbox_page_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxPageData>(body);
}

Result<EmailMailboxDetailData> parse_email_mailbox_detail_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxDetailData>(body);
}

Result<EmailCredentialRevealData> parse_email_credential_reveal_data(std::string_view body) {
    return json::parse_json_body<EmailCredentialRevealData>(body);
}

Result<MailboxRecoveryGrantData> parse_mailbox_recovery_grant_data(std::string_view body) {
    return json::parse_json_body<MailboxRecoveryGrantData>(body);
}

Result<EmailMailboxPreferencesData> parse_email_mailbox_preferences_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxPreferencesData>(body);
}

Result<EmailMailboxSetupSettingsData> parse_email_mailbox_setup_settings_data(
    std::string_view body) {
    return json::parse_json_body<EmailMailboxSetupSettingsData>(body);
}

Result<EmailMailboxImportPreviewData> parse_email_mailbox_import_preview_data(
    std::string_view body) {
    return json::parse_json_body<EmailMailboxImportPreviewData>(body);
}

Result<EmailMailboxImportResultData> parse_email_mailbox_import_result_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxImportResultData>(body);
}

json::Json write_email_mailbox_data_json(const EmailMailboxData& mailbox) { return json::to_json_value(mailbox); }

json::Json write_email_mailbox_list_json(const std::vector<EmailMailboxData>& mailboxes) { return json::to_json_value(mailboxes); }

json::Json write_email_mailbox_preferences_data_json(const EmailMailboxPreferencesData& preferences) { return json::to_json_value(preferences); }

json::Json write_email_credential_reveal_data_json(const EmailCredentialRevealData& reveal) { return json::to_json_value(reveal); }

void write_email_mailbox_list_field_json(json::Json& object, std::string_view name,
                                         const std::vector<EmailMailboxData>& mailboxes) {
    object[std::string(name)] = write_email_mailbox_list_json(mailboxes);
}

void write_mailbox_quota_field_json(json::Json& object, MailboxQuota quota) {
    object["quota"] = std::string(json::wire_word(quota));
}

}  // namespace harbrix::api
