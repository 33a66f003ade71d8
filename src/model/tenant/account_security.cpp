/*
 * Turns the text of a request file into one of three request records. The record type given to the
 * shared parser is the whole difference between the functions, which keep no state.
 */
#include "model/tenant/account_security.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreExpoTokenRequest> parse_store_expo_token_request(std::string_view file) {
    return json::parse_json_body<StoreExpoTokenRequest>(file);
}

Result<CloseOwnAccountRequest> parse_close_own_account_request(std::string_view file) {
    return json::parse_json_body<CloseOwnAccountRequest>(file);
}

Result<SendContactMessageRequest> parse_send_contact_message_request(std::string_view file) {
    return json::parse_json_body<SendContactMessageRequest>(file);
}

}  // namespace harbrix::api
