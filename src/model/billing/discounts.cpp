#include "model/billing/discounts.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<BillingDiscountCodeData> parse_billing_discount_code_data(std::string_view body) {
    return json::parse_json_body<BillingDiscountCodeData>(body);
}

Result<BillingDiscountCodeCollectionData> parse_billing_discount_code_collection_data(
    std::string_view body) {
    return json::parse_json_body<BillingDiscountCodeCollectionData>(body);
}

Result<BillingDiscountCodeRedemptionData> parse_billing_discount_code_redemption_data(
    std::string_view body) {
    return json::parse_json_body<BillingDiscountCodeRedemptionData>(body);
}

Result<PlatformDiscountPreviewData> parse_platform_discount_preview_data(std::string_view body) {
    return json::parse_json_body<PlatformDiscountPreviewData>(body);
}

Result<StoreBillingDiscountCodeRequest> read_store_billing_discount_code_request(std::string_view text) {
    return json::parse_json_body<StoreBillingDiscountCodeRequest>(text);
}

std::string write_store_billing_discount_code_request_json(const StoreBillingDiscountCodeRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
