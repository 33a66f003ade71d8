/*
 * Reads one billing run, nested lines, quantities and differences included, from JSON.
 */
#include "model/billing/runs.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingRunData> parse_billing_run_data(std::string_view body) {
    return json::parse_json_body<BillingRunData>(body);
}

}  // namespace harbrix::api
