#include "model/tenant/users.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UserData> parse_user_data(std::string_view body) {
    return json::parse_json_body<UserData>(body);
}

Result<CompanyMemberData> parse_company_member_data(std::string_view body) {
    return json::parse_json_body<CompanyMemberData>(body);
}

Result<MemberPageData> parse_member_page_data(std::string_view body) {
    return json::parse_json_body<MemberPageData>(body);
}

}  // namespace harbrix::api
