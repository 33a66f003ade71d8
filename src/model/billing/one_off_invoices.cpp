/*
 * Reads the two invoice requests back into typed form, one from file text and one from a JSON
 * value.
 */
#include "model/billing/one_off_invoices.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreBillingOneOffInvoiceRequest> parse_store_billing_one_off_invoice_request(std::string_view text) {
    return json::parse_json_body<StoreBillingOneOffInvoiceRequest>(text);
}

// The value is already built, so this converts it without a text parsing step.
Result<IssueBillingInvoiceRequest> read_issue_billing_invoice_request_from_value(const json::Json& value) {
    return json::convert_json_value<IssueBillingInvoiceRequest>(value);
}

}  // namespace harbrix::api
