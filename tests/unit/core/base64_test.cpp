/*
 * Pins the exact text both encoders give for fixed bytes, then checks that the decoder takes back
 * what the padded encoder wrote and refuses near misses with an exact reason and offset.
 */
#include "core/base64.hpp"

#include <gtest/gtest.h>

namespace harbrix {
namespace base64_test {
namespace {

// The bytes fb ff fe split into the six-bit values 62, 63, 63, 62, the two on which the alphabets
// differ, hence +//+ against -__-.
TEST(Base64, BothAlphabetsWithAndWithoutFill) {
    struct Case {
        std::string_view bytes;
        std::string_view padded;
        std::string_view url_safe;
    };
    for (const Case& c : {Case{"", "", ""},
                          Case{"f", "Zg==", "Zg"},
                          Case{"fo", "Zm8=", "Zm8"},
                          Case{"foo", "Zm9v", "Zm9v"},
                          Case{"foob", "Zm9vYg==", "Zm9vYg"},
                          Case{"\xfb\xff\xfe", "+//+", "-__-"}}) {
        EXPECT_EQ(base64_padded(c.bytes), c.padded) << c.bytes;
        EXPECT_EQ(base64url_unpadded(c.bytes), c.url_safe) << c.bytes;
    }
}

TEST(Base64, StrictDecodingTakesOnlyTheCanonicalPaddedForm) {
    for (std::string_view bytes : {"", "f", "fo", "foo", "foob", "\xfb\xff\xfe", "\0\x01"}) {
        auto decoded = decode_base64_padded(base64_padded(bytes));
        ASSERT_TRUE(decoded) << bytes;
        EXPECT_EQ(*decoded, bytes);
    }
    // The length is tested before the symbols, so the newline in the last case is reported as a
    // length of 5. Zh== fails because h is 33, binary 100001, whose low four bits belong to no
    // whole byte; in Zg== the g is 32 and those bits are zero.
    const struct {
        std::string_view text;
        std::string_view reason;
    } refused[] = {
        {"Zg", "its length 2 is not a multiple of 4"},
        {"Zg=", "its length 3 is not a multiple of 4"},
        {"Zh==", "non-canonical trailing bits at offset 1"},
        {"Zm9=", "non-canonical trailing bits at offset 2"},
        {"Zg==Zm9v", "misplaced padding at offset 2"},
        {"Z===", "misplaced padding at offset 1"},
        {"Zm9-", "invalid symbol at offset 3"},
        {"Zm 9", "invalid symbol at offset 2"},
        {"Zm9v\n", "its length 5 is not a multiple of 4"},
    };
    for (const auto& c : refused) {
        std::string reason;
        EXPECT_FALSE(decode_base64_padded(c.text, &reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
}

}  // namespace
}  // namespace base64_test
}  // namespace harbrix
