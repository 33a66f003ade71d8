/*
 * Checks hex encoding and decoding over all 256 byte values, then the texts and characters the
 * decoder must refuse.
 */
#include "core/hex.hpp"

#include <gtest/gtest.h>

#include <string>

namespace harbrix {
namespace hex_test {
namespace {

TEST(Hex, EveryByteRoundTripsInEitherCase) {
    std::string every_byte;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    const std::string lower = hex_encode(every_byte);
    const std::string upper = hex_encode(every_byte, HexCase::Upper);
    ASSERT_EQ(lower.size(), 512U);
    EXPECT_EQ(lower.substr(0, 8), "00010203");
    // Byte 0x7f starts at digit 254, so these six digits cross the point where a signed char turns
    // negative.
    EXPECT_EQ(lower.substr(0x7f * 2, 6), "7f8081");
    EXPECT_EQ(lower.substr(508), "feff");
    EXPECT_EQ(upper.substr(508), "FEFF");
    EXPECT_EQ(hex_decode(lower), every_byte);
    EXPECT_EQ(hex_decode(upper), every_byte);
    EXPECT_EQ(hex_decode("aBcD"), "\xab\xcd");
    EXPECT_EQ(hex_encode(""), "");
    EXPECT_EQ(hex_decode(""), "");

    std::string appended = "\\u00";
    append_hex_byte(appended, 0x1f);
    EXPECT_EQ(appended, "\\u001f");
}

// One bad character or an odd length refuses the whole text, with no partial result; "0x00" has an
// even length but fails on the x.
TEST(Hex, OnlyAsciiDigitsInPairsDecode) {
    for (const char* text : {"0", "abc", "0g", "g0", " 00", "00 ", "0x00", "-1", "\xc3\xa9"}) {
        EXPECT_EQ(hex_decode(text), std::nullopt) << text;
    }
    EXPECT_EQ(hex_digit_value('0'), 0);
    EXPECT_EQ(hex_digit_value('9'), 9);
    EXPECT_EQ(hex_digit_value('a'), 10);
    EXPECT_EQ(hex_digit_value('F'), 15);
    // Neighbours of the digit ranges, a negative char, and characters whose low byte is a digit.
    for (char32_t c : {U'/', U':', U'@', U'G', U'`', U'g', static_cast<char32_t>(0x100 + 'a'), U'\uff21',
                       static_cast<char32_t>(0x110000)}) {
        EXPECT_EQ(hex_digit_value(c), -1) << static_cast<std::uint32_t>(c);
    }
    // Clearing the top bit of 0xe1 would give 0x61, the letter a, so the full value must be
    // compared.
    EXPECT_EQ(hex_digit_value('\xe1'), -1);
}

}  // namespace
}  // namespace hex_test
}  // namespace harbrix
