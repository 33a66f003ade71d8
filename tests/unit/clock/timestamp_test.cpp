/*
 * Checks the reading of RFC 3339 texts into date-times and the writing of date-times and clock
 * readings as text. Parsed values come out in UTC with an offset of zero, so many tests parse a
 * text and format it again to compare. The formatters are also fed values with other offsets
 * directly, because the parser does not produce those. The last tests set a manual clock to a
 * known instant and read the current time from it in several forms.
 */
#include "clock/timestamp.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/manual_clock.hpp"

namespace harbrix {
namespace timestamp_test {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// Each text is parsed and then printed with milliseconds in UTC. For example, 09:35:07 at -04:30
// is 14:05:07 UTC, since the offset is subtracted from the local time.
TEST(ParseRfc3339Timestamp, ReadsValidTextsIntoUtc) {
    struct Case {
        std::string text;
        std::string utc;
    };
    const Case cases[] = {
        {"2026-03-09T14:05:07Z", "2026-03-09T14:05:07.000Z"},
        // Lower-case letters and another separator are RFC 3339 too.
        {"2026-03-09t14:05:07z", "2026-03-09T14:05:07.000Z"},
        {"2026-03-09 14:05:07Z", "2026-03-09T14:05:07.000Z"},
        {"2026-03-09T16:05:07+02:00", "2026-03-09T14:05:07.000Z"},
        {"2026-03-09T14:05:07-00:00", "2026-03-09T14:05:07.000Z"},
        {"2026-03-09T09:35:07-04:30", "2026-03-09T14:05:07.000Z"},
        // Offsets carry the instant over day, month and year boundaries.
        {"2026-03-01T00:30:00+01:00", "2026-02-28T23:30:00.000Z"},
        {"2024-03-01T00:30:00+01:00", "2024-02-29T23:30:00.000Z"},
        {"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00.000Z"},
        {"2024-02-29T12:00:00Z", "2024-02-29T12:00:00.000Z"},
        {"2000-02-29T12:00:00Z", "2000-02-29T12:00:00.000Z"},
        {"2026-03-09T14:05:07.5Z", "2026-03-09T14:05:07.500Z"},
        {"2026-03-09T14:05:07.000Z", "2026-03-09T14:05:07.000Z"},
        {"2026-03-09T14:05:07.0009Z", "2026-03-09T14:05:07.000Z"},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00.000Z"},
        {"0000-01-01T00:30:00+01:00", "-0001-12-31T23:30:00.000Z"},
        {"9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999Z"},
        // A leap second is the last instant of its minute.
        {"2016-12-31T23:59:60Z", "2016-12-31T23:59:59.999Z"},
        {"2017-01-01T00:59:60.5+01:00", "2016-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_rfc3339_timestamp(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.failure().message;
        // The offset of the text is used up by the conversion and not kept: 16:05:07+02:00 comes
        // back as 14:05:07 with offset 0.
        EXPECT_EQ(parsed->offset, 0min) << c.text;
        EXPECT_EQ(format_timestamp_millis_utc(*parsed), c.utc) << c.text;
    }
}

// Digits after the ninth are cut, not rounded. Rounding .9999999999999 would give a whole second
// and carry 14:05:07 over to 14:05:08.
TEST(ParseRfc3339Timestamp, KeepsNanosecondsAndDropsFurtherDigits) {
    const std::chrono::year_month_day date{std::chrono::year(2026), std::chrono::March,
                                           std::chrono::day(9)};
    const struct {
        std::string text;
        std::chrono::nanoseconds time_of_day;
    } cases[] = {
        {"2026-03-09T14:05:07.123456789Z", 14h + 5min + 7s + 123456789ns},
        {"2026-03-09T14:05:07.9999999999999Z", 14h + 5min + 7s + 999999999ns},
        {"2026-03-09T14:05:07.000000001Z", 14h + 5min + 7s + 1ns},
    };
    for (const auto& c : cases) {
        auto parsed = parse_rfc3339_timestamp(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, (OffsetDateTime{date, c.time_of_day, 0min})) << c.text;
    }
    // The end of March passes although the test above uses a December date: the rule goes by the
    // end of a UTC month, not by a list of leap seconds that took place. The 60th second is stored
    // as the last nanosecond of second 59, so the time of day stays below 24 h.
    auto leap = parse_rfc3339_timestamp("2026-03-31T23:59:60Z");
    ASSERT_TRUE(leap);
    EXPECT_EQ(*leap, (OffsetDateTime{std::chrono::year(2026) / 3 / 31,
                                     23h + 59min + 59s + 999999999ns, 0min}));
}

// Covers missing parts, wrong digit counts, stray characters before or after, and fields out of
// range. Nothing is trimmed and no field is rolled over: 24:00:00 does not become the next day,
// and 2100 is no leap year because it divides by 100 but not by 400.
TEST(ParseRfc3339Timestamp, RefusesMalformedTextsWithAReason) {
    const std::string cases[] = {
        "",
        "2026-03-09",
        "2026-03-09T",
        "2026-03-09T14:05Z",
        "2026-03-09T14:05:07",
        "2026-03-09T14:05:07.Z",
        "2026-03-09T14:05:07+0200",
        "2026-03-09T14:05:07+02",
        "2026-03-09T14:05:07+24:00",
        "2026-03-09T14:05:07+02:60",
        "2026-03-09T14:05:07Z ",
        " 2026-03-09T14:05:07Z",
        "2026-03-09T14:05:07ZZ",
        "26-03-09T14:05:07Z",
        "+2026-03-09T14:05:07Z",
        "2026-3-09T14:05:07Z",
        "2026-13-01T00:00:00Z",
        "2026-00-01T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-02-29T00:00:00Z",
        "2100-02-29T00:00:00Z",
        "2026-03-09T24:00:00Z",
        "2026-03-09T14:60:00Z",
        "2026-03-09T14:05:61Z",
        "2026-03-09T14:05:+7Z",
        // A second of 60 anywhere but the end of a UTC month.
        "2026-03-09T23:59:60Z",
        "2026-03-31T22:59:60Z",
        "2016-12-31T23:59:60+01:00",
        // The UTC equivalent lies in year 10000.
        "9999-12-31T23:30:00-01:00",
    };
    for (const std::string& text : cases) {
        auto parsed = parse_rfc3339_timestamp(text);
        ASSERT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.failure().exit_kind, ExitKind::Unusable);
        // A search backwards from position 0 can only match at the very start, so a result of 0
        // means that the message begins with this prefix.
        EXPECT_EQ(parsed.failure().message.rfind("invalid RFC 3339 date-time: ", 0), 0u)
            << parsed.failure().message;
    }
    EXPECT_EQ(parse_rfc3339_timestamp("2026-04-31T00:00:00Z").failure().message,
              "invalid RFC 3339 date-time: the day does not exist in that month");
    // Month 00 is reported as a month out of range and not as a missing day, so the month is
    // judged before the day is looked up in it.
    EXPECT_EQ(parse_rfc3339_timestamp("2026-00-09T14:05:07Z").failure().message,
              "invalid RFC 3339 date-time: the month is out of range");
    EXPECT_EQ(parse_rfc3339_timestamp("2026-03-09T14:05:07").failure().message,
              "invalid RFC 3339 date-time: the offset must be \"Z\" or a signed \"hh:mm\"");
}

TEST(FormatTimestampMillisUtc, ConvertsToUtcAndTruncates) {
    const std::chrono::year_month_day date{std::chrono::year(2026), std::chrono::March,
                                           std::chrono::day(9)};
    // The offset is subtracted first, 16:05:07 less 120 min being 14:05:07, and then the fraction
    // is cut to .999. Rounding it would give 14:05:08.000.
    EXPECT_EQ(format_timestamp_millis_utc({date, 16h + 5min + 7s + 999999999ns, 120min}),
              "2026-03-09T14:05:07.999Z");
    // A negative offset moves the time forward: midnight at -30 min is 00:30 UTC.
    EXPECT_EQ(format_timestamp_millis_utc({date, 0ns, -30min}), "2026-03-09T00:30:00.000Z");
    EXPECT_EQ(format_timestamp_millis_utc(
                  {std::chrono::year(7) / 1 / 2, 1h + 2min + 3s + 4ms, 0min}),
              "0007-01-02T01:02:03.004Z");
}

// Unlike the UTC form, this one prints the local time beside its offset. The hour has no leading
// zero, the fraction loses its trailing zeros but keeps at least one digit (500 ms is .5, none is
// .0), and the offset is written with seconds, -330 min being -05:30:00.
TEST(FormatInstantText, KeepsTheOffsetAndTrimsTheFraction) {
    struct Case {
        OffsetDateTime value;
        std::string text;
    };
    const std::chrono::year_month_day date = std::chrono::year(2025) / 3 / 3;
    const Case cases[] = {
        {{date, 8h + 5min + 9s, 0min}, "2025-03-03 8:05:09.0 +00:00:00"},
        {{std::chrono::year(2025) / 3 / 4, 9h + 30min + 5s + 500ms, 120min}, "2025-03-04 9:30:05.5 +02:00:00"},
        {{date, 23h + 59min + 59s + 123456789ns, -330min}, "2025-03-03 23:59:59.123456789 -05:30:00"},
        {{std::chrono::year(987) / 12 / 31, 0ns, 0min}, "0987-12-31 0:00:00.0 +00:00:00"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_instant_text(value), text);
}

std::chrono::system_clock::time_point at(std::chrono::year_month_day date,
                                         std::chrono::nanoseconds time_of_day) {
    // The cast is needed where the system clock ticks more coarsely than a nanosecond, since such
    // a narrowing conversion is not implicit.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys_days(date) +
                                                                             time_of_day);
}

TEST(CurrentTime, FormsReadFromTheClock) {
    using std::chrono::year;
    struct Case {
        std::chrono::system_clock::time_point now;
        std::string iso;
        std::string compact;
        // Holds whole seconds and then the rest in units of 100 ns: 654321 ns give 6543, the last
        // 21 ns being dropped, and 900 ms give 9000000.
        UnixTime unix_time;
    };
    const Case cases[] = {
        {at(year(2026) / 3 / 9, 14h + 5min + 7s + 654321ns), "2026-03-09T14:05:07Z",
         "20260309T140507Z", {1773065107, 6543}},
        {at(year(2000) / 2 / 29, 23h + 59min + 59s + 900ms), "2000-02-29T23:59:59Z",
         "20000229T235959Z", {951868799, 9000000}},
        {at(year(2100) / 3 / 1, 0ns), "2100-03-01T00:00:00Z", "21000301T000000Z",
         {4107542400, 0}},
        {at(year(1970) / 1 / 1, 0ns), "1970-01-01T00:00:00Z", "19700101T000000Z", {0, 0}},
        // A clock set before 1970 counts as 1970 where the time is taken as a count since it.
        {at(year(1969) / 12 / 31, 23h + 59min + 59s + 500ms), "1970-01-01T00:00:00Z",
         "19691231T235959Z", {0, 0}},
    };
    // One clock reading feeds all three forms. They part ways before 1970: the ISO text and the
    // count stop at zero, while the compact text still shows 1969-12-31.
    for (const Case& c : cases) {
        testing::ManualClock clock(c.now);
        EXPECT_EQ(format_utc_now_iso(clock), c.iso);
        EXPECT_EQ(format_compact_utc_now(clock), c.compact);
        EXPECT_EQ(read_unix_time_now(clock), c.unix_time) << c.iso;
    }
}

TEST(CurrentTime, CurrentUtcDateTimeIsTheClocksInstant) {
    testing::ManualClock clock(at(std::chrono::year(2026) / 3 / 9, 14h + 5min + 7s + 250ms));
    auto expected = parse_rfc3339_timestamp("2026-03-09T16:05:07.25+02:00");
    ASSERT_TRUE(expected);
    // The expected text carries +02:00, yet it equals the clock's 14:05:07.25 because parsing has
    // already turned it into UTC with offset 0.
    EXPECT_EQ(current_utc_date_time(clock), *expected);
}

}  // namespace
}  // namespace timestamp_test
}  // namespace harbrix
