/*
 * Turns an invoice page body into a typed page through the shared JSON reader.
 */
#include "model/billing/invoice_pages.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingInvoicePageData> parse_billing_invoice_page_data(std::string_view body) {
    return json::parse_json_body<BillingInvoicePageData>(body);
}

}  // namespace harbrix::api
