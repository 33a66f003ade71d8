// The claim types of --volume-types and the UUID arguments of the storage-class commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/inputs.hpp"

namespace harbrix::cli {
namespace claim_type_list_test {
namespace {

// Expected when no piece is left after splitting and trimming: for empty text, for blanks, and for
// separators with only white space between them.
const std::string kNone = "--volume-types names at least one claim type, separated by commas.";

// The refusal quotes a single trimmed piece, not the whole option: "redis-data, files , Nope" is
// refused as [files], the first bad piece. Only a comma separates, so "redis-data;database-data"
// is quoted whole.
std::string not_a_type(const std::string& text) {
    return "[" + text + "] is not a claim type; use application-files, database-data or redis-data.";
}

TEST(ClaimTypeList, PiecesInOrderWithRepeatsOrTheFirstRefusal) {
    struct Case {
        std::string text;
        std::vector<std::string> types;  // empty: refused with `refusal`
        std::string refusal;
    };
    const Case cases[] = {
        {"", {}, kNone},
        {"   ", {}, kNone},
        {" , ,\t, ", {}, kNone},
        {",redis-data", {"redis-data"}, ""},
        {"redis-data,", {"redis-data"}, ""},
        {"database-data,redis-data,database-data", {"database-data", "redis-data", "database-data"}, ""},
        {"database-data, redis-data , database-data", {"database-data", "redis-data", "database-data"}, ""},
        {"\u00a0application-files\u3000", {"application-files"}, ""},
        {"Redis-Data", {}, not_a_type("Redis-Data")},
        {"redis-data, files , Nope", {}, not_a_type("files")},
        {"redis-data database-data", {}, not_a_type("redis-data database-data")},
        {"redis-data;database-data", {}, not_a_type("redis-data;database-data")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = parse_claim_type_list(c.text);
        // An empty types list selects the refusal branch, so a row cannot expect a successful
        // parse that yields no types.
        if (c.types.empty()) {
            // ASSERT leaves the test at once, so failure() is not read from a successful parse.
            ASSERT_FALSE(parsed.ok());
            EXPECT_EQ(parsed.failure().message, c.refusal);
            EXPECT_EQ(parsed.failure().exit_kind, ExitKind::Unusable);
        } else {
            ASSERT_TRUE(parsed.ok()) << parsed.failure().message;
            // Whole vectors are compared, so dropping a repeat or sorting the pieces would fail.
            EXPECT_EQ(*parsed, c.types);
        }
    }
    // The formatter keeps order and repeats too, and joins with a comma and a space, a spacing the
    // parser accepts in the table above.
    EXPECT_EQ(format_claim_type_list({"database-data", "redis-data", "database-data"}),
              "database-data, redis-data, database-data");
    EXPECT_EQ(format_claim_type_list({"redis-data"}), "redis-data");
}

TEST(UuidArguments, BodyFormAndPathText) {
    const std::string lower = "3f2c1b0a-9d8e-4f7a-8b6c-5d4e3f2a1b0c";
    // Upper case with surrounding blanks, no hyphens, braces and the urn:uuid: prefix all have to
    // come out as the one lower-case hyphenated form.
    for (const std::string text : {" 3F2C1B0A-9D8E-4F7A-8B6C-5D4E3F2A1B0C ", "3f2c1b0a9d8e4f7a8b6c5d4e3f2a1b0c",
                                   "{3f2c1b0a-9d8e-4f7a-8b6c-5d4e3f2a1b0c}", "urn:uuid:3f2c1b0a-9d8e-4f7a-8b6c-5d4e3f2a1b0c"}) {
        SCOPED_TRACE(text);
        auto uuid = parse_uuid_argument(text);
        ASSERT_TRUE(uuid.ok()) << uuid.failure().message;
        EXPECT_EQ(uuid->to_string(), lower);
    }
    // The path's check returns the text trimmed but otherwise as typed: case and missing hyphens
    // survive, unlike the body's form above.
    auto typed = check_uuid_argument_text("\t3F2C1B0A9D8E4F7A8B6C5D4E3F2A1B0C \n");
    ASSERT_TRUE(typed.ok());
    EXPECT_EQ(*typed, "3F2C1B0A9D8E4F7A8B6C5D4E3F2A1B0C");

    // The body's check quotes the text as given, the path's the trimmed text.
    EXPECT_EQ(parse_uuid_argument(" nope ").failure().message, "[ nope ] is not a UUID.");
    EXPECT_EQ(check_uuid_argument_text(" nope ").failure().message, "[nope] is not a UUID.");
    // Empty text is refused like any other non-UUID, leaving nothing between the brackets.
    EXPECT_EQ(check_uuid_argument_text("").failure().message, "[] is not a UUID.");
}

}  // namespace
}  // namespace claim_type_list_test
}  // namespace harbrix::cli
