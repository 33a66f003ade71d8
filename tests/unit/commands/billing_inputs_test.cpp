// The billing value checks: each a table of texts to the typed value or the exact refusal.

#include "commands/billing/billing_inputs.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace harbrix::billing {
namespace billing_inputs_test {
namespace {

using namespace std::chrono;

// Runs tables of option texts through the billing parsers and compares each outcome as a single
// string. A helper turns both values and failures into text, so accepted and refused inputs share
// a table and refusals are matched word for word. The required-argument and date refusals end with
// this usage block, while the amount, currency and whole-number refusals do not.
const std::string kUsage = "\n\nharbrix billing <subcommand> [flags]";

template <typename T>
std::string outcome_of(const Result<T>& result) {
    // Failures leave here first, because the branches below dereference the result. The prefix
    // keeps a refusal from being mistaken for a parsed text.
    if (!result) return "fails: " + result.failure().message;
    // Branches that do not fit T are discarded at compile time; otherwise std::to_string would
    // fail to compile for a date or a string. The optional number has two layers: the parse may
    // succeed and still hold no number, which is shown as absent.
    if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) {
        return *result ? std::to_string(**result) : "absent";
    } else if constexpr (std::is_same_v<T, std::chrono::year_month_day>) {
        return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(result->year()),
                           static_cast<unsigned>(result->month()),
                           static_cast<unsigned>(result->day()));
    } else if constexpr (std::is_same_v<T, OffsetDateTime>) {
        // The timestamp is written in UTC, so a leftover offset would not show in it. The suffix
        // exposes one, and since no table expects the suffix, parsed instants must carry offset
        // zero.
        return format_timestamp_millis_utc(*result) +
               (result->offset == minutes{0} ? "" : " not at UTC");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return *result;
    } else {
        return std::to_string(*result);
    }
}

// An empty optional stands for an option that was not given, which is different from an empty
// text. Tests that dereference the text directly must have no such row.
struct Case {
    std::optional<std::string> text;
    std::string expected;
};

TEST(BillingInputs, RequireBillingArgumentTrims) {
    // U+3000 is the ideographic space, so trimming reaches beyond ASCII blanks. Inner spaces are
    // kept, and a text of blanks alone counts as missing.
    const std::vector<Case> table = {
        {"x", "x"},
        {" \t x \u3000", "x"},
        {"a b", "a b"},
        {"  ", "fails: --month is required." + kUsage},
        {"", "fails: --month is required." + kUsage},
        {std::nullopt, "fails: --month is required." + kUsage},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(require_billing_argument("--month", c.text)), c.expected)
            << c.text.value_or("<absent>");
    }
}

TEST(BillingInputs, PositiveAmountOfRand) {
    auto refused = [](const std::string& text) {
        return "fails: --amount must be a positive amount of rand with at most two decimal "
               "places, e.g. 12.50 (got " +
               text + ").";
    };
    // Results are in cents, so 12.5 reads as 12.50 and gives 1250. The largest amount accepted,
    // 92233720368547758.07, is exactly the signed 64-bit maximum in cents; one cent more is
    // refused instead of wrapping. Surrounding blanks are refused too, unlike in the major-unit
    // option.
    const std::vector<Case> table = {
        {"12.50", "1250"},
        {"12.5", "1250"},
        {"0.01", "1"},
        {"0012", "1200"},
        {"92233720368547758.07", "9223372036854775807"},
        {"92233720368547758.08", refused("92233720368547758.08")},
        {"0", refused("0")},
        {"0.00", refused("0.00")},
        {"-5", refused("-5")},
        {"+5", refused("+5")},
        {"1,000.00", refused("1,000.00")},
        {"12.345", refused("12.345")},
        {"12.", refused("12.")},
        {".5", refused(".5")},
        {"1e3", refused("1e3")},
        {" 12.50", refused(" 12.50")},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(parse_positive_amount_option(*c.text)), c.expected) << *c.text;
    }
}

TEST(BillingInputs, CalendarDatesAndDateTimes) {
    auto refused = [](const std::string& text) {
        return "fails: --from must be an ISO-8601 date, as YYYY-MM-DD (got " + text + ")." + kUsage;
    };
    // Both the shape and the calendar count: 2024 is a leap year and has a 29 February, 2025 does
    // not. Nothing is trimmed, and +025 fills four characters but is not four digits.
    const std::vector<Case> dates = {
        {"2024-02-29", "2024-02-29"},
        {"0000-01-01", "0000-01-01"},
        {"2025-02-29", refused("2025-02-29")},
        {"2025-1-5", refused("2025-1-5")},
        {"2025-01-05 ", refused("2025-01-05 ")},
        {"05/01/2025", refused("05/01/2025")},
        {"2025-13-01", refused("2025-13-01")},
        {"+025-01-01", refused("+025-01-01")},
    };
    for (const auto& c : dates) {
        EXPECT_EQ(outcome_of(parse_billing_calendar_date("--from", *c.text)), c.expected)
            << *c.text;
    }

    // Offsets are resolved to UTC, which can change the day: 01:30 at +03:00 on 1 January is 22:30
    // on 31 December. A date alone means midnight UTC, and lower-case t and z are accepted.
    const std::vector<Case> instants = {
        {"2025-01-05T10:00:00+02:00", "2025-01-05T08:00:00.000Z"},
        {"2025-01-05", "2025-01-05T00:00:00.000Z"},
        {"2024-02-29", "2024-02-29T00:00:00.000Z"},
        {"2025-01-01T01:30:00+03:00", "2024-12-31T22:30:00.000Z"},
        {"2025-01-05t10:00:00.25z", "2025-01-05T10:00:00.250Z"},
        {"2025-02-29", refused("2025-02-29")},
        {"2025-02-29T00:00:00Z", refused("2025-02-29T00:00:00Z")},
        {"yesterday", refused("yesterday")},
        {"", refused("")},
        // The UTC form leaves the years a date holds: refused in order, never a crash.
        {"9999-12-31T23:00:00-02:00", refused("9999-12-31T23:00:00-02:00")},
        {"0000-01-01T00:30:00+01:00", refused("0000-01-01T00:30:00+01:00")},
    };
    for (const auto& c : instants) {
        EXPECT_EQ(outcome_of(parse_billing_date_argument("--from", *c.text)), c.expected)
            << *c.text;
    }
}

