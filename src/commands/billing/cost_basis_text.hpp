#pragma once
// The answers of `billing cost-basis`: the text and JSON of a window write, the blocks of the
// window list and of the below-floor decisions, and the lines of an assessment. Texts are their
// lines joined by single line breaks without a final one (the answer printer adds it); widths
// count the columns a value takes where it is shown, and a longer value is printed whole.

#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/billing/cost_basis.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix::billing {

// "MHU", "MHS", "STO", "TRF" or "SUN".
std::string_view get_billing_product_code_text(api::BillingProductCode product);

using CostBasisWriteOutcome = WriteOutcome<api::BillingProductCostBasisData>;

// {"kind": "costBasisWrite", "outcome": {...}}, the window as its full record.
json::Json cost_basis_write_outcome_json(const CostBasisWriteOutcome& outcome);
// The dry-run text, or the description and "Cost basis {} now covers {} → {}.".
Text render_cost_basis_write_text(const CostBasisWriteOutcome& outcome);
// The same for a write whose description is laid out of its own lines, which a terminal shows
// as lines; the outcome's description holds its bytes.
Text render_cost_basis_write_text(const CostBasisWriteOutcome& outcome, const Text& description);

// Six lines per window, blank lines between windows; one line when there is none.
Text render_cost_bases(const std::vector<api::BillingProductCostBasisData>& bases);

// The header, the figures of the covering window when there is one, and the problem lines.
Text render_cost_assessment(const api::BillingProductCostAssessmentData& assessment);

// Three lines per decision, no blank line between them; one line when there is none.
Text render_cost_floor_exceptions(
    const std::vector<api::BillingCostFloorExceptionData>& exceptions);

// "Recorded the below-floor decision: {amount} for {product} {package key} ({uuid})."
Text render_cost_floor_exception_recorded(const api::BillingCostFloorExceptionData& exception);

}  // namespace harbrix::billing
