/*
 * Turns the bodies of the two price lists into records; the template argument alone picks which
 * described struct the shared reader fills.
 */
#include "model/billing/public_prices.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PublicPriceListData> parse_public_price_list_data(std::string_view body) {
    return json::parse_json_body<PublicPriceListData>(body);
}

Result<BillingCompanyPriceListData> parse_billing_company_price_list_data(std::string_view body) {
    return json::parse_json_body<BillingCompanyPriceListData>(body);
}

}  // namespace harbrix::api
