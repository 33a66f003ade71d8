/*
 * Checks how a stored timestamp is printed with its age against a given now, and how it is printed
 * alone. The stored text is kept as written, while the age comes from comparing instants in UTC. A
 * missing timestamp reads "never", and one that is unreadable or later than now keeps its text but
 * gets no age. Now is passed in, so the results do not depend on the system clock.
 */
#include "clock/age.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace harbrix {
namespace age_test {
namespace {

// ASSERT_TRUE cannot be used in a function that returns a value, so the text passed must be a
// valid timestamp: the last line dereferences the result.
OffsetDateTime instant(const char* text) {
    auto parsed = parse_rfc3339_timestamp(text);
    EXPECT_TRUE(parsed) << text;
    return *parsed;
}

TEST(TimestampWithAge, AgeStepsAndUnreadableOrFutureTexts) {
    struct Case {
        std::optional<std::string> observed_at;
        std::string expected;
    };
    // Ages are cut down to whole units: 59 seconds stay "59s" and 60 become "1m". Days are the
    // largest unit, hence "365d". 13:00:00+00:59 is 12:01:00 UTC, a minute ahead of now.
    const Case cases[] = {
        {std::nullopt, "never"},
        {"2026-03-09T12:00:00Z", "2026-03-09T12:00:00Z (0s ago)"},
        {"2026-03-09T11:59:59.5Z", "2026-03-09T11:59:59.5Z (0s ago)"},
        {"2026-03-09T11:59:01Z", "2026-03-09T11:59:01Z (59s ago)"},
        {"2026-03-09T11:59:00Z", "2026-03-09T11:59:00Z (1m ago)"},
        {"2026-03-09T11:00:01Z", "2026-03-09T11:00:01Z (59m ago)"},
        {"2026-03-09T11:00:00Z", "2026-03-09T11:00:00Z (1h ago)"},
        {"2026-03-08T12:00:01Z", "2026-03-08T12:00:01Z (23h ago)"},
        {"2026-03-08T12:00:00Z", "2026-03-08T12:00:00Z (1d ago)"},
        {"2025-03-09T12:00:00Z", "2025-03-09T12:00:00Z (365d ago)"},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00Z (740049d ago)"},
        // Compared as the same instant in UTC; printed with its own offset, as stored.
        {"2026-03-09T13:59:18+02:00", "2026-03-09T13:59:18+02:00 (42s ago)"},
        {"2026-03-09t11:59:18z", "2026-03-09t11:59:18z (42s ago)"},
        {"2026-03-09T12:00:01Z", "2026-03-09T12:00:01Z (age unknown)"},
        {"2026-03-09T12:00:00.000000001Z", "2026-03-09T12:00:00.000000001Z (age unknown)"},
        {"2026-03-09T13:00:00+00:59", "2026-03-09T13:00:00+00:59 (age unknown)"},
        {"yesterday", "yesterday (age unknown)"},
        {"", " (age unknown)"},
    };
    // Now in UTC and the same instant at another offset give the same ages.
    const OffsetDateTime nows[] = {instant("2026-03-09T12:00:00Z"),
                                   instant("2026-03-09T07:00:00-05:00")};
    for (const OffsetDateTime& now : nows) {
        for (const Case& c : cases) {
            EXPECT_EQ(format_timestamp_with_age(c.observed_at, now), c.expected) << c.expected;
        }
    }
}

// Here now is built from its fields, which hold local time. Were 14h taken as UTC, the first age
// would be 2h and the second text would get an age.
TEST(TimestampWithAge, NowMayCarryAnOffset) {
    const std::chrono::year_month_day date{std::chrono::year(2026), std::chrono::March,
                                           std::chrono::day(9)};
    using namespace std::chrono_literals;
    // 2026-03-09T14:00:00+02:00 is 12:00:00 UTC.
    const OffsetDateTime now{date, 14h, 120min};
    EXPECT_EQ(format_timestamp_with_age("2026-03-09T11:59:18Z", now),
              "2026-03-09T11:59:18Z (42s ago)");
    EXPECT_EQ(format_timestamp_with_age("2026-03-09T12:00:01Z", now),
              "2026-03-09T12:00:01Z (age unknown)");
}

TEST(TimestampTextOrNever, StoredTextOrNever) {
    EXPECT_EQ(timestamp_text_or_never(std::nullopt), "never");
    EXPECT_EQ(timestamp_text_or_never("2026-03-09T12:00:00+01:00"), "2026-03-09T12:00:00+01:00");
    // The text is not parsed here, so an unreadable one comes back unmarked.
    EXPECT_EQ(timestamp_text_or_never("not a date"), "not a date");
}

}  // namespace
}  // namespace age_test
}  // namespace harbrix
