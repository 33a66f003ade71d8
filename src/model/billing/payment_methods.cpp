/*
 * Turns the payment collection answers into records, each through the same JSON reader with its
 * own target type.
 */
#include "model/billing/payment_methods.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingPaymentMethodData> parse_billing_payment_method_data(std::string_view body) {
    return json::parse_json_body<BillingPaymentMethodData>(body);
}

Result<BillingCollectionStatusData> parse_billing_collection_status_data(std::string_view body) {
    return json::parse_json_body<BillingCollectionStatusData>(body);
}

// `action` stays a JSON value in the result, so its inner shape is not typed here.
Result<BillingPaymentMethodSetupData> parse_billing_payment_method_setup_data(std::string_view body) {
    return json::parse_json_body<BillingPaymentMethodSetupData>(body);
}

Result<BillingManualCheckoutData> parse_billing_manual_checkout_data(std::string_view body) {
    return json::parse_json_body<BillingManualCheckoutData>(body);
}

// The listed invoices use the ledger's payment state record, so changing that record changes how
// this body is read.
Result<BillingPaymentSelectionData> parse_billing_payment_selection_data(std::string_view body) {
    return json::parse_json_body<BillingPaymentSelectionData>(body);
}

}  // namespace harbrix::api
