#include "core/base64.hpp"

#include <gtest/gtest.h>

namespace harbrix {
namespace {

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

}  // namespace
}  // namespace harbrix
