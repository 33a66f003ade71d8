/*
 * Reads cost windows, cost floor exceptions and package assessments from JSON text, passing the
 * shared parser's Result straight to the caller.
 */
#include "model/billing/cost_basis.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingProductCostBasisData> parse_billing_product_cost_basis_data(std::string_view body) {
    return json::parse_json_body<BillingProductCostBasisData>(body);
}

// The target is a record whose one member is the `items` vector, not a bare vector; the exception
// collection below has the same shape.
Result<BillingProductCostBasisCollectionData> parse_billing_product_cost_basis_collection_data(
    std::string_view body) {
    return json::parse_json_body<BillingProductCostBasisCollectionData>(body);
}

Result<BillingCostFloorExceptionData> parse_billing_cost_floor_exception_data(std::string_view body) {
    return json::parse_json_body<BillingCostFloorExceptionData>(body);
}

Result<BillingCostFloorExceptionCollectionData> parse_billing_cost_floor_exception_collection_data(
    std::string_view body) {
    return json::parse_json_body<BillingCostFloorExceptionCollectionData>(body);
}

Result<BillingProductCostAssessmentData> parse_billing_product_cost_assessment_data(
    std::string_view body) {
    return json::parse_json_body<BillingProductCostAssessmentData>(body);
}

}  // namespace harbrix::api
