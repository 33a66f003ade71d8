// The top-level rendering of a command's failure, watched from outside the process.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace failure_render_test {
namespace {

// Each test describes a failure through the probe's arguments, then checks both output streams and
// the exit status. Text goes to standard error and JSON to standard output, with the other stream
// left empty. The cases with --refused exit with 1, those without it with 2.
RunResult probe(const std::vector<std::string>& args) {
    return run_program(probe_binary("failure_probe"), args);
}

TEST(FailureRendering, TextWithoutRequestId) {
    auto run = probe({"No --company. Pass --company <slug>."});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "harbrix: No --company. Pass --company <slug>.\n");
    EXPECT_EQ(run.status, 2);
}

TEST(FailureRendering, TextWithRequestIdIsTwoLines) {
    // The 409 expected below comes from the message itself; --status adds nothing to the text
    // form.
    auto run = probe({"--refused", "--status", "409", "--request-id", "req-7",
                      "the API refused the alerts with 409"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "harbrix: the API refused the alerts with 409\nRequest req-7\n");
    EXPECT_EQ(run.status, 1);
}

TEST(FailureRendering, JsonListsFieldErrorsInByteOrder) {
    // Given as b, a, B, so neither insertion order nor a case-blind sort would pass: B is 0x42, a
    // is 0x61.
    auto run = probe({"--json", "--refused", "--status", "422", "--request-id", "r1", "--field",
                      "b", "--field", "a", "--field", "B", "two\nlines"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "{\n"
              "  \"status\": 422,\n"
              "  \"message\": \"two\\nlines\",\n"
              "  \"errors\": {\n"
              "    \"B\": [],\n"
              "    \"a\": [],\n"
              "    \"b\": []\n"
              "  },\n"
              "  \"requestId\": \"r1\"\n"
              "}\n");
    EXPECT_EQ(run.status, 1);
}

TEST(FailureRendering, JsonLocalFailureHasEmptyErrorsAndNullRequestId) {
    auto run = probe({"--json", "Nothing to do."});
    // Both keys stay present without a value, and status is 0 when no --status is given.
    EXPECT_EQ(run.out,
              "{\n  \"status\": 0,\n  \"message\": \"Nothing to do.\",\n  \"errors\": {},\n"
              "  \"requestId\": null\n}\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 2);
}

TEST(FailureRendering, ReportedFailurePrintsNothingInEitherMode) {
    for (bool json : {false, true}) {
        // A message is still passed, so empty streams prove it was suppressed.
        std::vector<std::string> args = {"--reported", "--refused", "already shown"};
        if (json) args.insert(args.begin(), "--json");
        auto run = probe(args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        // Silence leaves the exit status as the only sign of failure.
        EXPECT_EQ(run.status, 1);
    }
}

}  // namespace
}  // namespace failure_render_test
}  // namespace harbrix::testing
