/*
 * Reads the JSON bodies about dedicated sending addresses, for the company's assignments and for
 * the operators' pool, into typed records. The functions are stateless and return the reader's
 * Result unchanged.
 */
#include "model/email/sending_ips.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

// The list has its own `canOrder` beside that of each item; the two are not reconciled here.
Result<HostingEmailSendingIpAssignmentListData> parse_hosting_email_sending_ip_assignment_list_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpAssignmentListData>(body);
}

Result<HostingEmailSendingIpAssignmentData> parse_hosting_email_sending_ip_assignment_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpAssignmentData>(body);
}

// `availablePairs` is taken from the body, not counted from `pairs`.
Result<HostingEmailSendingIpPoolData> parse_hosting_email_sending_ip_pool_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpPoolData>(body);
}

Result<HostingEmailSendingIpPoolPairData> parse_hosting_email_sending_ip_pool_pair_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpPoolPairData>(body);
}

// Having no holder is not a failure as such: the assignment and company are optional members.
Result<HostingEmailSendingIpOwnershipData> parse_hosting_email_sending_ip_ownership_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpOwnershipData>(body);
}

Result<HostingEmailSendingIpHoldingClaimData> parse_hosting_email_sending_ip_holding_claim_data(
    std::string_view body) {
    return json::parse_json_body<HostingEmailSendingIpHoldingClaimData>(body);
}

}  // namespace harbrix::api
