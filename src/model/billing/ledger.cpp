/*
 * Turns the bodies of the ledger answers into records: each function hands its body to the shared
 * JSON reader, differs only in the target type, and passes the reader's Result back unchanged.
 */
#include "model/billing/ledger.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingCreditBalanceData> parse_billing_credit_balance_data(std::string_view body) {
    return json::parse_json_body<BillingCreditBalanceData>(body);
}

// The opening, closing and running balances stay the API's figures; no sum is taken over the rows.
Result<BillingAccountStatementData> parse_billing_account_statement_data(std::string_view body) {
    return json::parse_json_body<BillingAccountStatementData>(body);
}

Result<BillingPaymentStateData> parse_billing_payment_state_data(std::string_view body) {
    return json::parse_json_body<BillingPaymentStateData>(body);
}

Result<BillingPaymentSummaryData> parse_billing_payment_summary_data(std::string_view body) {
    return json::parse_json_body<BillingPaymentSummaryData>(body);
}

Result<BillingReceivablesStandingData> parse_billing_receivables_standing_data(std::string_view body) {
    return json::parse_json_body<BillingReceivablesStandingData>(body);
}

}  // namespace harbrix::api
