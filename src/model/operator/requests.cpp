/*
 * Reads operator requests from JSON into typed records, four from text and one from a value
 * already parsed. The caller picks the function, and each returns a Result that holds either the
 * record or a failure.
 */
#include "model/operator/requests.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StorePlatformCompanyRequest> parse_store_platform_company_request(std::string_view document) {
    return json::parse_json_body<StorePlatformCompanyRequest>(document);
}

Result<AttachPlatformCompanyMemberRequest>
parse_attach_platform_company_member_request(std::string_view document) {
    return json::parse_json_body<AttachPlatformCompanyMemberRequest>(document);
}

Result<RaiseSecurityCompromiseRequest>
parse_raise_security_compromise_request(std::string_view document) {
    return json::parse_json_body<RaiseSecurityCompromiseRequest>(document);
}

Result<UpdatePlatformUserRolesRequest>
parse_update_platform_user_roles_request(std::string_view document) {
    return json::parse_json_body<UpdatePlatformUserRolesRequest>(document);
}

// Takes a parsed value, so text has to go through a JSON parser first.
Result<StartImpersonationRequest> convert_start_impersonation_request(const json::Json& value) {
    return json::convert_json_value<StartImpersonationRequest>(value);
}

}  // namespace harbrix::api
