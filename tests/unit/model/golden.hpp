#pragma once
// The golden documents of the record tests and the pretty form the answer printer gives.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "output/json.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::golden {

// The file's text without its last line end.
inline std::string text(std::string_view name) {
    const auto path = testing::tests_source_dir() / "unit" / "model" / "golden" / name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream content;
    content << file.rdbuf();
    std::string result = content.str();
    if (!result.empty() && result.back() == '\n') result.pop_back();
    return result;
}

inline std::string pretty(const json::Json& value) {
    auto rendered = render_pretty_json(value);
    return rendered ? *rendered : std::string("(unwritable)");
}

// Reads the answer file through `Parse`, checks that `Write` prints it as the pretty file, and
// that the print reads back to the same record. Gives the record read.
template <auto Parse, auto Write>
auto expect_prints_golden(std::string_view answer_name, std::string_view pretty_name) {
    auto read = Parse(text(answer_name));
    EXPECT_TRUE(read) << read.failure().message;
    if (read) {
        const std::string printed = pretty(Write(*read));
        EXPECT_EQ(printed, text(pretty_name));
        auto again = Parse(printed);
        EXPECT_TRUE(again && *again == *read) << printed;
    }
    return read;
}

}  // namespace harbrix::golden
