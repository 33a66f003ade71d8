/*
 * Reads the text of a discount code request into its typed form through the shared reader.
 */
#include "model/billing/discounts.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreBillingDiscountCodeRequest> read_store_billing_discount_code_request(std::string_view text) {
    return json::parse_json_body<StoreBillingDiscountCodeRequest>(text);
}

}  // namespace harbrix::api
