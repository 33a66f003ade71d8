/*
 * Reads four kinds of collection answer from JSON text. The functions differ only in the record
 * type they name, which selects what the shared parser builds; each hands back that parser's
 * Result, so a caller must check it before using the record.
 */
#include "model/billing/collection.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingCollectionAttemptData> parse_billing_collection_attempt_data(std::string_view body) {
    return json::parse_json_body<BillingCollectionAttemptData>(body);
}

Result<BillingCollectionReceiptData> parse_billing_collection_receipt_data(std::string_view body) {
    return json::parse_json_body<BillingCollectionReceiptData>(body);
}

Result<BillingInvoiceCollectionPositionData> parse_billing_invoice_collection_position_data(
    std::string_view body) {
    return json::parse_json_body<BillingInvoiceCollectionPositionData>(body);
}

Result<BillingCollectionSummaryData> parse_billing_collection_summary_data(std::string_view body) {
    return json::parse_json_body<BillingCollectionSummaryData>(body);
}

}  // namespace harbrix::api
