#include "model/billing/one_off_invoices.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<StoreBillingOneOffInvoiceRequest> parse_store_billing_one_off_invoice_request(std::string_view text) {
    return json::parse_json_body<StoreBillingOneOffInvoiceRequest>(text);
}

std::string write_store_billing_one_off_invoice_request_json(const StoreBillingOneOffInvoiceRequest& request) {
    return json::write_request_json(request);
}

Result<IssueBillingInvoiceRequest> read_issue_billing_invoice_request_from_value(const json::Json& value) {
    return json::convert_json_value<IssueBillingInvoiceRequest>(value);
}

std::string write_issue_billing_invoice_request_json(const IssueBillingInvoiceRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
