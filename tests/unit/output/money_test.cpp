/*
 * Pins the exact strings the money formatters produce from whole cents held in 64-bit integers.
 * The formatters differ in where the sign goes, whether thousands are grouped and where the
 * currency stands, so the same amounts are run through several of them and compared side by side.
 */
#include "output/money.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace harbrix {
namespace money_test {
namespace {

// Its magnitude is one more than kMostPositive and does not fit in the same type, so a formatter
// that simply negated the amount would overflow.
constexpr std::int64_t kMostNegative = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMostPositive = std::numeric_limits<std::int64_t>::max();

TEST(MoneyFormatting, EveryFormatterOverSignsGroupingAndLimits) {
    struct Case {
        std::int64_t cents;
        std::string currency_amount;
        std::string price_list_amount;
        std::string decimal;
    };
    // The currency form puts the minus after the currency, the price list form before it, and the
    // decimal form has no grouping. For -5 the whole part is 0, since -5 / 100 truncates to zero,
    // so the sign has to come from the cents themselves.
    const Case cases[] = {
        {0, "EUR 0.00", "EUR 0.00", "0.00"},
        {5, "EUR 0.05", "EUR 0.05", "0.05"},
        {-5, "EUR -0.05", "-EUR 0.05", "-0.05"},
        {-100, "EUR -1.00", "-EUR 1.00", "-1.00"},
        {99, "EUR 0.99", "EUR 0.99", "0.99"},
        {12345, "EUR 123.45", "EUR 123.45", "123.45"},
        {100000, "EUR 1 000.00", "EUR 1 000.00", "1000.00"},
        {99999999, "EUR 999 999.99", "EUR 999 999.99", "999999.99"},
        {123456789, "EUR 1 234 567.89", "EUR 1 234 567.89", "1234567.89"},
        {-123456789, "EUR -1 234 567.89", "-EUR 1 234 567.89", "-1234567.89"},
        {kMostPositive, "EUR 92 233 720 368 547 758.07", "EUR 92 233 720 368 547 758.07",
         "92233720368547758.07"},
        {kMostNegative, "EUR -92 233 720 368 547 758.08", "-EUR 92 233 720 368 547 758.08",
         "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_currency_amount(c.cents, "EUR"), c.currency_amount) << c.cents;
        EXPECT_EQ(format_price_list_amount(c.cents, "EUR"), c.price_list_amount) << c.cents;
        EXPECT_EQ(format_cents_as_decimal(c.cents), c.decimal) << c.cents;
    }
}

TEST(MoneyFormatting, CurrencyIsWrittenAsGiven) {
    EXPECT_EQ(format_currency_amount(150, "chf"), "chf 1.50");
    // The space after the currency is written even when the currency is empty, which gives a
    // minus, a space and the amount.
    EXPECT_EQ(format_price_list_amount(-150, ""), "- 1.50");
}

// The formatters accept this local type, so they work on anything with these three member names;
// renaming one breaks the calls.
struct Amounts {
    std::int64_t grossCents;
    std::int64_t netCents;
    std::int64_t vatCents;
};

TEST(MoneyFormatting, AmountWithVatNamesAllThreeInOneCurrency) {
    EXPECT_EQ(format_amount_with_vat(Amounts{11500, 10000, 1500}, "EUR"),
              "EUR 115.00 including VAT (EUR 100.00 excluding, VAT EUR 15.00)");
    // These three amounts do not add up: each is printed as given, with its own sign, and none is
    // derived from the others.
    EXPECT_EQ(format_amount_with_vat(Amounts{-123456789, 0, -5}, "USD"),
              "USD -1 234 567.89 including VAT (USD 0.00 excluding, VAT USD -0.05)");
}

TEST(MoneyFormatting, UngroupedAmountsRandAndPriceWithVatRate) {
    EXPECT_EQ(format_currency_amount_ungrouped(123456789, "C"), "C 1234567.89");
    EXPECT_EQ(format_currency_amount_ungrouped(-5, "C"), "C -0.05");
    EXPECT_EQ(format_currency_amount_ungrouped(1250, ""), " 12.50");
    EXPECT_EQ(format_rand_amount(25000), "250.00 rand");
    EXPECT_EQ(format_rand_amount(-150), "-1.50 rand");
    // The rate is in hundredths of a percent: 1500 prints as 15.00% and 1550 as 15.50%. It is
    // printed as passed, even beside a VAT amount of zero.
    EXPECT_EQ(format_price_with_vat_rate(Amounts{11500, 10000, 1500}, "C", 1500),
              "C 115.00 incl. VAT (C 100.00 + C 15.00 VAT at 15.00%)");
    EXPECT_EQ(format_price_with_vat_rate(Amounts{0, 0, 0}, "C", 0), "C 0.00 incl. VAT (C 0.00 + C 0.00 VAT at 0.00%)");
    EXPECT_EQ(format_price_with_vat_rate(Amounts{1, 1, 0}, "C", 1550), "C 0.01 incl. VAT (C 0.01 + C 0.00 VAT at 15.50%)");
}

}  // namespace
}  // namespace money_test
}  // namespace harbrix
