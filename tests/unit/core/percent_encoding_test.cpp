/*
 * Checks percent-encoding with a caller-chosen set of bytes to leave alone, and a lenient decoder
 * that keeps malformed escapes as text. Both take the option that writes a space as a plus, and
 * the two ends must use the same setting for bytes to survive the round trip.
 */
#include "core/percent_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace harbrix {
namespace percent_encoding_test {
namespace {

bool is_letter_or_digit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Starts from "=" so that each expectation also shows that the function appends and keeps what was
// there.
std::string encoded(std::string_view bytes, SpaceAsPlus space = SpaceAsPlus::No) {
    std::string out = "=";
    append_percent_encoded(out, bytes, is_letter_or_digit, space);
    return out;
}

TEST(PercentEncoding, EscapesEveryByteTheCallerDoesNotLeaveAlone) {
    EXPECT_EQ(encoded("aZ09"), "=aZ09");
    EXPECT_EQ(encoded("a b+c"), "=a%20b%2Bc");
    EXPECT_EQ(encoded("a b+c", SpaceAsPlus::Yes), "=a+b%2Bc");
    EXPECT_EQ(encoded("%/\x7f"), "=%25%2F%7F");
    // The length is given because a view built from the bare literal would stop at its leading
    // NUL.
    EXPECT_EQ(encoded(std::string_view("\0\n", 2)), "=%00%0A");
    EXPECT_EQ(encoded("\xc3\xa9\xff"), "=%C3%A9%FF");  // é byte by byte, upper-case digits
    EXPECT_EQ(encoded(""), "=");
    // A space the caller leaves alone stays a space, whatever the form convention.
    std::string out;
    append_percent_encoded(out, "a b", [](unsigned char) { return true; }, SpaceAsPlus::Yes);
    EXPECT_EQ(out, "a b");
}

// Decoding is a single pass: %2520 gives %20, not a space. In %%41 the first percent has no two
// hex digits after it, so it stays and reading resumes at the next one, giving %A. With the form
// option only a literal plus becomes a space, so %2B+ gives a plus and then a space.
TEST(PercentEncoding, DecodesWhatEscapesThereAreAndKeepsTheRest) {
    struct Case {
        std::string_view text;
        std::string_view bytes;
        std::string_view form;  // with "+" as a space
    };
    for (const Case& c : {Case{"a%20b", "a b", "a b"},
                          Case{"a+b", "a+b", "a b"},
                          Case{"%2B+", "++", "+ "},
                          Case{"%c3%A9", "\xc3\xa9", "\xc3\xa9"},
                          Case{"%41", "A", "A"},
                          Case{"x%41", "xA", "xA"},
                          Case{"%4", "%4", "%4"},
                          Case{"%", "%", "%"},
                          Case{"%%41", "%A", "%A"},
                          Case{"%zz%4g", "%zz%4g", "%zz%4g"},
                          Case{"%2520", "%20", "%20"},
                          Case{"", "", ""}}) {
        EXPECT_EQ(percent_decode(c.text), c.bytes) << c.text;
        EXPECT_EQ(percent_decode(c.text, SpaceAsPlus::Yes), c.form) << c.text;
    }
    EXPECT_EQ(percent_decode("%00"), std::string(1, '\0'));
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    EXPECT_EQ(percent_decode(encoded(every_byte).substr(1)), every_byte);
    // This works because the encoder escapes a real plus as %2B, leaving a bare plus to mean a
    // space.
    EXPECT_EQ(percent_decode(encoded(every_byte, SpaceAsPlus::Yes).substr(1), SpaceAsPlus::Yes), every_byte);
}

}  // namespace
}  // namespace percent_encoding_test
}  // namespace harbrix
