/*
 * Exercises the writing of calendar dates into JSON slots as YYYY-MM-DD strings. Dates that exist
 * and whose year lies within 0 to 9999 go through both the plain writer and the optional one,
 * which must agree. Dates without such a form must fail and leave the slot as it was, and an
 * absent date becomes null.
 */
#include "clock/date_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace harbrix {
namespace date_json_test {
namespace {

using std::chrono::year;

TEST(DateJson, WritesExistingDatesAsYearMonthDay) {
    const struct {
        std::chrono::year_month_day date;
        const char* text;
    } cases[] = {
        {year(2026) / 3 / 9, "2026-03-09"},
        {year(2024) / 2 / 29, "2024-02-29"},
        {year(0) / 1 / 1, "0000-01-01"},
        {year(7) / 12 / 31, "0007-12-31"},
        {year(9999) / 12 / 31, "9999-12-31"},
    };
    for (const auto& c : cases) {
        Json slot;
        ASSERT_TRUE(write_date_json(c.date, slot)) << c.text;
        EXPECT_EQ(slot, Json(c.text));
        Json optional_slot;
        ASSERT_TRUE(write_optional_date_json(c.date, optional_slot)) << c.text;
        EXPECT_EQ(optional_slot, Json(c.text));
    }
}

TEST(DateJson, RefusesDatesWithoutAFourDigitForm) {
    // The / operator builds a date without checking it, so 2026-02-29 and month 13 reach the
    // writer, which has to test them itself.
    const std::chrono::year_month_day cases[] = {
        year(2026) / 2 / 29,
        year(2026) / 13 / 1,
        year(2026) / 4 / 31,
        year(2026) / 1 / 0,
        year(10000) / 1 / 1,
        year(-1) / 12 / 31,
    };
    for (const auto& date : cases) {
        // The slot starts with a value so that a refused write that had already touched it would
        // show.
        Json slot = "kept";
        auto written = write_date_json(date, slot);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().exit_kind, ExitKind::Unusable);
        EXPECT_EQ(slot, Json("kept"));
        EXPECT_FALSE(write_optional_date_json(date, slot));
    }
    Json slot;
    auto written = write_date_json(year(2026) / 2 / 29, slot);
    EXPECT_EQ(written.failure().message,
              "The date with year 2026, month 2 and day 29 cannot be written as YYYY-MM-DD.");
}

TEST(DateJson, NoDateIsNull) {
    Json object = {{"effectiveOn", "x"}};
    ASSERT_TRUE(write_optional_date_json(std::nullopt, object["effectiveOn"]));
    EXPECT_EQ(object.dump(), R"({"effectiveOn":null})");
}

}  // namespace
}  // namespace date_json_test
}  // namespace harbrix
