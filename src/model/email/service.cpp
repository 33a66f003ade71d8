/*
 * Turns mail service records into JSON values through their described members.
 */
#include "model/email/service.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_service_data_json(const EmailServiceData& service) { return json::to_json_value(service); }

json::Json write_email_service_agreement_data_json(const EmailServiceAgreementData& agreement) { return json::to_json_value(agreement); }

// `status` goes out as whatever word the record holds, being plain text and not an enum.
json::Json write_email_service_cancellation_json(const EmailServiceCancellationData& cancellation) { return json::to_json_value(cancellation); }

// Takes the whole list, so the offers keep their order.
json::Json write_email_package_offer_list_json(const std::vector<EmailPackageOfferData>& offers) { return json::to_json_value(offers); }

}  // namespace harbrix::api
