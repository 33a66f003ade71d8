/*
 * Reads three kinds of refund answer: one refund, a list of them, and the provider's status. They
 * share one JSON reader and differ only in the record type requested.
 */
#include "model/billing/refunds.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingRefundData> parse_billing_refund_data(std::string_view body) {
    return json::parse_json_body<BillingRefundData>(body);
}

Result<BillingRefundListData> parse_billing_refund_list_data(std::string_view body) {
    return json::parse_json_body<BillingRefundListData>(body);
}

Result<BillingRefundProviderStatusData> parse_billing_refund_provider_status_data(std::string_view body) {
    return json::parse_json_body<BillingRefundProviderStatusData>(body);
}

}  // namespace harbrix::api
