#include "model/email/sending_domains.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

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

json::Json write_email_sending_domain_data_json(const EmailSendingDomainData& domain) { return json::to_json_value(domain); }

json::Json write_email_sending_domain_answer_json(
    const std::variant<EmailSendingDomainData, MessageData>& answer) {
    return std::visit([](const auto& record) { return json::to_json_value(record); }, answer);
}

}  // namespace harbrix::api
