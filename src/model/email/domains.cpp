/*
 * Sets one member of a caller's JSON object to a mail check's wire word, replacing an earlier
 * value.
 */
#include "model/email/domains.hpp"

namespace harbrix::api {

void write_email_check_kind_json(json::Json& object, EmailDnsCheck check) {
    object["check"] = std::string(json::wire_word(check));
}

// `not_applicable` is written with a hyphen, as "not-applicable".
void write_email_check_result_json(json::Json& object, EmailCheckResult result) {
    object["result"] = std::string(json::wire_word(result));
}

}  // namespace harbrix::api
