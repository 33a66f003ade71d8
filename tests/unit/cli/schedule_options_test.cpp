// The schedule options: which give a schedule, which give none, and which are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/groups.hpp"
#include "cli/inputs.hpp"

namespace harbrix::cli {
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

}  // namespace
}  // namespace harbrix::cli
