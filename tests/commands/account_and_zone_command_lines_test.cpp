// The command lines of the registrar, files and other account and zone groups, as a user meets
// them from the built binary: a group's help, a refused value, and a parsed command whose
// handler this build does not carry.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace account_and_zone_command_lines_test {
namespace {

// Runs the built program with command lines that need no server: neither test sets up a fake API,
// a token or a company. The first pins the short help of one group, the second the parser's
// refusal of a number outside its range. Together they show how the streams divide: help goes to
// standard output with status 0, a usage failure goes to standard error with status 2, and the
// other stream stays empty in both.
TEST(AccountAndZoneCommandLines, RegistrarHelpListsItsSubcommandsInOrder) {
    auto run = run_harbrix({"registrar", "-h"});
    EXPECT_EQ(run.status, 0);
    // Only the start is compared, because the global options themselves follow the last heading.
    // Adding, renaming or reordering a subcommand changes this text.
    EXPECT_TRUE(run.out.starts_with(
        "Registrar records\n"
        "\n"
        "Usage: harbrix registrar [OPTIONS] <COMMAND>\n"
        "\n"
        "Commands:\n"
        "  contact             The identities a company registers names under\n"
        "  status              The registrar's view of one name\n"
        "  history             One page of the requests made against one name's registration\n"
        "  quote               Ask for the exact price of one action, recording nothing\n"
        "  register            Register a new name for the quote a prior `quote` answered\n"
        "  renew               Renew this registration for the quote a prior `quote` answered\n"
        "  transfer            Transfer this name to us for the quote a prior `quote` answered\n"
        "  supersede-transfer  Close one unknown zero-cost transfer after the provider checks\n"
        "  autorenew           Record the supplier auto-renew intent for one name\n"
        "  nameservers         Change the registrar-level delegation to the nameservers named\n"
        "  setup-intent        Record the customer's DNS and mail choice for one name, which "
        "provisions nothing\n"
        "  refresh             Re-read the registrar state now, which is a check and never a paid "
        "retry\n"
        "\n"
        "Options:\n"
        "  -h, --help  Print help (see more with '--help')\n"
        "\n"
        "Global options:\n"))
        << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(AccountAndZoneCommandLines, AValueOutOfRangeIsAUsageFailure) {
    // The accepted range includes both ends, so 11 is the first whole number above it.
    auto run = run_harbrix({"registrar", "quote", "example.com", "--period", "11"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The usage line is that of `registrar quote`, the subcommand that was reached, not that of
    // its group.
    EXPECT_EQ(run.err,
              "error: invalid value '11' for '--period <N>': 11 is not in 1..=10\n"
              "\n"
              "Usage: harbrix registrar quote [OPTIONS] <DOMAIN>\n"
              "\n"
              "For more information, try '--help'.\n");
}

}  // namespace
}  // namespace account_and_zone_command_lines_test
}  // namespace harbrix::testing
