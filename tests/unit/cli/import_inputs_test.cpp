// The readers of a file import's start and schedule change: UUIDs in their standard forms, the
// secret copy, the cron patterns and the schedule's end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/groups.hpp"
#include "cli/import_inputs.hpp"

namespace harbrix::cli {
namespace {

// All spellings must give the same canonical value: surrounding blanks, upper case without
// hyphens, braces and the urn prefix are accepted.
TEST(ImportInputs, UuidsInEveryStandardForm) {
    const std::string canonical = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
    for (const std::string& text : {canonical, " " + canonical + "\t", std::string("0B6F7C1E3D2A4C559A0E5F1D2C3B4A59"),
                                   "{" + canonical + "}", "urn:uuid:" + canonical}) {
        auto uuid = parse_uuid_value_named(text, "--application");
        ASSERT_TRUE(uuid) << text;
        EXPECT_EQ(uuid->to_string(), canonical);
    }
    auto bad = parse_uuid_value_named(" nope ", "the connection");
    ASSERT_FALSE(bad);
    // The second parameter only names the value in the message. The rejected text is quoted
    // untrimmed, with its blanks, although valid input may be padded.
    EXPECT_EQ(bad.failure().message, "the connection must be a uuid (got \" nope \").");
    EXPECT_EQ(bad.failure().exit_kind, ExitKind::Unusable);
}

TEST(ImportInputs, TheSecretCopyHoldsTheSecretWithRoomToSpare) {
    const std::string copy = copy_secret_text("pw");
    EXPECT_EQ(copy, "pw");
    // The capacity must be at least 256 even for two characters. The 300-character case shows that
    // this is a minimum and does not cut longer secrets.
    EXPECT_GE(copy.capacity(), 256u);
    EXPECT_EQ(copy_secret_text(std::string(300, 'k')), std::string(300, 'k'));
}

TEST(ImportInputs, Patterns) {
    // Five is the largest count allowed. Patterns are trimmed but not checked as cron, so
    // "nonsense" passes.
    auto five = parse_schedule_patterns({" 0 2 * * 1-5 ", "b", "c", "d", "nonsense"});
    ASSERT_TRUE(five);
    EXPECT_EQ(*five, (std::vector<std::string>{"0 2 * * 1-5", "b", "c", "d", "nonsense"}));
    EXPECT_EQ(parse_schedule_patterns({"1", "2", "3", "4", "5", "6"}).failure().message,
              "A schedule takes at most 5 --schedule patterns.");
    // This list is also six long, yet the blank entry decides the message, not the count.
    EXPECT_EQ(parse_schedule_patterns({"1", "2", "3", "4", "5", " "}).failure().message,
              "--schedule needs a cron pattern.");
    // No patterns at all is a success with an empty list, not a failure.
    EXPECT_TRUE(parse_schedule_patterns({})->empty());
}

TEST(ImportInputs, TheEndOfASchedule) {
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
        // The result has two layers: a failure for unreadable text, and a successful but empty
        // optional when no end was given. A blank value counts as no end.
        auto end = parse_schedule_until(ScheduleFlags{{}, std::nullopt, c.until});
        ASSERT_TRUE(end) << end.failure().message;
        // Offsets are converted to UTC: 18:00+02:00 becomes 16:00Z, and 18:00:30-01:00 becomes
        // 19:00:30Z.
        EXPECT_EQ(*end ? format_timestamp_millis_utc(**end) : std::string(), c.utc);
    }
    // Seconds are supplied only after an upper-case T and only before a zone.
    for (const std::string_view text : {"2026-12-01T18:00", "2026-12-01T18Z", "2026-12-01t18:00Z", "soon"}) {
        // The padding shows that the message quotes the trimmed text, unlike the uuid message
        // above.
        auto end = parse_schedule_until(ScheduleFlags{{}, std::nullopt, " " + std::string(text) + " "});
        ASSERT_FALSE(end) << text;
        EXPECT_EQ(end.failure().message,
                  "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"" + std::string(text) + "\").");
    }
    // The strict reader refuses a time without seconds, so accepting one is the work of
    // parse_schedule_until alone.
    EXPECT_FALSE(try_parse_rfc3339_instant("2026-12-01T18:00Z"));
    EXPECT_TRUE(try_parse_rfc3339_instant("2026-12-01T18:00:00Z"));
}

}  // namespace
}  // namespace harbrix::cli
