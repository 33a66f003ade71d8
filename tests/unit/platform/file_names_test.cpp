/*
 * Runs plain_file_name over a table of paths and compares each result with the bare name expected,
 * or with no name at all.
 */
#include "platform/file_names.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace harbrix::platform {
namespace {

using namespace std::string_literals;

TEST(PlainFileName, KeepsOnlyAPlainLastComponent) {
    struct Case {
        // A std::string, not a char pointer, so that the case with a NUL inside keeps the bytes
        // after it.
        std::string given;
        // Empty where no usable name is left: "/etc/" gives nothing rather than falling back to
        // "etc".
        std::optional<std::string> expected;
    };
    // Leading dots have to go after the control characters: "/.\n.\x01" has the last component
    // ".\n.\x01", which becomes ".." and then nothing. Trailing dots stay.
    const Case cases[] = {
        {"report.zip", "report.zip"},
        {"a/b.zip", "b.zip"},
        {"..\\x", "x"},
        {"C:\\Users\\me\\backup.tar", "backup.tar"},
        {"../../etc/passwd", "passwd"},
        {"/etc/", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"...", std::nullopt},
        {"a/..", std::nullopt},
        {".bashrc", "bashrc"},
        {"..hidden.txt", "hidden.txt"},
        {"name.", "name."},
        {"a\nb", "ab"},
        {"x\0y"s, "xy"},
        {"\x1b[31mred\x7f", "[31mred"},
        {"tab\tand\rcr", "tabandcr"},
        {"c1\xc2\x85\xc2\x9bnext", "c1next"},             // NEL and CSI as UTF-8
        {"/.\n.\x01", std::nullopt},                     // nothing but dots and controls
        {"r\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.pdf", "r\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.pdf"},
        {"emoji\xf0\x9f\x93\xa6.zip", "emoji\xf0\x9f\x93\xa6.zip"},
        {"bad\xff\xc0\xafutf8", "badutf8"},              // a stray byte and an overlong "/"
        {"cut\xe6\x97", "cut"},                          // a sequence cut short
        {"\xed\xa0\x80surrogate", "surrogate"},
    };
    for (const auto& [given, expected] : cases) {
        // Printed through gtest so that control bytes in a failing input show up escaped.
        EXPECT_EQ(plain_file_name(given), expected) << ::testing::PrintToString(given);
    }
}

}  // namespace
}  // namespace harbrix::platform
