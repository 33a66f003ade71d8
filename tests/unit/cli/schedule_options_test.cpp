// The schedule options: which give a schedule, which give none, and which are refused; the
// cron patterns and the schedule's end on their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/groups.hpp"
#include "cli/inputs.hpp"

namespace harbrix::cli {
namespace schedule_options_test {
namespace {

TEST(ScheduleOptions, SchedulesAndNone) {
    struct Case {
        ScheduleFlags flags;
        std::vector<std::string> patterns;  // empty: no schedule
        std::string timezone;
        std::string until;  // the end as an RFC 3339 UTC text; empty: none
    };
    const Case cases[] = {
        {{}, {}, "", ""},
        {{{}, std::nullopt, " \t"}, {}, "", ""},  // a blank end alone asks for nothing
        {{{" 0 2 * * * "}, std::nullopt, std::nullopt}, {"0 2 * * *"}, "UTC", ""},
        {{{"a", "b"}, " ", std::nullopt}, {"a", "b"}, "UTC", ""},
        {{{"a"}, " Europe/Berlin ", " 2026-12-01T18:00Z "}, {"a"}, "Europe/Berlin", "2026-12-01T18:00:00.000Z"},
        {{{"a"}, std::nullopt, "2026-12-01T20:30+02:00"}, {"a"}, "UTC", "2026-12-01T18:30:00.000Z"},
        {{{"a"}, std::nullopt, "2026-12-01T18:00:07.25Z"}, {"a"}, "UTC", "2026-12-01T18:00:07.250Z"},
    };
    for (const Case& c : cases) {
        auto parsed = parse_schedule_options(c.flags);
        ASSERT_TRUE(parsed) << parsed.failure().message;
        if (c.patterns.empty()) {
            EXPECT_FALSE(parsed->has_value());
            continue;
        }
        ASSERT_TRUE(parsed->has_value());
        const ScheduleRequest& schedule = **parsed;
        EXPECT_EQ(schedule.patterns, c.patterns);
        EXPECT_EQ(schedule.timezone, c.timezone);
        EXPECT_EQ(schedule.until ? format_timestamp_millis_utc(*schedule.until) : std::string(), c.until);
    }
}

TEST(ScheduleOptions, Refusals) {
    const std::string need = "--until and --timezone need at least one --schedule '<cron>'.";
    struct Case {
        ScheduleFlags flags;
        std::string message;
    };
    const Case cases[] = {
        {{{"a", " "}, std::nullopt, std::nullopt}, "--schedule needs a cron pattern."},
        {{{"1", "2", "3", "4", "5", "6"}, std::nullopt, std::nullopt}, "A schedule takes at most 5 --schedule patterns."},
        {{{}, "UTC", std::nullopt}, need},
        {{{}, "", std::nullopt}, need},
        {{{}, std::nullopt, "2026-12-01T18:00:00Z"}, need},
        {{{"a"}, std::nullopt, " 2026-12-01 "},
         "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"2026-12-01\")."},
        {{{"a"}, std::nullopt, "2026-12-01T18:00"},
         "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"2026-12-01T18:00\")."},
        // A blank pattern is refused before a bad end is looked at.
        {{{" "}, std::nullopt, "soon"}, "--schedule needs a cron pattern."},
    };
    for (const Case& c : cases) {
        auto parsed = parse_schedule_options(c.flags);
        ASSERT_FALSE(parsed) << c.message;
        EXPECT_EQ(parsed.failure().message, c.message);
        EXPECT_EQ(parsed.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(ScheduleOptions, Patterns) {
    auto five = parse_schedule_patterns({" 0 2 * * 1-5 ", "b", "c", "d", "nonsense"});
    ASSERT_TRUE(five);
    EXPECT_EQ(*five, (std::vector<std::string>{"0 2 * * 1-5", "b", "c", "d", "nonsense"}));
    EXPECT_EQ(parse_schedule_patterns({"1", "2", "3", "4", "5", "6"}).failure().message,
              "A schedule takes at most 5 --schedule patterns.");
    EXPECT_EQ(parse_schedule_patterns({"1", "2", "3", "4", "5", " "}).failure().message,
              "--schedule needs a cron pattern.");
    EXPECT_TRUE(parse_schedule_patterns({})->empty());
}

TEST(ScheduleOptions, TheEndOfASchedule) {
    struct Case {
        std::optional<std::string> until;
        std::string utc;  // empty: no end
    };
    const Case reads[] = {
        {std::nullopt, ""},
        {" ", ""},
        {"2026-12-01T18:00Z", "2026-12-01T18:00:00.000Z"},
        {" 2026-12-01T18:00+02:00 ", "2026-12-01T16:00:00.000Z"},
        {"2026-12-01T18:00:30-01:00", "2026-12-01T19:00:30.000Z"},
    };
    for (const Case& c : reads) {
        auto end = parse_schedule_until(ScheduleFlags{{}, std::nullopt, c.until});
        ASSERT_TRUE(end) << end.failure().message;
        EXPECT_EQ(*end ? format_timestamp_millis_utc(**end) : std::string(), c.utc);
    }
    // Seconds are supplied only after an upper-case T and only before a zone.
    for (const std::string_view text : {"2026-12-01T18:00", "2026-12-01T18Z", "2026-12-01t18:00Z", "soon"}) {
        auto end = parse_schedule_until(ScheduleFlags{{}, std::nullopt, " " + std::string(text) + " "});
        ASSERT_FALSE(end) << text;
        EXPECT_EQ(end.failure().message,
                  "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"" + std::string(text) + "\").");
    }
    EXPECT_FALSE(try_parse_rfc3339_instant("2026-12-01T18:00Z"));
    EXPECT_TRUE(try_parse_rfc3339_instant("2026-12-01T18:00:00Z"));
}

}  // namespace
}  // namespace schedule_options_test
}  // namespace harbrix::cli
