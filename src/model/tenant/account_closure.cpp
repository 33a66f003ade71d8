/*
 * Turns JSON text into a closure request, handing the parser's Result back unchanged.
 */
#include "model/tenant/account_closure.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CloseAccountRequest> parse_close_account_request(std::string_view document) {
    return json::parse_json_body<CloseAccountRequest>(document);
}

}  // namespace harbrix::api
