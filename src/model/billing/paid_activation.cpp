/*
 * Reads a paid activation's answer, period and optional setup charge together, in one pass.
 */
#include "model/billing/paid_activation.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingPaidActivationResultData> parse_billing_paid_activation_result_data(std::string_view body) {
    return json::parse_json_body<BillingPaidActivationResultData>(body);
}

}  // namespace harbrix::api
