#pragma once
// A realistic answer read and printed against its golden document: the answer holds what the
// API may send (members in its own order, members this client does not know, optionals left
// out, array forms, enumeration words in their object form); the golden file is the record as
// the answer printer writes it, every member in declared order. The golden document must read
// back as the same record.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "json/write_record.hpp"
#include "output/json.hpp"
#include "support/run_harbrix.hpp"
#include "unit/records/record_checks.hpp"

namespace harbrix::golden_checks {

inline std::string golden_text(std::string_view name) {
    const auto path = testing::tests_source_dir() / "unit" / "model" / "golden" / name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    if (!content.empty() && content.back() == '\n') content.pop_back();
    return content;
}

// `Parse` is the record's whole-body parser: `expect_golden<record_checks::read_body<api::HostingRetentionData>>(...)`.
template <auto Parse>
void expect_golden(std::string_view answer_file, std::string_view golden_file) {
    auto record = Parse(golden_text(answer_file));
    ASSERT_TRUE(record) << record.failure().message;
    const std::string golden = golden_text(golden_file);
    auto printed = render_pretty_json(json::to_json_value(*record));
    ASSERT_TRUE(printed);
    EXPECT_EQ(*printed, golden);
    auto again = Parse(golden);
    ASSERT_TRUE(again) << again.failure().message;
    EXPECT_TRUE(*again == *record);
}

}  // namespace harbrix::golden_checks
