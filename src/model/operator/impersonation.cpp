/*
 * Reads impersonation answers from JSON text, with the record type passed to the shared reader
 * choosing the shape expected.
 */
#include "model/operator/impersonation.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

// The template argument also carries json_secret, which the record sets to true.
Result<ImpersonationTokenData> parse_impersonation_token_data(std::string_view body) {
    return json::parse_json_body<ImpersonationTokenData>(body);
}

Result<ImpersonationSessionData> parse_impersonation_session_data(std::string_view body) {
    return json::parse_json_body<ImpersonationSessionData>(body);
}

Result<ImpersonationPageData> parse_impersonation_page_data(std::string_view body) {
    return json::parse_json_body<ImpersonationPageData>(body);
}

}  // namespace harbrix::api
