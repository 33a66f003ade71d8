/*
 * Sets `quota` in the caller's object to its wire word, replacing an earlier value.
 */
#include "model/email/mailboxes.hpp"

namespace harbrix::api {

void write_mailbox_quota_field_json(json::Json& object, MailboxQuota quota) {
    object["quota"] = std::string(json::wire_word(quota));
}

}  // namespace harbrix::api
