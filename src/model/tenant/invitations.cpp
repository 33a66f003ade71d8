/*
 * Reads invitation answers, single or listed, from JSON text into typed records.
 */
#include "model/tenant/invitations.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CompanyInvitationData> parse_company_invitation_data(std::string_view body) {
    return json::parse_json_body<CompanyInvitationData>(body);
}

// The body must match the record holding `items`.
Result<CompanyInvitationListData> parse_company_invitation_list_data(std::string_view body) {
    return json::parse_json_body<CompanyInvitationListData>(body);
}

}  // namespace harbrix::api
