/*
 * Checks a reader of RFC 3339 dates and times through the fields it returns and the exact reason
 * it gives for refusing a text. Most date-time cases pass through one helper that turns either
 * outcome into a single string, so successes and failures share a table. The rest cover the
 * optional rules, a date without a time, and month lengths.
 */
#include "core/rfc3339.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace harbrix {
namespace rfc3339_test {
namespace {

// Replaces the quote mark and four of the messages with recognisable words. A failure quoting |:|
// therefore took its wording from here, while other reasons, such as a second out of range, read
// the same under any wording.
constexpr Rfc3339Wording kWording{'|', "time missing", "time separator", "offset missing", "offset form"};

// The fields written back in one fixed form, or the failure in the test's words.
std::string read(std::string_view text, const Rfc3339Rules& rules = {}) {
    Rfc3339Failure failure;
    const auto f = read_rfc3339_date_time(text, rules, &failure);
    if (!f) return "refused: " + failure.text(kWording);
    return fmt::format("{}/{}/{} {}:{}:{}.{:09} {}", f->year, f->month, f->day, f->hour, f->minute, f->second,
                       f->nanosecond, f->offset_minutes);
}

TEST(Rfc3339, ReadsTheFieldsAsWritten) {
    // The offset is reported in minutes and not applied to the time: -09:30 gives -(9 * 60 + 30) =
    // -570 and the hour stays 10. A tenth fraction digit is accepted but not kept. Day 32 is out
    // of range for any month, whereas 29 February 2023 gets its own reason.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2025-06-30T10:20:30Z", "2025/6/30 10:20:30.000000000 0"},
        {"2025-06-30t10:20:30z", "2025/6/30 10:20:30.000000000 0"},
        {"2025-06-30 10:20:30-09:30", "2025/6/30 10:20:30.000000000 -570"},
        {"0000-01-01T00:00:00+23:59", "0/1/1 0:0:0.000000000 1439"},
        {"2025-06-30T10:20:30.5Z", "2025/6/30 10:20:30.500000000 0"},
        {"2025-06-30T10:20:30.1234567891Z", "2025/6/30 10:20:30.123456789 0"},
        {"2025-06-30T10:20:30.000000001Z", "2025/6/30 10:20:30.000000001 0"},
        {"2024-02-29T00:00:00Z", "2024/2/29 0:0:0.000000000 0"},
        {"2025-06-30", "refused: time missing"},
        {"2025-06-30_10:20:30Z", "refused: time separator"},
        {"2025-06-30T10:20:30", "refused: offset missing"},
        {"2025-06-30T10:20:30 Z", "refused: offset form"},
        {"2025-06-30T10:20:30Zz", "refused: unexpected text after the offset"},
        {"2025-06-30T10:20:30.Z", "refused: the fraction of a second has no digits"},
        {"2025-06-30T10:20:60Z", "refused: the second is out of range"},
        {"2025-06-30T10:20Z", "refused: expected |:| after the minute"},
        {"2025-06-30T10:20:30+0200", "refused: expected |:| after the offset hour"},
        {"2025-06-30T10:20:30+24:00", "refused: the offset hour is out of range"},
        {"2025-6-30T10:20:30Z", "refused: the month must be two digits"},
        {"025-06-30T10:20:30Z", "refused: the year must be four digits"},
        {"2023-02-29T00:00:00Z", "refused: the day does not exist in that month"},
        {"2025-00-10T00:00:00Z", "refused: the month is out of range"},
        {"2025-01-32T00:00:00Z", "refused: the day is out of range"},
        {"", "refused: the year must be four digits"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(read(text), expected) << text;
    }
}

// The wider rules still need something after the day, and second 60 is returned as 60 without
// carrying into the next minute. With a non-ASCII separator the complaint is about the hour that
// should follow, not about the separator.
TEST(Rfc3339, RulesWidenTheSeparatorAndTheSecond) {
    const Rfc3339Rules wide{.any_time_separator = true, .second_sixty = true};
    EXPECT_EQ(read("2025-06-30_23:59:60Z", wide), "2025/6/30 23:59:60.000000000 0");
    EXPECT_EQ(read("2025-06-30\xc3\xa9", wide), "refused: the hour must be two digits");
    EXPECT_EQ(read("2025-06-30T23:59:61Z", wide), "refused: the second is out of range");
    EXPECT_EQ(read("2025-06-30", wide), "refused: time missing");
}

TEST(Rfc3339, ADateAloneHasNothingAfterTheDay) {
    const auto date = read_rfc3339_date("2000-02-29");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 2000);
    EXPECT_EQ(date->month, 2);
    EXPECT_EQ(date->day, 29);
    // Even one trailing space is refused. The default wording used below quotes the expected
    // character in backticks.
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"1900-02-29", "the day does not exist in that month"},
        {"2024-01-01T00:00:00Z", "unexpected text after the day"},
        {"2024-01-01 ", "unexpected text after the day"},
        {"2024/01/01", "expected `-` after the year"},
        {"2024-01-1", "the day must be two digits"},
    };
    for (const auto& [text, reason] : refused) {
        Rfc3339Failure failure;
        EXPECT_FALSE(read_rfc3339_date(text, &failure)) << text;
        EXPECT_EQ(failure.text(Rfc3339Wording{}), reason) << text;
    }
}

// A year divisible by 100 is a leap year only if 400 divides it too: 1900 has 28 days in February
// and 2000 has 29. Year 0 counts as divisible by 400.
TEST(Rfc3339, DaysInMonthFollowTheGregorianLeapYears) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(days_in_month(2023, month), common[month - 1]) << month;
    }
    EXPECT_EQ(days_in_month(2024, 2), 29);
    EXPECT_EQ(days_in_month(2000, 2), 29);
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(0, 2), 29);
}

}  // namespace
}  // namespace rfc3339_test
}  // namespace harbrix
