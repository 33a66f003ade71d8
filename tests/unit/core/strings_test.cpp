/*
 * Checks the small text helpers: trimming, ASCII case, joining, adding a full stop, and editing a
 * secret held in a string. The common rule is that bytes outside ASCII pass through unchanged, so
 * UTF-8 text is not damaged by a helper that works on single bytes. Only the backspace helper has
 * to know where a multi-byte character begins.
 */
#include "core/strings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/secret_text.hpp"

namespace harbrix {
namespace strings_test {
namespace {

// Trimming stops at the first character outside the set, so white space inside the text stays.
TEST(Strings, TrimsOnlyTheGivenCharactersAtTheGivenEnds) {
    EXPECT_EQ(trim_ascii_whitespace(" \t\r\n\f\va b\v\f\n\r\t "), "a b");
    EXPECT_EQ(trim_ascii_whitespace(" \t\n"), "");
    EXPECT_EQ(trim_ascii_whitespace("\xc2\xa0x\xc2\xa0"), "\xc2\xa0x\xc2\xa0");  // not ASCII
    EXPECT_EQ(trim_leading("\t a \t", " \t"), "a \t");
    EXPECT_EQ(trim_trailing("\t a \r\n", " \t\r\n"), "\t a");
    EXPECT_EQ(trim_trailing("\r\n", " \t\r\n"), "");
}

// Only A to Z change, so the @ and brackets next to the Z keep their values.
TEST(Strings, AsciiCaseLeavesEveryOtherByteAlone) {
    EXPECT_EQ(ascii_lowercase("Content-TYPE: \xc3\x89t\xc3\xa9 [@Z]"), "content-type: \xc3\x89t\xc3\xa9 [@z]");
    EXPECT_TRUE(equals_ignoring_ascii_case("Bearer", "bEARER"));
    EXPECT_FALSE(equals_ignoring_ascii_case("\xc3\x89", "\xc3\xa9"));  // É and é: not ASCII letters
    EXPECT_FALSE(equals_ignoring_ascii_case("@", "`"));               // 0x40 and 0x60 differ by the case bit
    EXPECT_FALSE(equals_ignoring_ascii_case("ab", "abc"));
}

TEST(Strings, TrimsBothEndsAndJoinsTextsOfEitherKind) {
    EXPECT_EQ(trim("\t a b \t", kSpaceAndTab), "a b");
    EXPECT_EQ(trim(" \t ", kSpaceAndTab), "");
    EXPECT_EQ(trim("\na\n", kSpaceAndTab), "\na\n");
    EXPECT_EQ(trim_leading("\r\n {}", kJsonWhitespace), "{}");
    EXPECT_EQ(trim_leading("\f{}", kJsonWhitespace), "\f{}");  // form feed is no JSON white space

    const std::vector<std::string> owned{"", "a", "", "b"};
    const std::array<std::string_view, 4> viewed{"", "a", "", "b"};
    // Four items take three separators, and empty items still count, which is why the result
    // starts with one.
    EXPECT_EQ(join_texts(owned, ", "), ", a, , b");
    EXPECT_EQ(join_texts(viewed, ", "), ", a, , b");
    EXPECT_EQ(join_texts(std::vector<std::string_view>{}, ", "), "");
}

// The separator must depend on the item's position, not on whether the output is still empty: the
// latter would turn {"", "v"} into "v" instead of ", v".
TEST(Strings, AJoinPutsItsSeparatorBetweenEveryTwoItems) {
    struct Case {
        std::vector<std::string> items;
        std::string joined;
    };
    const Case cases[] = {
        {{"", "v"}, ", v"}, {{"", "", "v"}, ", , v"}, {{"v", ""}, "v, "}, {{""}, ""}, {{"", ""}, ", "}, {{"a", "b"}, "a, b"},
    };
    for (const auto& [items, joined] : cases) EXPECT_EQ(join_texts(items, ", "), joined) << joined;
}

TEST(Strings, OneLetterLowersInAnyCharacterWidth) {
    static_assert(lower_ascii_letter('Q') == 'q');
    static_assert(lower_ascii_letter(U'Q') == U'q');
    static_assert(lower_ascii_letter(U'\u00c4') == U'\u00c4');
    // The value 0x10041 has the low byte of A, so narrowing it before the comparison would wrongly
    // lower it.
    static_assert(lower_ascii_letter(static_cast<char32_t>(0x10000 + 'A')) == 0x10000 + 'A');
    static_assert(lower_ascii_letter('[') == '[');
    EXPECT_EQ(lower_ascii_letter('\xc4'), '\xc4');
}

TEST(SecretText, BackspaceRemovesOneWholeCharacter) {
    // The characters take 1, 2, 3 and 4 bytes, so the length goes from 10 to 6, 3, 1 and 0.
    std::string typed = "p\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";  // p é € 😀
    for (const char* left : {"p\xc3\xa9\xe2\x82\xac", "p\xc3\xa9", "p", ""}) {
        erase_last_secret_character(typed);
        EXPECT_EQ(typed, left);
    }
    // A backspace on an empty text must do nothing.
    erase_last_secret_character(typed);
    EXPECT_EQ(typed, "");
    std::string secret = "hunter2";
    wipe_secret_text(secret);
    EXPECT_TRUE(secret.empty());
}

// Only the last character counts: "v1.2 " ends in a space and gets its stop after it, and an empty
// text becomes a lone stop.
TEST(Strings, AFullStopIsAddedOnlyWhenTheTextLacksOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"disk full", "disk full."}, {"Disk full.", "Disk full."}, {"", "."},
        {"v1.2 ", "v1.2 ."},         {"wait...", "wait..."}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(with_full_stop(text), expected) << text;
}

}  // namespace
}  // namespace strings_test
}  // namespace harbrix