TEST(BillingInputs, OptionalTextMembersAreTrimmedOnlyWhenGiven) {
    // An absent member stays absent while a blank one becomes an empty text, so the two remain
    // distinguishable.
    EXPECT_EQ(trim_optional_text_member(std::nullopt), std::nullopt);
    EXPECT_EQ(trim_optional_text_member(std::string(" Cape Town\n")), "Cape Town");
    EXPECT_EQ(trim_optional_text_member(std::string("  ")), "");
}

TEST(BillingInputs, CurrencyCodes) {
    auto refused = [](const std::string& text) {
        return "fails: --currency is a three-letter currency code, such as ZAR or EUR (got " +
               text + ").";
    };
    // Blanks are trimmed before the check and the refusal quotes the trimmed text, ZA for " ZA ".
    // É is a letter, but not one of A to Z.
    const std::vector<Case> table = {
        {" eur ", "EUR"},
        {"ZAR", "ZAR"},
        {"uSd", "USD"},
        {" ZA ", refused("ZA")},
        {"ZARS", refused("ZARS")},
        {"Z1R", refused("Z1R")},
        {"ÉUR", refused("ÉUR")},
        {"", refused("")},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(parse_currency_code_option("--currency", *c.text)), c.expected)
            << *c.text;
    }
}

TEST(BillingInputs, WholeNumbers) {
    const std::string not_whole = "fails: --reserved-units is a whole number (got \"";
    // Absent and blank both mean no number, without failure. A run of digits past the signed
    // 64-bit maximum gets its own message, so it is not reported as malformed; any sign, even a
    // plus, is.
    const std::vector<Case> table = {
        {"007", "7"},
        {" 12 ", "12"},
        {"9223372036854775807", "9223372036854775807"},
        {std::nullopt, "absent"},
        {" ", "absent"},
        {"-1", not_whole + "-1\")."},
        {"1 000", not_whole + "1 000\")."},
        {"+1", not_whole + "+1\")."},
        {"9223372036854775808",
         "fails: --reserved-units is a whole number this command can hold (got "
         "\"9223372036854775808\")."},
        {"99999999999999999999999",
         "fails: --reserved-units is a whole number this command can hold (got "
         "\"99999999999999999999999\")."},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(parse_optional_whole_number_option("--reserved-units", c.text)),
                  c.expected)
            << c.text.value_or("<absent>");
    }

    // For a required option, absent and blank become failures instead of an empty result.
    const std::vector<Case> required = {
        {"007", "7"},
        {std::nullopt, "fails: --paying-units is required."},
        {"  ", "fails: --paying-units is required."},
        {"x", "fails: --paying-units is a whole number (got \"x\")."},
    };
    for (const auto& c : required) {
        EXPECT_EQ(outcome_of(parse_required_whole_number_option("--paying-units", c.text)),
                  c.expected)
            << c.text.value_or("<absent>");
    }
}

TEST(BillingInputs, MajorUnitAmountsAcceptZero) {
    auto refused = [](const std::string& text) {
        return "fails: --supplier-amount is an amount with at most two decimal places, in its "
               "currency's major unit, e.g. 145.50 (got " +
               text + ").";
    };
    // Zero passes here, unlike in the positive amount, and blanks are trimmed. An amount too large
    // for 64 bits of cents gets the same refusal as a malformed one.
    const std::vector<Case> table = {
        {"0", "0"},
        {" 145.50 ", "14550"},
        {"145.5", "14550"},
        {std::nullopt, "absent"},
        {"  ", "absent"},
        {" 12.345 ", refused("12.345")},
        {"-1", refused("-1")},
        {"92233720368547758.08", refused("92233720368547758.08")},
    };
    for (const auto& c : table) {
        EXPECT_EQ(outcome_of(parse_major_unit_amount_option("--supplier-amount", c.text)),
                  c.expected)
            << c.text.value_or("<absent>");
    }
}

}  // namespace
}  // namespace billing_inputs_test
}  // namespace harbrix::billing
