/*
 * Reads the operator's company and user response bodies into typed records. Each function fixes
 * the record type and passes on the Result of json::parse_json_body as it is, so failures reach
 * the caller that way.
 */
#include "model/operator/companies.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PlatformCompanyPageData> parse_platform_company_page_data(std::string_view body) {
    return json::parse_json_body<PlatformCompanyPageData>(body);
}

Result<PlatformCompanyData> parse_platform_company_data(std::string_view body) {
    return json::parse_json_body<PlatformCompanyData>(body);
}

Result<PlatformUserPageData> parse_platform_user_page_data(std::string_view body) {
    return json::parse_json_body<PlatformUserPageData>(body);
}

Result<PlatformUserRolesData> parse_platform_user_roles_data(std::string_view body) {
    return json::parse_json_body<PlatformUserRolesData>(body);
}

}  // namespace harbrix::api
