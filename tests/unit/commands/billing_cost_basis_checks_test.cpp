// The checks of `billing cost-basis record`: the exchange-rate rule, the fixed order in which the
// checks run (the first fault wins), the counts and amounts, and the body and description they
// produce, the rate kept as its digits.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/tree/billing.hpp"
#include "commands/billing/cost_basis_record.hpp"
#include "json/write_record.hpp"
#include "support/shown_text.hpp"

namespace harbrix::billing {
namespace billing_cost_basis_checks_test {
namespace {

using Record = cli::billing_command::cost_basis::Record;

Record valid_record() {
    Record record;
    record.product = "MHU";
    record.package_key = " mhu-standard ";
    record.currency = " zar";
    record.supplier_amount = "145.50";
    record.supplier_currency = "ZAR";
    record.capacity_units = "10";
    record.paying_units = "8";
    record.source_reference = " Supplier list ";
    record.observed_on = " 2025-02-28 ";
    record.from = "2025-03-01";
    return record;
}

std::string outcome(const Record& record) {
    auto checked = check_cost_basis_record(record);
    if (!checked) return checked.failure().message;
    return json::write_request_json(checked->request);
}

TEST(CostBasisRecordChecks, ExchangeRateRule) {
    struct Case {
        const char* currency;
        const char* supplier;
        std::optional<std::string> rate;
        std::string result;  // the number token, "none", or the refusal
    };
    const std::string positive = "--supplier-fx-rate is a positive decimal, e.g. 19.50 (got {}).";
    const auto refused = [&](const std::string& text) {
        return positive.substr(0, positive.find("{}")) + text + ").";
    };
    const Case cases[] = {
        {"ZAR", "ZAR", std::nullopt, "none"},
        {"ZAR", "ZAR", "  ", "none"},
        {"ZAR", "ZAR", "19.5",
         "--supplier-fx-rate does not apply: the supplier figure and the sale are both in ZAR, so "
         "nothing converts."},
        {"ZAR", "EUR", std::nullopt,
         "--supplier-fx-rate is required: the supplier bills in EUR and the basis is read in ZAR, "
         "so state the ZAR units one EUR unit buys."},
        {"ZAR", "EUR", " ",
         "--supplier-fx-rate is required: the supplier bills in EUR and the basis is read in ZAR, "
         "so state the ZAR units one EUR unit buys."},
        {"ZAR", "EUR", "19.50", "19.5"},
        {"ZAR", "EUR", " 20 ", "20"},
        {"ZAR", "EUR", "20.000000", "20"},
        {"ZAR", "EUR", "0.000001", "0.000001"},
        {"ZAR", "EUR", "007.250", "7.25"},
        {"ZAR", "EUR", "12345678901234.567891", "12345678901234.567891"},
        {"ZAR", "EUR", "98765432109876543210", "98765432109876543210"},
        {"ZAR", "EUR", ".5", refused(".5")},
        {"ZAR", "EUR", "5.", refused("5.")},
        {"ZAR", "EUR", "1.2345678", refused("1.2345678")},
        {"ZAR", "EUR", "0", refused("0")},
        {"ZAR", "EUR", "0.000000", refused("0.000000")},
        {"ZAR", "EUR", "-2", refused("-2")},
        {"ZAR", "EUR", "1e3", refused("1e3")},
        {"ZAR", "EUR", "1,5", refused("1,5")},
        {"ZAR", "EUR", "+1", refused("+1")},
    };
    for (const auto& c : cases) {
        auto rate = check_supplier_fx_rate(c.currency, c.supplier, c.rate);
        std::string result;
        if (!rate) {
            result = rate.failure().message;
        } else {
            result = *rate ? (*rate)->json_number_token() : "none";
        }
        EXPECT_EQ(result, c.result) << c.rate.value_or("(absent)");
    }
}

TEST(CostBasisRecordChecks, TheFirstFaultInTheFixedOrderWins) {
    struct Case {
        const char* what;
        void (*spoil)(Record&);
        std::string message;
    };
    const std::string usage = "\n\nharbrix billing <subcommand> [flags]";
    const Case cases[] = {
        {"every field bad", [](Record& r) {
             r.currency = "rand"; r.supplier_currency = "E"; r.from = "x"; r.observed_on = "y";
             r.capacity_units = "4.0"; r.supplier_amount = ""; },
         "--currency is a three-letter currency code, such as ZAR or EUR (got rand)."},
        {"supplier currency before the rate", [](Record& r) {
             r.supplier_currency = "EU"; r.supplier_fx_rate = "x"; },
         "--supplier-currency is a three-letter currency code, such as ZAR or EUR (got EU)."},
        {"the rate before --from", [](Record& r) { r.supplier_fx_rate = "2"; r.from = "soon"; },
         "--supplier-fx-rate does not apply: the supplier figure and the sale are both in ZAR, so "
         "nothing converts."},
        {"--from before --observed-on", [](Record& r) { r.from = "2025-13-01"; r.observed_on = "soon"; },
         "--from must be an ISO-8601 date, as YYYY-MM-DD (got 2025-13-01)." + usage},
        {"--until before --observed-on", [](Record& r) { r.until = " later "; r.observed_on = "soon"; },
         "--until must be an ISO-8601 date, as YYYY-MM-DD (got later)." + usage},
        {"--observed-on is a plain date", [](Record& r) {
             r.observed_on = "2025-02-28T00:00:00Z"; r.setup_amortisation_months = "x"; },
         "--observed-on must be an ISO-8601 date, as YYYY-MM-DD (got 2025-02-28T00:00:00Z)."},
        {"months before capacity", [](Record& r) { r.setup_amortisation_months = "-1"; r.capacity_units = "x"; },
         "--setup-amortisation-months is a whole number (got \"-1\")."},
        {"capacity 4.0", [](Record& r) { r.capacity_units = "4.0"; r.fx_cost = "x"; },
         "--capacity-units is a whole number (got \"4.0\")."},
        {"capacity 2^63", [](Record& r) { r.capacity_units = "9223372036854775808"; },
         "--capacity-units is a whole number this command can hold (got \"9223372036854775808\")."},
        {"capacity blank", [](Record& r) { r.capacity_units = " "; }, "--capacity-units is required."},
        {"fx cost before paying units", [](Record& r) { r.fx_cost = "1.234"; r.paying_units = "x"; },
         "--fx-cost is an amount with at most two decimal places, in its currency's major unit, e.g. "
         "145.50 (got 1.234)."},
        {"paying units before payment fee", [](Record& r) { r.paying_units = "8 units"; r.payment_fee = "x"; },
         "--paying-units is a whole number (got \"8 units\")."},
        {"payment fee before reserved units", [](Record& r) { r.payment_fee = "-1"; r.reserved_units = "x"; },
         "--payment-fee is an amount with at most two decimal places, in its currency's major unit, e.g. "
         "145.50 (got -1)."},
        {"reserved units before setup", [](Record& r) { r.reserved_units = "1.5"; r.setup_amount = "x"; },
         "--reserved-units is a whole number (got \"1.5\")."},
        {"setup before supplier amount", [](Record& r) { r.setup_amount = "1,00"; r.supplier_amount = ""; },
         "--setup-amount is an amount with at most two decimal places, in its currency's major unit, e.g. "
         "145.50 (got 1,00)."},
        {"supplier amount blank", [](Record& r) { r.supplier_amount = "  "; r.support = "x"; },
         "--supplier-amount is required."},
        {"support before traffic", [](Record& r) { r.support = ".5"; r.traffic = "x"; },
         "--support is an amount with at most two decimal places, in its currency's major unit, e.g. "
         "145.50 (got .5)."},
        {"traffic last", [](Record& r) { r.traffic = "12."; },
         "--traffic is an amount with at most two decimal places, in its currency's major unit, e.g. "
         "145.50 (got 12.)."},
    };
    for (const auto& c : cases) {
        Record record = valid_record();
        c.spoil(record);
        EXPECT_EQ(outcome(record), c.message) << c.what;
    }
}

TEST(CostBasisRecordChecks, BodyAndDescription) {
    // The least a window needs: every one of the nineteen members still sent.
    auto least = check_cost_basis_record(valid_record());
    ASSERT_TRUE(least) << least.failure().message;
    EXPECT_EQ(json::write_request_json(least->request),
              R"({"capacityUnits":10,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z","effectiveUntil":null,)"
              R"("fxCents":0,"observedOn":"2025-02-28","packageKey":"mhu-standard","payingUnits":8,)"
              R"("paymentFeeCents":0,"product":"MHU","reservedUnits":0,"setupAmortisationMonths":null,)"
              R"("setupAmountCents":0,"sourceReference":"Supplier list","supplierAmountCents":14550,)"
              R"("supplierCurrency":"ZAR","supplierFxRate":null,"supportCents":0,"trafficCents":0})");
    EXPECT_EQ(least->description,
              "Record a MHU cost basis for mhu-standard in ZAR, from 2025-03-01 with no end yet.\n"
              "  supplier: ZAR 145.50\n"
              "  recurring: ZAR 0.00 traffic, ZAR 0.00 support, ZAR 0.00 payment fee, ZAR 0.00 fx, no setup\n"
              "  lot: 10 unit(s), 0 reserved, 8 expected to be paid for\n"
              "  read from Supplier list on 2025-02-28");

