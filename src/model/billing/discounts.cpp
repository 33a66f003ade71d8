#include "model/billing/discounts.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<StoreBillingDiscountCodeRequest> read_store_billing_discount_code_request(std::string_view text) {
    return json::parse_json_body<StoreBillingDiscountCodeRequest>(text);
}

std::string write_store_billing_discount_code_request_json(const StoreBillingDiscountCodeRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
