#pragma once
// Record checks beside record_checks.hpp: golden documents and the required members.
//
// A golden pair is an answer as the API may send it (members in its own order, members the
// client does not know, left-out optionals, the array form of a record, words in their object
// form) and the pretty JSON the client prints for it, every member in declared order and an empty
// optional as null. Printing the answer gives the golden document; reading the golden document
// gives the same record again.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::model_checks {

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

inline std::string pretty(const json::Json& value) {
    auto text = render_pretty_json(value);
    return text ? *text : std::string("(unwritable)");
}

// Reads "<name>_answer.json" with `Parse`, checks its print against "<name>.json" and reads that
// back to the same record; gives the record read from the answer.
template <auto Parse>
auto expect_golden(std::string_view name) {
    const std::string stem(name);
    auto record = Parse(golden_text(stem + "_answer.json"));
    EXPECT_TRUE(record) << (record ? std::string() : record.failure().message);
    if (!record) return record;
    const std::string golden = golden_text(stem + ".json");
    EXPECT_EQ(pretty(json::to_json_value(*record)), golden);
    auto again = Parse(golden);
    EXPECT_TRUE(again) << (again ? std::string() : again.failure().message);
    if (again) {
        EXPECT_TRUE(*again == *record);
    }
    return record;
}

// Which members of a record are required: each member of `full` (an object holding every
// member) is left out in turn, and the names whose absence is refused as a missing field are
// listed, in the object's order, separated by blanks. Any other outcome of leaving a member out
// is listed as the name followed by "?".
template <class T>
std::string required_members(std::string_view full) {
    const json::Json whole = json::Json::parse(full);
    std::string names;
    for (const auto& [name, value] : whole.items()) {
        json::Json without = whole;
        without.erase(name);
        auto read = json::parse_json_body<T>(without.dump());
        std::string listed;
        if (!read) {
            const std::string& message = read.failure().message;
            listed = message.rfind("missing field `" + name + "`", 0) == 0 ? name : name + "?";
        }
        if (listed.empty()) continue;
        if (!names.empty()) names += ' ';
        names += listed;
    }
    if (!json::parse_json_body<T>(full)) return "the full body does not read";
    return names;
}

struct PresenceCase {
    std::string (*required)(std::string_view);  // required_members<Record>
    std::string full;
    std::string_view expected;
};

template <std::size_t N>
void expect_required_members(const PresenceCase (&cases)[N]) {
    for (const PresenceCase& c : cases) EXPECT_EQ(c.required(c.full), c.expected) << c.full;
}

}  // namespace harbrix::model_checks
