/*
 * Reads response bodies about site users and their identity assignments into typed records. The
 * functions differ only in the record type they name: json::parse_json_body does the reading, and
 * its Result goes back to the caller unchanged.
 */
#include "model/hosting/site_users.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingSiteIdentityAssignmentData> parse_hosting_site_identity_assignment_data(
    std::string_view body) {
    return json::parse_json_body<HostingSiteIdentityAssignmentData>(body);
}

Result<HostingSiteIdentityAssignmentPageData> parse_hosting_site_identity_assignment_page_data(
    std::string_view body) {
    return json::parse_json_body<HostingSiteIdentityAssignmentPageData>(body);
}

Result<HostingSiteUserData> parse_hosting_site_user_data(std::string_view body) {
    return json::parse_json_body<HostingSiteUserData>(body);
}

Result<HostingSiteUserPageData> parse_hosting_site_user_page_data(std::string_view body) {
    return json::parse_json_body<HostingSiteUserPageData>(body);
}

}  // namespace harbrix::api
