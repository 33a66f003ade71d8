#include "model/billing/issuer.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<UpdateBillingIssuerRequest> parse_update_billing_issuer_request(std::string_view text) {
    return json::parse_json_body<UpdateBillingIssuerRequest>(text);
}

std::string write_update_billing_issuer_request_json(const UpdateBillingIssuerRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
