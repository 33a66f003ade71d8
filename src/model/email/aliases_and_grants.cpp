/*
 * Turns alias, grant, app token and hold records into JSON values through the shared record
 * writer, so the members described in the header decide what is written.
 */
#include "model/email/aliases_and_grants.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_alias_json(const EmailAliasData& alias) { return json::to_json_value(alias); }

json::Json write_email_send_as_grant_json(const EmailSendAsGrantData& grant) { return json::to_json_value(grant); }

json::Json write_email_app_token_json(const EmailAppTokenData& token) { return json::to_json_value(token); }

json::Json write_email_app_token_reveal_json(const EmailAppTokenRevealData& reveal) { return json::to_json_value(reveal); }

json::Json write_email_hold_json(const EmailSendingHoldData& hold) { return json::to_json_value(hold); }

// Gives the reason as a bare value, not an object with a `reason` member; the caller places it.
json::Json write_email_hold_reason_json(EmailSendingHoldReason reason) {
    return json::to_json_value(reason);
}

}  // namespace harbrix::api
