// Options whose value is a number take a negative one typed as its own word, as they do after
// "=": the value reaches its kind or its command, which judges it.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace negative_number_options_test {
namespace {

using cases::concat;
using cases::expect_refusals;
using cases::record_of;

TEST(NegativeNumberOptions, NumberKindsTakeThemAsTheirValue) {
    const std::vector<std::string> window = {"--from", "a", "--to", "b"};
    EXPECT_EQ(record_of<Purchases>(concat({"purchases", "--limit", "-5"}, window)).limit, -5);
    EXPECT_EQ(record_of<Purchases>(concat({"purchases", "--limit=-5"}, window)).limit, -5);
    auto start = record_of<files::ImportStartArgs>(
        {"files", "import", "start", "--requests-per-second", "-1", "--connections", "-2"});
    EXPECT_EQ(start.limits.requests_per_second, -1);
    EXPECT_EQ(start.limits.connections, -2);
    // A bounded number is refused for its value, as the same number after "=" is.
    expect_refusals({
        {{"environment", "tuning", "restore", "e", "--generation", "-1"},
         "error: invalid value '-1' for '--generation <GENERATION>': -1 is not in "
         "1..9223372036854775807"},
        {{"deletion-lock", "environment", "e", "--generation", "-1"},
         "error: invalid value '-1' for '--generation <GENERATION>': -1 is not in "
         "0..=9223372036854775807"},
        {{"logs", "live", "e", "--limit", "-1"},
         "error: invalid value '-1' for '--limit <N>': -1 is not in 1..=200"},
        // An unsigned number reads no sign at all.
        {{"files", "import", "start", "--timeout", "-60"},
         "error: invalid value '-60' for '--timeout <SECONDS>': invalid digit found in string"},
        // Anything after a dash other than a digit is still an option.
        {{"environment", "tuning", "restore", "e", "--generation", "-x"},
         "error: a value is required for '--generation <GENERATION>' but none was supplied"},
    });
}

// Text options that their command reads as a number keep the text for the command's refusal.
TEST(NegativeNumberOptions, TextReadAsANumberKeepsTheMinus) {
    EXPECT_EQ(record_of<environment::database::Retire>(
                  {"environment", "database", "retire", "e", "d", "--generation", "-1"})
                  .generation,
              "-1");
    EXPECT_EQ(record_of<alerts::rules::Create>({"alerts", "rules", "create", "--threshold", "-5"})
                  .definition.threshold,
              "-5");
    EXPECT_EQ(record_of<files::TwoWayArgs>({"files", "sync", "env:/x", "./x", "--two-way",
                                            "--max-delete-percent", "-5", "--environment", "E", "--user", "U"})
                  .max_delete_percent,
              "-5");
    EXPECT_EQ(record_of<files::ImportStartArgs>({"files", "import", "start", "--retry-wait", "-5"})
                  .limits.retry_wait,
              "-5");
    EXPECT_EQ(record_of<object_storage::Ceiling>({"storage", "ceiling", "--set", "-5"}).set, "-5");
    EXPECT_EQ(record_of<registrar::Renew>({"registrar", "renew", "d", "--quote", "q", "--amount",
                                           "-12.50", "--currency", "ZAR"})
                  .terms.amount,
              "-12.50");
    // Other texts still read a leading dash as an option.
    expect_refusals({
        {{"purchases", "--from", "-5", "--to", "b"},
         "error: a value is required for '--from <ISO>' but none was supplied"},
    });
}

}  // namespace
}  // namespace negative_number_options_test
}  // namespace harbrix::cli