    Record every = valid_record();
    every.supplier_currency = "eur";
    every.supplier_fx_rate = "19.50";
    every.from = " 2025-03-01T02:00:00+02:00 ";
    every.until = "2025-12-31T23:59:59.5-01:00";
    every.setup_amount = "0";
    every.setup_amortisation_months = "12";
    every.reserved_units = "2";
    every.traffic = "1";
    every.support = "1234.5";
    every.payment_fee = "0.05";
    every.fx_cost = "3.10";
    every.supplier_amount = "0";
    auto full = check_cost_basis_record(every);
    ASSERT_TRUE(full) << full.failure().message;
    EXPECT_EQ(json::write_request_json(full->request),
              R"({"capacityUnits":10,"currency":"ZAR","effectiveFrom":"2025-03-01T00:00:00Z",)"
              R"("effectiveUntil":"2026-01-01T00:59:59.5Z","fxCents":310,"observedOn":"2025-02-28",)"
              R"("packageKey":"mhu-standard","payingUnits":8,"paymentFeeCents":5,"product":"MHU","reservedUnits":2,)"
              R"("setupAmortisationMonths":12,"setupAmountCents":0,"sourceReference":"Supplier list",)"
              R"("supplierAmountCents":0,"supplierCurrency":"EUR","supplierFxRate":19.5,"supportCents":123450,)"
              R"("trafficCents":100})");
    EXPECT_EQ(full->description,
              "Record a MHU cost basis for mhu-standard in ZAR, from 2025-03-01T02:00:00+02:00 until "
              "2025-12-31T23:59:59.5-01:00.\n"
              "  supplier: EUR 0.00 at 19.5 ZAR per EUR\n"
              "  recurring: ZAR 1.00 traffic, ZAR 1 234.50 support, ZAR 0.05 payment fee, ZAR 3.10 fx, no setup\n"
              "  lot: 10 unit(s), 2 reserved, 8 expected to be paid for\n"
              "  read from Supplier list on 2025-02-28");

    every.setup_amount = "250";
    auto spread = check_cost_basis_record(every);
    ASSERT_TRUE(spread);
    EXPECT_NE(testing::piped(spread->description).find(", setup ZAR 250.00 over 12 month(s)\n"), std::string::npos);
    every.setup_amortisation_months.reset();
    auto lump = check_cost_basis_record(every);
    ASSERT_TRUE(lump);
    EXPECT_NE(testing::piped(lump->description).find(", setup ZAR 250.00\n"), std::string::npos);
}

}  // namespace
}  // namespace billing_cost_basis_checks_test
}  // namespace harbrix::billing
