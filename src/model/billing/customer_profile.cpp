/*
 * Turns response bodies into a customer profile or an invoice write-off, each through the shared
 * JSON reader, whose Result is returned as is.
 */
#include "model/billing/customer_profile.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingCustomerProfileData> parse_billing_customer_profile_data(std::string_view body) {
    return json::parse_json_body<BillingCustomerProfileData>(body);
}

Result<BillingInvoiceWriteOffData> parse_billing_invoice_write_off_data(std::string_view body) {
    return json::parse_json_body<BillingInvoiceWriteOffData>(body);
}

}  // namespace harbrix::api
