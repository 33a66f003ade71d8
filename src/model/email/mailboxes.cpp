#include "model/email/mailboxes.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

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
