#pragma once
// The checks of `billing cost-basis record`: the nineteen texts of the command line, checked in
// one fixed order and turned into the request body and the five-line description of the write.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/decimal_number.hpp"
#include "model/billing/cost_basis_requests.hpp"
#include "output/text.hpp"

namespace harbrix::cli::billing_command::cost_basis {
struct Record;
}  // namespace harbrix::cli::billing_command::cost_basis

namespace harbrix::billing {

struct CheckedCostBasisRecord {
    api::RecordBillingCostBasisRequest request;
    // Five lines of our own with the typed values set in; the gate and --json take its bytes.
    Text description;
};

// The first fault in the fixed order, or the body and its description.
Result<CheckedCostBasisRecord> check_cost_basis_record(
    const cli::billing_command::cost_basis::Record& args);

// The exchange rate between two upper-cased currency codes: none when they agree and no rate is
// given (blank counts as none), refused when they agree and one is given or differ and none is,
// else the rate as its decimal digits: a whole part, at most six decimals, above zero.
Result<std::optional<json::DecimalNumber>> check_supplier_fx_rate(
    std::string_view currency, std::string_view supplier_currency,
    const std::optional<std::string>& rate);

}  // namespace harbrix::billing
