#include "model/email/mailboxes.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

void write_email_mailbox_list_field_json(json::Json& object, std::string_view name,
                                         const std::vector<EmailMailboxData>& mailboxes) {
    object[std::string(name)] = json::to_json_value(mailboxes);
}

void write_mailbox_quota_field_json(json::Json& object, MailboxQuota quota) {
    object["quota"] = std::string(json::wire_word(quota));
}

}  // namespace harbrix::api
