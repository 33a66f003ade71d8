/*
 * Reads the operator's issuer change into a request whose Tristate members tell left out from
 * null.
 */
#include "model/billing/issuer.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UpdateBillingIssuerRequest> parse_update_billing_issuer_request(std::string_view text) {
    return json::parse_json_body<UpdateBillingIssuerRequest>(text);
}

}  // namespace harbrix::api
