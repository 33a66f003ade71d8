// A typed word names the variant whose wire word it is, exactly, and nothing else.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "json/record.hpp"
#include "test_records.hpp"

namespace harbrix {
namespace wire_words_test {
namespace {

using namespace testing_records;

TEST(WireWords, ATypedWordNamesItsVariantOnlyWhenExact) {
    EXPECT_EQ(json::enum_of_wire_word<Engine>("mariadb"), Engine::mariadb);
    EXPECT_EQ(json::enum_of_wire_word<Engine>("mysql"), Engine::mysql);
    for (std::string_view word : {"Postgres", " postgres", "postgres ", "postgre", "postgresql", ""}) {
        EXPECT_EQ(json::enum_of_wire_word<Engine>(word), std::nullopt) << word;
    }
    // The catch-all is the reader's: an unknown typed word names no variant.
    EXPECT_EQ(json::enum_of_wire_word<Role>("worker"), Role::worker);
    EXPECT_EQ(json::enum_of_wire_word<Role>("cron"), std::nullopt);
}

}  // namespace
}  // namespace wire_words_test
}  // namespace harbrix
