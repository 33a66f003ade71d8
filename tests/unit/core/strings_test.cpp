#include "core/strings.hpp"

#include <gtest/gtest.h>

#include <utility>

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

TEST(Strings, AFullStopIsAddedOnlyWhenTheTextLacksOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"disk full", "disk full."}, {"Disk full.", "Disk full."}, {"", "."},
        {"v1.2 ", "v1.2 ."},         {"wait...", "wait..."}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(with_full_stop(text), expected) << text;
}

}  // namespace
}  // namespace harbrix
