/*
 * Checks that the accepted spellings of a UUID parse to one value with one lower-case output, that
 * refusals name the place and cause, and that generated values carry the right version and
 * variant.
 */
#include "core/uuid.hpp"

#include <gtest/gtest.h>

#include <string>

namespace harbrix {
namespace uuid_test {
namespace {

constexpr std::string_view kLower = "67e55044-10b1-426f-9247-bb680e5fe0c8";

// Plain, hyphenated, braced and urn:uuid: forms are taken, with hex digits in either case. The
// first parse is asserted so that the comparisons below cannot pass with two empty results.
TEST(Uuid, EveryStandardFormIsTheSameValueWrittenOneWay) {
    const auto expected = Uuid::parse(kLower);
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->bytes[0], 0x67);
    EXPECT_EQ(expected->bytes[15], 0xc8);
    EXPECT_EQ(expected->to_string(), kLower);
    for (const char* text :
         {"67e5504410b1426f9247bb680e5fe0c8", "67E55044-10B1-426F-9247-BB680E5FE0C8",
          "{67e55044-10b1-426f-9247-bb680e5fe0c8}", "urn:uuid:67e55044-10B1-426f-9247-bb680e5fe0c8",
          "{67E55044-10b1-426f-9247-bb680e5fe0c8}"}) {
        EXPECT_EQ(Uuid::parse(text), expected) << text;
    }
    EXPECT_EQ(Uuid{}.to_string(), "00000000-0000-0000-0000-000000000000");
}

// Character positions count from 1 and include any prefix, so the brace after the nine characters
// of urn:uuid: is at 10. Groups count from 0, so the last is group 4. The prefix, unlike the
// digits, must be lower case, and braces need the hyphenated form inside.
TEST(Uuid, RefusalsSayWhatIsWrong) {
    struct Case {
        std::string_view text;
        std::string_view reason;
    };
    for (const Case& c : {
             Case{"", "invalid length: expected length 32 for simple format, found 0"},
             Case{" 67e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found ` ` at 1"},
             Case{"67e55044-10b1-426f-9247-bb680e5fe0c8 ", "invalid character: found ` ` at 37"},
             Case{"{67e5504410b1426f9247bb680e5fe0c8}", "invalid group count: expected 5, found 1"},
             Case{"urn:uuid:{67e55044-10b1-426f-9247-bb680e5fe0c8}", "invalid character: found `{` at 10"},
             Case{"URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found `U` at 1"},
             Case{"67e55044-10b1-426f-9247-bb680e5fe0c", "invalid group length in group 4: expected 12, found 11"},
             Case{"67e55044-10b1-426f-9247-bb68-0e5fe0c8", "invalid group count: expected 5, found 6"},
             Case{"67e5504-410b1-426f-9247-bb680e5fe0c8", "invalid group length in group 0: expected 8, found 7"},
             Case{"67e55044x10b1-426f-9247-bb680e5fe0c8", "invalid character: found `x` at 9"},
             Case{"67e55044-10b1-426f-9247-bb680e5fe0\xc3\xa9", "invalid character: found `\xc3\xa9` at 35"},
         }) {
        std::string reason;
        EXPECT_FALSE(Uuid::parse(c.text, &reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
    // A reason that may not quote what it found names the place alone.
    std::string quiet;
    // The third argument turns quoting off, so the s at position 1 is not repeated in the message.
    // That matters when the text may be a secret.
    EXPECT_FALSE(Uuid::parse("s3cr3t", &quiet, false));
    EXPECT_EQ(quiet, "invalid character at 1");
}

TEST(Uuid, RandomOnesAreVersionFourOfTheStandardVariant) {
    auto first = random_uuid_v4("the test key");
    auto second = random_uuid_v4("the test key");
    ASSERT_TRUE(first.ok() && second.ok());
    // The same argument twice must still give different values.
    EXPECT_NE(*first, *second);
    for (const Uuid& uuid : {*first, *second}) {
        const std::string text = uuid.to_string();
        // Index 14 follows two groups and two hyphens, 8 + 1 + 4 + 1, and holds the version digit.
        EXPECT_EQ(text[14], '4') << text;
        // Index 19 starts the fourth group. The standard variant fixes its top two bits to 10,
        // which leaves 1000 to 1011, the digits 8, 9, a and b.
        EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
        EXPECT_EQ(Uuid::parse(text), uuid);
    }
}

}  // namespace
}  // namespace uuid_test
}  // namespace harbrix
