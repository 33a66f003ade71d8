// The texts of `billing cost-basis`: the window write line, the list blocks, the assessment lines
// and the below-floor blocks, compared whole, with the instants shown in their own offsets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/billing/cost_basis_text.hpp"
#include "json/write_record.hpp"
#include "json/record.hpp"
#include "output/json.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix::billing {
namespace billing_cost_basis_text_test {
namespace {

using api::BillingCostFloorExceptionData;
using api::BillingProductCostAssessmentData;
using api::BillingProductCostBasisData;

// The base document with the members of `changed` (an object's members, without braces) laid
// over it.
template <class R>
R read(Result<R> (*parse)(std::string_view), const std::string& base, const std::string& changed) {
    json::Json document = json::Json::parse(base);
    document.update(json::Json::parse("{" + changed + "}"));
    auto record = parse(document.dump());
    EXPECT_TRUE(record) << (record ? std::string() : record.failure().message);
    return record ? *record : R{};
}

// Every member given; `extra` members replace or add to them.
BillingProductCostBasisData basis(const std::string& extra = "") {
    return read(&record_checks::read_body<api::BillingProductCostBasisData>,
                R"({"capacityUnits":8,"currency":"ZAR","effectiveFrom":"2025-03-04T09:30:05.5+02:00",)"
                R"("fxCents":400,"observedOn":"2025-02-28T23:30:00-02:00","packageKey":"mhu-standard",)"
                R"("payingUnits":6,"paymentFeeCents":900,"product":"MHU","reservedUnits":1,)"
                R"("setupAmountCents":0,"sourceReference":"Supplier list 9","supplierAmountCents":4200,)"
                R"("supplierCurrency":"ZAR","supportCents":250000,"trafficCents":1500,"uuid":"cb-1"})",
                extra);
}

TEST(CostBasisText, WriteLineShowsTheWindowInItsOwnOffsets) {
    struct Case {
        std::string extra;
        std::string line;
    };
    const Case cases[] = {
        {"", "Cost basis cb-1 now covers 2025-03-04 9:30:05.5 +02:00:00 \u2192 open."},
        {R"("effectiveFrom":"2025-01-01T00:00:00Z","effectiveUntil":"2026-03-01T17:30:12.123-05:30")",
         "Cost basis cb-1 now covers 2025-01-01 0:00:00.0 +00:00:00 \u2192 2026-03-01 17:30:12.123 -05:30:00."},
    };
    for (const auto& c : cases) {
        const auto sent = CostBasisWriteOutcome::sent(testing::laid_out_context(),
                                                      "Record it.\n  second line", basis(c.extra));
        EXPECT_EQ(render_cost_basis_write_text(sent), "Record it.\n  second line\n" + c.line);
    }
    EXPECT_EQ(render_cost_basis_write_text(CostBasisWriteOutcome::dry_run("End it.")),
              "Would: End it.\nNothing was sent (--dry-run).");
    auto json = render_pretty_json(cost_basis_write_outcome_json(CostBasisWriteOutcome::dry_run("End it.")));
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, "{\n  \"kind\": \"costBasisWrite\",\n  \"outcome\": {\n    \"sent\": false,\n"
                     "    \"description\": \"End it.\"\n  }\n}");
}

TEST(CostBasisText, ListBlocks) {
    EXPECT_EQ(render_cost_bases({}),
              "No cost basis is recorded. Nothing has a measured cost, so nothing can be priced "
              "against one.");
    // An open window bought in its own currency without setup, then a closed one bought in euros
    // under a 17-character key, with a setup cost that is not amortised and more units reserved
    // than bought.
    const auto open = basis();
    const auto closed = basis(
        R"("packageKey":"mhu-standard-plus","effectiveUntil":"2025-06-01T00:00:00Z","supplierCurrency":"EUR",)"
        R"("supplierFxRate":"19.8735000","setupAmountCents":123456,"reservedUnits":9223372036854775807,)"
        R"("capacityUnits":-9223372036854775808,"uuid":"cb-2")");
    EXPECT_EQ(render_cost_bases({open, closed}),
              "  MHU  mhu-standard     ZAR  2025-03-04 9:30:05.5 +02:00:00 \u2192 open\n"
              "    supplier ZAR 42.00\n"
              "    no setup\n"
              "    lot 8 unit(s) \u00b7 reserved 1 \u00b7 paying 6 \u00b7 sellable 7\n"
              "    traffic ZAR 15.00 \u00b7 support ZAR 2 500.00 \u00b7 payment fee ZAR 9.00 \u00b7 fx ZAR 4.00\n"
              "    observed 2025-02-28 from Supplier list 9 \u00b7 basis cb-1\n"
              "\n"
              "  MHU  mhu-standard-plus ZAR  2025-03-04 9:30:05.5 +02:00:00 \u2192 2025-06-01 0:00:00.0 +00:00:00\n"
              "    supplier EUR 42.00 at 19.8735000 ZAR per EUR\n"
              "    setup ZAR 1 234.56 not amortised\n"
              "    lot -9223372036854775808 unit(s) \u00b7 reserved 9223372036854775807 \u00b7 paying 6 \u00b7 "
              "sellable -18446744073709551615\n"
              "    traffic ZAR 15.00 \u00b7 support ZAR 2 500.00 \u00b7 payment fee ZAR 9.00 \u00b7 fx ZAR 4.00\n"
              "    observed 2025-02-28 from Supplier list 9 \u00b7 basis cb-2");
    const auto spread = basis(R"("setupAmountCents":5000,"setupAmortisationMonths":12)");
    EXPECT_NE(testing::piped(render_cost_bases({spread})).find("\n    setup ZAR 50.00 over 12 month(s)\n"),
              std::string::npos);
    const auto zero_setup = basis(R"("setupAmortisationMonths":12)");
    EXPECT_NE(testing::piped(render_cost_bases({zero_setup})).find("\n    no setup\n"), std::string::npos);
}

BillingProductCostAssessmentData assessment(const std::string& members) {
    return read(&record_checks::read_body<api::BillingProductCostAssessmentData>,
                R"({"assessedAt":"2026-03-01T17:30:12.25+02:00","packageKey":"sto-block","product":"STO",)"
                R"("stale":false,"targetMarginPercent":35,"problems":[]})",
                members);
}

TEST(CostBasisText, AssessmentLines) {
    const std::string full =
        R"("costBasisUuid":"cb-1","currency":"ZAR","supplierCurrency":"USD","supplierAmountCents":10000,)"
        R"("supplierFxRate":"18.25","convertedSupplierCents":182500,"recurringCents":190000,"trafficCents":1500,)"
        R"("supportCents":2500,"paymentFeeCents":900,"fxCents":400,"amortisedSetupCents":1250,"capacityUnits":2500,)"
        R"("reservedUnits":100,"payingUnits":2000,"sellableUnits":2400,"coverageBasisPoints":5,"unitCostCents":15003,)"
        R"("breakEvenCents":15003,"floorCents":23082,"observedOn":"2026-02-01T23:00:00-03:00",)"
        R"("saleAmountCents":20000,"marginBasisPoints":-250)";
    struct Case {
        std::string members;
        std::string text;
    };
    const Case cases[] = {
        {full,
         "  STO sto-block  assessed 2026-03-01 17:30:12.25 +02:00:00  basis cb-1\n"
         "    supplier USD 100.00 at 18.25 ZAR per USD = ZAR 1 825.00\n"
         "    recurring ZAR 1 900.00 per lot \u00b7 traffic ZAR 15.00 \u00b7 support ZAR 25.00 \u00b7 payment fee "
         "ZAR 9.00 \u00b7 fx ZAR 4.00 \u00b7 amortised setup ZAR 12.50\n"
         "    lot 2500 unit(s) \u00b7 reserved 100 \u00b7 paying 2000 \u00b7 sellable 2400 \u00b7 coverage 0.05%\n"
         "    unit cost ZAR 150.03 \u00b7 break even ZAR 150.03 \u00b7 floor at 35% margin ZAR 230.82\n"
         "    observed 2026-02-01 \u2014 current\n"
         "    a price of ZAR 200.00 leaves -2.50% margin\n"
         "  usable: nothing about this basis blocks a sale."},
        // No currency: nothing of the figures, even with a basis named.
        {R"("costBasisUuid":"cb-9","problems":["missing","stale"])",
         "  STO sto-block  assessed 2026-03-01 17:30:12.25 +02:00:00  basis cb-9\n"
         "  no cost basis covers this instant, so nothing here has a measured cost.\n"
         "  PROBLEM missing: no cost basis covers this instant, so record one for this product and package key\n"
         "  PROBLEM stale: the supplier figure is older than the platform's bound, so re-observe it"},
        // A currency and nothing else: every figure unknown, the supplier in the basis currency,
        // a rate without its conversion, and a sale without its margin.
        {R"("currency":"ZAR","supplierFxRate":"1","stale":true,"saleAmountCents":100)",
         "  STO sto-block  assessed 2026-03-01 17:30:12.25 +02:00:00\n"
         "    supplier unknown at 1 ZAR per ZAR = not converted\n"
         "    recurring unknown per lot \u00b7 traffic unknown \u00b7 support unknown \u00b7 payment fee unknown \u00b7 "
         "fx unknown \u00b7 amortised setup unknown\n"
         "    lot unknown unit(s) \u00b7 reserved unknown \u00b7 paying unknown \u00b7 sellable unknown \u00b7 coverage unknown\n"
         "    unit cost unknown \u00b7 break even unknown \u00b7 floor at 35% margin unknown\n"
         "    observed never \u2014 out of date, re-observe the supplier figure\n"
         "    a price of ZAR 1.00 leaves unknown margin\n"
         "  usable: nothing about this basis blocks a sale."},
    };
    for (const auto& c : cases) EXPECT_EQ(render_cost_assessment(assessment(c.members)), c.text);
}

TEST(CostBasisText, ExceptionBlocks) {
    EXPECT_EQ(render_cost_floor_exceptions({}), "No below-floor price has been approved.");
    const auto exception = [](const std::string& members) {
        return read(&record_checks::read_body<api::BillingCostFloorExceptionData>,
                    R"({"costBasisUuid":"cb-1","currency":"ZAR","product":"SUN","reason":"Launch partner",)"
                    R"("recordedAt":"2026-12-01T00:30:00+02:00","recordedByName":"Thandi M.","uuid":"x-1"})",
                    members);
    };
    const auto one = exception(R"("amountCents":150000,"packageKey":"sun-basic")");
    const auto two = exception(R"("amountCents":123456789012,"packageKey":"sun-everything-17")");
    EXPECT_EQ(render_cost_floor_exceptions({one, two}),
              "  SUN  sun-basic          ZAR 1 500.00  2026-12-01 by Thandi M.\n"
              "    Launch partner\n"
              "    basis cb-1 \u00b7 exception x-1\n"
              "  SUN  sun-everything-17 ZAR 1 234 567 890.12  2026-12-01 by Thandi M.\n"
              "    Launch partner\n"
              "    basis cb-1 \u00b7 exception x-1");
    EXPECT_EQ(render_cost_floor_exception_recorded(two),
              "Recorded the below-floor decision: ZAR 1 234 567 890.12 for SUN sun-everything-17 (x-1).");
}

}  // namespace
}  // namespace billing_cost_basis_text_test
}  // namespace harbrix::billing
