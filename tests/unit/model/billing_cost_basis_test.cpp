// Cost windows, below-floor decisions and the cost assessment of a product package.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/cost_basis.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_cost_basis_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// Holds the 17 members a cost basis must have. The other three of its 20, `effectiveUntil`,
// `supplierFxRate` and `setupAmortisationMonths`, are optional and are laid over it where a test
// needs them.
constexpr std::string_view kBasis = R"({"capacityUnits":8,"currency":"ZAR","effectiveFrom":"2026-10-01T00:00:00+02:00",
    "fxCents":400,"observedOn":"2026-09-30T12:00:00Z","packageKey":"mhu-standard","payingUnits":6,
    "paymentFeeCents":900,"product":"MHU","reservedUnits":1,"setupAmountCents":10000,
    "sourceReference":"Supplier price list 2026-09","supplierAmountCents":4200,"supplierCurrency":"EUR",
    "supportCents":2500,"trafficCents":1500,"uuid":"c-1"})";
constexpr std::string_view kException = R"({"amountCents":12000,"costBasisUuid":"c-1","currency":"ZAR",
    "packageKey":"mhu-standard","product":"MHU","reason":"Launch partner","recordedAt":"2026-12-01T09:00:00+02:00",
    "recordedByName":"Thandi M.","uuid":"x-1"})";
// Only the required members are given. `problems` is among them: an empty list is accepted, but
// null or a missing member is not.
constexpr std::string_view kAssessment = R"({"assessedAt":"2026-12-17T10:30:00+02:00","packageKey":"sto-block",
    "problems":[],"product":"STO","stale":false,"targetMarginPercent":35})";

TEST(BillingCostBasisRecords, AnAssessmentPrintsItsGoldenDocument) {
    auto assessment = golden::expect_golden<record_checks::read_body<api::BillingProductCostAssessmentData>>("billing_cost_assessment");
    ASSERT_TRUE(assessment);
    // The rate is compared as text, so its four decimals come through exactly and never pass
    // through a floating-point number.
    EXPECT_EQ(assessment->supplierFxRate, "19.8735");
    // Asserts the size first, so that `problems[1]` below is known to exist.
    ASSERT_EQ(assessment->problems.size(), 2U);
    EXPECT_EQ(assessment->problems[1], BillingCostAssessmentIssue::currency_mismatch);
    ASSERT_TRUE(assessment->observedOn.value);
    // The fraction `.25` and the offset `+02:00` both survive; the time is not converted to UTC.
    EXPECT_EQ(assessment->assessedAt.text(), "2026-12-17T10:30:00.25+02:00");
}

// The open ends of a window and of an assessment may also be missing from the array form.
TEST(BillingCostBasisRecords, OpenEndsReadAsNone) {
    // Three values fill places 0 to 2. Place 3 is `effectiveUntil`, which may be missing and reads
    // as none, so the reader goes on to place 4, `fxCents`, and fails there. That is why the
    // message says length 4 although the array holds 3 values.
    Json values = Json::array();
    for (const char* name : {"capacityUnits", "currency", "effectiveFrom"}) values.push_back(Json::parse(kBasis)[name]);
    EXPECT_EQ(read_outcome<api::BillingProductCostBasisData>(values.dump()),
              "invalid length 4, expected struct BillingProductCostBasisData with 20 elements");

    // An explicit null has to read the same as a missing member. The basis never had the other two
    // members, so the check below covers null and absence together.
    auto open = json::parse_json_body<api::BillingProductCostBasisData>(laid_over_text(kBasis, R"({"effectiveUntil":null})"));
    ASSERT_TRUE(open) << open.failure().message;
    EXPECT_FALSE(open->effectiveUntil.value || open->supplierFxRate || open->setupAmortisationMonths);
    auto closed = json::parse_json_body<api::BillingProductCostBasisData>(
        laid_over_text(kBasis, R"({"effectiveUntil":"2027-01-01T00:00:00+02:00","supplierFxRate":"19.50"})"));
    // Streams the reader's own message, so a failed parse tells its cause before the test stops.
    ASSERT_TRUE(closed) << closed.failure().message;
    ASSERT_TRUE(closed->effectiveUntil.value);
    EXPECT_EQ(closed->effectiveUntil.value->text(), "2027-01-01T00:00:00+02:00");
    EXPECT_EQ(closed->supplierFxRate, "19.50");

    // The same effect as above: eleven values are given, the twelfth member may be missing, and
    // the reader stops at the next required one, so it reports 12.
    const Json eleven = Json::parse(R"([null,"2026-12-17T10:30:00Z",null,null,null,null,null,null,null,null,null])");
    EXPECT_EQ(read_outcome<api::BillingProductCostAssessmentData>(eleven.dump()),
              "invalid length 12, expected struct BillingProductCostAssessmentData with 29 elements");
}

