#pragma once
// The golden documents of the record tests. A golden pair is an answer as the API may send it
// (members in its own order, members the client does not know, left-out optionals, the array
// form of a record, words in their object form) and the pretty JSON the answer printer writes
// for it, every member in declared order and an empty optional as null. Printing the answer
// gives the golden document; reading the golden document gives the same record again.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "json/write_record.hpp"
#include "output/json.hpp"
#include "support/run_harbrix.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix::golden {

// The text of a file in tests/unit/model/golden, without its last line end.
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

// A record's answer value, for the checks whose test names no writer of its own.
inline constexpr auto answer_value = [](const auto& record) { return json::to_json_value(record); };

// Reads `answer_file` through `Parse`, the record's whole-body parser
// (`expect_golden<record_checks::read_body<api::HostingRetentionData>>`), checks that `Write`
// prints it as `golden_file`, and reads the golden document back to the same record. Gives the
// record read from the answer.
template <auto Parse, auto Write = answer_value>
auto expect_golden(std::string_view answer_file, std::string_view golden_file) {
    auto record = Parse(text(answer_file));
    EXPECT_TRUE(record) << record.failure().message;
    if (!record) return record;
    const std::string golden = text(golden_file);
    EXPECT_EQ(pretty(Write(*record)), golden);
    auto again = Parse(golden);
    EXPECT_TRUE(again) << again.failure().message;
    if (again) {
        EXPECT_TRUE(*again == *record);
    }
    return record;
}

// The same for the pair "<name>_answer.json" and "<name>.json".
template <auto Parse>
auto expect_golden(std::string_view name) {
    const std::string stem(name);
    return expect_golden<Parse>(stem + "_answer.json", stem + ".json");
}

}  // namespace harbrix::golden
