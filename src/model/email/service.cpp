#include "model/email/service.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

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

json::Json write_email_service_data_json(const EmailServiceData& service) { return json::to_json_value(service); }

json::Json write_email_service_agreement_data_json(const EmailServiceAgreementData& agreement) { return json::to_json_value(agreement); }

json::Json write_email_service_cancellation_json(const EmailServiceCancellationData& cancellation) { return json::to_json_value(cancellation); }

json::Json write_email_package_offer_list_json(const std::vector<EmailPackageOfferData>& offers) { return json::to_json_value(offers); }


}  // namespace harbrix::api
