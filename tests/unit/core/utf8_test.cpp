#include "core/utf8.hpp"

#include <gtest/gtest.h>

namespace harbrix::utf8 {
namespace utf8_test {
namespace {

constexpr const char* kBad = "\xef\xbf\xbd";  // U+FFFD

std::string bad(int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += kBad;
    return text;
}

// Each case: is it valid, and what both replacing forms make of it (one U+FFFD per maximal
// ill-formed part, or one per byte that starts no character).
TEST(Utf8, ValidityAndReplacement) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string lossy;
        std::string per_byte;
    };
    const Case cases[] = {
        {"plain", true, "plain", "plain"},
        {"caf\xc3\xa9 \xf0\x9f\x99\x82", true, "caf\xc3\xa9 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xf0\x9f\x99\x82"},
        {"\xf4\x8f\xbf\xbf", true, "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF
        {"\xed\x9f\xbf", true, "\xed\x9f\xbf", "\xed\x9f\xbf"},              // U+D7FF
        {"a\xff" "b", false, "a" + bad(1) + "b", "a" + bad(1) + "b"},
        {"\x80", false, bad(1), bad(1)},
        // Overlong forms of '/'.
        {"\xc0\xaf", false, bad(2), bad(2)},
        {"\xe0\x80\xaf", false, bad(3), bad(3)},
        {"\xf0\x80\x80\xaf", false, bad(4), bad(4)},
        // Surrogates, alone and paired.
        {"\xed\xa0\x80", false, bad(3), bad(3)},
        {"\xed\xa0\xbd\xed\xb8\x82", false, bad(6), bad(6)},
        // Past U+10FFFF.
        {"\xf4\x90\x80\x80", false, bad(4), bad(4)},
        {"\xf5\x80\x80\x80", false, bad(4), bad(4)},
        // Cut short: the started part is one ill-formed part, but several bytes.
        {"cut\xe2\x80", false, "cut" + bad(1), "cut" + bad(2)},
        {"\xf0\x9f\x99" "x", false, bad(1) + "x", bad(3) + "x"},
        {"\xe2\x82" "\xe2\x82\xac", false, bad(1) + "\xe2\x82\xac", bad(2) + "\xe2\x82\xac"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(decode_lossy(c.bytes), c.lossy) << c.bytes;
        EXPECT_EQ(replace_invalid_bytes(c.bytes), c.per_byte) << c.bytes;
    }
    // The fast path over ASCII runs hands over to the careful one at the first high byte.
    EXPECT_TRUE(is_valid(std::string(20, 'a') + "\xc3\xa9" + std::string(9, 'b')));
    EXPECT_FALSE(is_valid(std::string(16, 'a') + "\xed\xa0\x80"));
}

// A character still arriving is told from one that can never become valid, as early as the
// second byte settles it.
TEST(Utf8, DecodeTellsCutShortFromBroken) {
    struct Case {
        std::string bytes;
        char32_t value;  // 0 when nothing decodes
        std::size_t length;
        bool cut_short;
    };
    const Case cases[] = {
        {"A", U'A', 1, false},
        {"\xe2\x82\xac", U'\u20ac', 3, false},
        {"\xf0\x9f\x99\x82", U'\U0001F642', 4, false},
        {"\xe2\x82", 0, 0, true},
        {"\xf0\x9f", 0, 0, true},
        {"\xe0\x80", 0, 0, false},  // can only be overlong
        {"\xed\xa0", 0, 0, false},  // can only be a surrogate
        {"\xf4\x90", 0, 0, false},  // can only be past U+10FFFF
        {"\xff", 0, 0, false},
        {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        bool cut_short = true;
        auto decoded = decode(c.bytes, &cut_short);
        EXPECT_EQ(decoded ? decoded->value : 0, c.value) << c.bytes;
        EXPECT_EQ(decoded ? decoded->length : 0, c.length) << c.bytes;
        EXPECT_EQ(sequence_length(c.bytes), c.length) << c.bytes;
        EXPECT_EQ(cut_short, c.cut_short) << c.bytes;
    }
}

TEST(Utf8, EncodingCountingAndTrimming) {
    for (char32_t value : {U'A', U'\u00e9', U'\u20ac', U'\U0001F642', U'\U0010FFFF'}) {
        std::string text;
        append(text, value);
        auto decoded = decode(text);
        ASSERT_TRUE(decoded) << static_cast<std::uint32_t>(value);
        EXPECT_EQ(decoded->value, value);
        EXPECT_EQ(decoded->length, text.size());
    }
    EXPECT_EQ(count_code_points("a\xc3\xa9\xf0\x9f\x99\x82"), 3u);
    EXPECT_EQ(byte_offset_of("a\xc3\xa9" "b", 2), 3u);
    EXPECT_EQ(byte_offset_of("ab", 9), 2u);
    EXPECT_EQ(code_points("a\xff"), (std::vector<char32_t>{U'a', U'\uFFFD'}));

    EXPECT_EQ(trim_white_space("\u3000 a\u00a0b\t\u2029"), "a\u00a0b");
    EXPECT_EQ(trim_white_space(" \xff "), "\xff");
    EXPECT_EQ(trim_white_space("\u200b"), "\u200b");  // zero width space is not white space
    EXPECT_EQ(trim_white_space(" \n\t"), "");
}

// A control shows as the escape a reader knows; everything else, a backslash and bytes that are
// not UTF-8 included, stays as it is.
TEST(Utf8, ControlsShowAsEscapes) {
    struct Case {
        std::string bytes;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain text, caf\xc3\xa9 \xe2\x80\x94 ok", "plain text, caf\xc3\xa9 \xe2\x80\x94 ok"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("\0\x01\x7f", 3), "\\x00\\x01\\x7f"},
        {"\xc2\x9b" "2J \xc2\x85 \xc2\xa0", "\\u009b2J \\u0085 \xc2\xa0"},
        {"back\\slash", "back\\slash"},
        // A direction control stays: the stripping of a terminal's text removes it.
        {"ab\u202Ecd", "ab\u202Ecd"},
        {"\xff\xc2", "\xff\xc2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(escape_controls(c.bytes), c.escaped) << c.bytes;
}

}  // namespace
}  // namespace utf8_test
}  // namespace harbrix::utf8
