/*
 * Reads a single VAT window or a collection of them; the collection is a record with an items
 * member, not a bare array.
 */
#include "model/billing/tax_rates.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingTaxRateData> parse_billing_tax_rate_data(std::string_view body) {
    return json::parse_json_body<BillingTaxRateData>(body);
}

Result<BillingTaxRateCollectionData> parse_billing_tax_rate_collection_data(std::string_view body) {
    return json::parse_json_body<BillingTaxRateCollectionData>(body);
}

}  // namespace harbrix::api
