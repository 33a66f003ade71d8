#include "model/email/sending_domains.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<EmailSendingDomainData> parse_email_sending_domain_data(std::string_view body) {
    return json::parse_json_body<EmailSendingDomainData>(body);
}

Result<EmailSendingDnsVerificationData> parse_email_sending_dns_verification_data(
    std::string_view body) {
    return json::parse_json_body<EmailSendingDnsVerificationData>(body);
}

Result<EmailSendingCredentialListData> parse_email_sending_credential_list_data(
    std::string_view body) {
    return json::parse_json_body<EmailSendingCredentialListData>(body);
}

Result<EmailSendingCredentialSecretData> parse_email_sending_credential_secret_data(
    std::string_view body) {
    return json::parse_json_body<EmailSendingCredentialSecretData>(body);
}

}  // namespace harbrix::api
