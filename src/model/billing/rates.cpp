#include "model/billing/rates.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<ScheduleBillingPriceChangeRequest> parse_schedule_billing_price_change_request(
    std::string_view text) {
    return json::parse_json_body<ScheduleBillingPriceChangeRequest>(text);
}

std::string write_schedule_billing_price_change_request_json(
    const ScheduleBillingPriceChangeRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
