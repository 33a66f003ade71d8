// Help on a real terminal: the binary runs with its output on a pseudo-terminal of a set width
// and wraps its help to it, while help sent to a pipe stays as it always was.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace help_on_a_terminal_test {
namespace {

// Each test runs the program with help arguments and judges the captured text: one compares it
// whole, the others measure its longest line. The helper here supplies that measure by splitting
// the text at newlines, so an upper bound shows that wrapping happened and a lower bound shows
// that the available width was used. Terminal runs take a column count and optional NAME=value
// settings, while pipe runs go through run_harbrix. The tests share no state, so their order does
// not matter.
std::size_t widest_line(const std::string& text) {
    // Empty text has no lines and leaves this at 0, which would meet an upper bound on its own;
    // the lower bounds in the tests catch that.
    std::size_t widest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // size() counts bytes, not screen columns, so a multi-byte UTF-8 character would count
        // more than once.
        widest = std::max(widest, line.size());
    }
    return widest;
}

TEST(HelpOnATerminal, WrapsToTheTerminalWidth) {
    auto run = run_on_terminal({"backups", "-h"}, 60);
    EXPECT_EQ(run.status, 0);
    // The width is inclusive: the first line is exactly 60 characters, and adding " asked" would
    // make it 66, so that word moves down. Wrapped command descriptions continue at column 16,
    // under their own text.
    EXPECT_EQ(run.out,
              "An environment's backup status, and the fresh backups it has\n"
              "asked for\n"
              "\n"
              "Usage: harbrix backups [OPTIONS] [ENVIRONMENT] [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  requests      The fresh backups this environment has asked\n"
              "                for, newest first\n"
              "  request-show  One fresh backup request, with its state and\n"
              "                any actionable failure\n"
              "  request       Ask for a fresh backup of the application\n"
              "                files and managed databases\n"
              "\n"
              "Arguments:\n"
              "  [ENVIRONMENT]  The environment whose backups to report\n"
              "\n"
              "Options:\n"
              "  -h, --help  Print help (see more with '--help')\n"
              "\n"
              "Global options:\n"
              "      --api-url <URL>\n"
              "          The API base URL, including its /api/v1 path [env:\n"
              "          HARBRIX_API_URL]\n"
              "\n"
              "      --token <TOKEN>\n"
              "          A bearer token to use instead of a stored\n"
              "          credential [env: HARBRIX_TOKEN]\n"
              "\n"
              "      --token-file <PATH>\n"
              "          Read the bearer token from a file, so it never\n"
              "          reaches argv\n"
              "\n"
              "      --token-stdin\n"
              "          Read the bearer token from stdin, so it never\n"
              "          reaches argv or the shell history\n"
              "\n"
              "      --company <SLUG>\n"
              "          The company a company-scoped command is about.\n"
              "          Without it: HARBRIX_COMPANY, then the company\n"
              "          `login --company` stored, then the account's only\n"
              "          company\n"
              "\n"
              "      --profile <NAME>\n"
              "          The stored credential profile to use [env:\n"
              "          HARBRIX_PROFILE]\n"
              "\n"
              "      --json\n"
              "          Print the answer as JSON\n"
              "\n"
              "      --dry-run\n"
              "          Describe the change a write would make, and send\n"
              "          nothing\n"
              "\n"
              "      --confirm\n"
              "          Make the change the command described\n");
}

TEST(HelpOnATerminal, ColumnsOverridesTheTerminalWidthWithinTheBounds) {
    auto narrow = run_on_terminal({"environment", "--help"}, 90, {"COLUMNS=50"});
    EXPECT_EQ(narrow.status, 0);
    EXPECT_LE(widest_line(narrow.out), 50u) << narrow.out;
    // More than 40 shows that 50 was taken as given, not replaced by the minimum that the tiny
    // case below pins at 40.
    EXPECT_GT(widest_line(narrow.out), 40u) << narrow.out;

    // A tiny window still gets a readable minimum.
    auto tiny = run_on_terminal({"environment", "-h"}, 90, {"COLUMNS=5"});
    EXPECT_EQ(tiny.status, 0);
    // COLUMNS=5 is raised to the minimum, so the longest line must be 31 to 40 bytes.
    EXPECT_LE(widest_line(tiny.out), 40u) << tiny.out;
    EXPECT_GT(widest_line(tiny.out), 30u) << tiny.out;
}

TEST(HelpOnATerminal, APipeGetsTheSameHelpWhateverColumnsSays) {
    auto plain = run_harbrix({"environment", "--help"});
    auto with_columns = run_harbrix({"environment", "--help"}, {.env = {{"COLUMNS", "50"}}});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(with_columns.out, plain.out);
    // Equality alone would also hold if both runs wrapped alike; a line over 100 bytes rules out
    // wrapping at 50.
    EXPECT_GT(widest_line(plain.out), 100u) << "long lines stay unwrapped in a pipe";
}

}  // namespace
}  // namespace help_on_a_terminal_test
}  // namespace harbrix::testing
