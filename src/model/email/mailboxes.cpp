#include "model/email/mailboxes.hpp"

#include "json/read_record.hpp"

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

}  // namespace harbrix::api
