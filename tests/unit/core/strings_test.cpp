#include "core/strings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/secret_text.hpp"

namespace harbrix {
namespace {

TEST(Strings, TrimsOnlyTheGivenCharactersAtTheGivenEnds) {
    EXPECT_EQ(trim_ascii_whitespace(" \t\r\n\f\va b\v\f\n\r\t "), "a b");
    EXPECT_EQ(trim_ascii_whitespace(" \t\n"), "");
    EXPECT_EQ(trim_ascii_whitespace("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // not ASCII
    EXPECT_EQ(trim_leading("\t a \t", " \t"), "a \t");
    EXPECT_EQ(trim_trailing("\t a \r\n", " \t\r\n"), "\t a");
    EXPECT_EQ(trim_trailing("\r\n", " \t\r\n"), "");
}

TEST(Strings, AsciiCaseLeavesEveryOtherByteAlone) {
    EXPECT_EQ(ascii_lowercase("Content-TYPE: \xc3\x89t\xc3\xa9 [@Z]"), "content-type: \xc3\x89t\xc3\xa9 [@z]");
    EXPECT_TRUE(equals_ignoring_ascii_case("Bearer", "bEARER"));
    EXPECT_FALSE(equals_ignoring_ascii_case("\xc3\x89", "\xc3\xa9"));  // É and é: not ASCII letters
    EXPECT_FALSE(equals_ignoring_ascii_case("@", "`"));               // 0x40 and 0x60 differ by the case bit
    EXPECT_FALSE(equals_ignoring_ascii_case("ab", "abc"));
}

TEST(SecretText, BackspaceRemovesOneWholeCharacter) {
    std::string typed = "p\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";  // p é € 😀
    for (const char* left : {"p\xc3\xa9\xe2\x82\xac", "p\xc3\xa9", "p", ""}) {
        erase_last_secret_character(typed);
        EXPECT_EQ(typed, left);
    }
    erase_last_secret_character(typed);
    EXPECT_EQ(typed, "");
    std::string secret = "hunter2";
    wipe_secret_text(secret);
    EXPECT_TRUE(secret.empty());
}

TEST(Strings, AFullStopIsAddedOnlyWhenTheTextLacksOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"disk full", "disk full."}, {"Disk full.", "Disk full."}, {"", "."},
        {"v1.2 ", "v1.2 ."},         {"wait...", "wait..."}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(with_full_stop(text), expected) << text;
}

}  // namespace
}  // namespace harbrix
