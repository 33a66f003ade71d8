/*
 * Reads a price-change request from text with parse_json_body, the reader also used for API
 * answers.
 */
#include "model/billing/rates.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<ScheduleBillingPriceChangeRequest> parse_schedule_billing_price_change_request(
    std::string_view text) {
    return json::parse_json_body<ScheduleBillingPriceChangeRequest>(text);
}

}  // namespace harbrix::api
