#include "model/email/service.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<EmailServiceData> parse_email_service_data(std::string_view body) {
    return json::parse_json_body<EmailServiceData>(body);
}

Result<EmailServiceAgreementData> parse_email_service_agreement_data(std::string_view body) {
    return json::parse_json_body<EmailServiceAgreementData>(body);
}

Result<std::vector<EmailPackageOfferData>> parse_email_package_offer_list(std::string_view body) {
    return json::parse_json_body<std::vector<EmailPackageOfferData>>(body);
}

Result<std::vector<EmailSendingPackageOfferData>> parse_email_sending_package_offer_list(
    std::string_view body) {
    return json::parse_json_body<std::vector<EmailSendingPackageOfferData>>(body);
}

Result<EmailServiceCancellationData> parse_email_service_cancellation_data(std::string_view body) {
    return json::parse_json_body<EmailServiceCancellationData>(body);
}

}  // namespace harbrix::api