// A cost basis must have `observedOn`, while an assessment accepts it as null. `effectiveFrom`
// needs a time and an offset, so a bare date fails. Exchange rates must be strings: the number
// 19.8735 is refused even though its digits are the same.
TEST(BillingCostBasisRecords, RefuseWhatTheRulesRefuse) {
    const auto basis = read_outcome<api::BillingProductCostBasisData>;
    const auto bases = read_outcome<api::BillingProductCostBasisCollectionData>;
    const auto exception = read_outcome<api::BillingCostFloorExceptionData>;
    const auto exceptions = read_outcome<api::BillingCostFloorExceptionCollectionData>;
    const auto assessment = read_outcome<api::BillingProductCostAssessmentData>;
    // `body` owns its text because many rows are assembled at run time, whereas `expected` only
    // views string literals. In the rows, `[[]]` is a collection in array form whose one member is
    // an empty list, while `[]` lacks that member. Problem words use hyphens, so
    // `supplier_fx_rate_missing` is unknown and `supplier-fx-rate-missing` passes.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kBasis), basis, "ok"},
        {left_out(Json::parse(kBasis), "observedOn").dump(), basis, "missing field `observedOn`"},
        {laid_over_text(kBasis, R"({"effectiveFrom":"2026-10-01"})"), basis,
         "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {laid_over_text(kBasis, R"({"supplierFxRate":19.8735})"), basis,
         "invalid type: floating point `19.8735`, expected a string"},
        {R"({"items":[]})", bases, "ok"},
        {"[[]]", bases, "ok"},
        {"{}", bases, "missing field `items`"},
        {"[]", bases, "invalid length 0, expected struct BillingProductCostBasisCollectionData with 1 element"},
        {std::string(kException), exception, "ok"},
        {laid_over_text(kException, R"({"product":"mhu"})"), exception,
         "unknown variant `mhu`, expected one of `MHU`, `MHS`, `STO`, `TRF`, `SUN`"},
        {"[]", exceptions, "invalid length 0, expected struct BillingCostFloorExceptionCollectionData with 1 element"},
        {std::string(kAssessment), assessment, "ok"},
        {left_out(Json::parse(kAssessment), "problems").dump(), assessment, "missing field `problems`"},
        {laid_over_text(kAssessment, R"({"problems":null})"), assessment, "invalid type: null, expected a sequence"},
        {laid_over_text(kAssessment, R"({"problems":["supplier_fx_rate_missing"]})"), assessment,
         "unknown variant `supplier_fx_rate_missing`, expected one of `missing`, `stale`, `currency-unsupported`, "
         "`currency-mismatch`, `supplier-fx-rate-missing`"},
        {laid_over_text(kAssessment, R"({"problems":["supplier-fx-rate-missing","currency-unsupported"],"observedOn":null})"),
         assessment, "ok"},
    };
    // Printing the body identifies the row, since the rows carry no names.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace billing_cost_basis_test
}  // namespace harbrix
