/*
 * Turns a response body into a full invoice through the shared reader.
 */
#include "model/billing/documents.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingInvoiceData> parse_billing_invoice_data(std::string_view body) {
    return json::parse_json_body<BillingInvoiceData>(body);
}

}  // namespace harbrix::api
