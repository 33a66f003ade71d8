/*
 * Turns the text of an API answer about SFTP access into typed records. Each function names one
 * record type and hands the whole body to the shared JSON reader, so the shape of an answer is set
 * by the record's declaration and not here. The reader's Result, value or failure, goes back to
 * the caller unchanged. The functions share no state and may be called in any order.
 */
#include "model/hosting/access.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingAccessData> parse_hosting_access_data(std::string_view body) {
    return json::parse_json_body<HostingAccessData>(body);
}

Result<HostingAccessMutationData> parse_hosting_access_mutation_data(std::string_view body) {
    return json::parse_json_body<HostingAccessMutationData>(body);
}

Result<HostingAccessUserData> parse_hosting_access_user_data(std::string_view body) {
    return json::parse_json_body<HostingAccessUserData>(body);
}

Result<HostingAccessUserPageData> parse_hosting_access_user_page_data(std::string_view body) {
    return json::parse_json_body<HostingAccessUserPageData>(body);
}

Result<HostingAccessUserMutationData> parse_hosting_access_user_mutation_data(std::string_view body) {
    return json::parse_json_body<HostingAccessUserMutationData>(body);
}

Result<HostingAccessKeyMutationData> parse_hosting_access_key_mutation_data(std::string_view body) {
    return json::parse_json_body<HostingAccessKeyMutationData>(body);
}

Result<HostingAccessLoginAttemptsData> parse_hosting_access_login_attempts_data(
    std::string_view body) {
    return json::parse_json_body<HostingAccessLoginAttemptsData>(body);
}

}  // namespace harbrix::api
