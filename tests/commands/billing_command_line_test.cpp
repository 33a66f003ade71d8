// The billing command line as a user meets it from the built binary: a refused value, the
// --company refusal of the platform-wide subcommands, a missing period refused before anything
// is sent, and the one price-window write that reads --company for itself.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_command_line_test {
namespace {

TEST(BillingCommandLine, AnAmountOfCentsBelowOneIsAUsageFailure) {
    auto run = run_harbrix({"billing", "credit", "apply", "--invoice", "I", "--credit-uuid", "C",
                            "--reason", "r", "--applied-at", "t", "--amount-cents", "0"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("error: invalid value '0' for '--amount-cents <AMOUNT_CENTS>'"))
        << run.err;
    EXPECT_NE(run.err.find("\nUsage: harbrix billing credit apply [OPTIONS]"), std::string::npos)
        << run.err;
}

TEST(BillingCommandLine, CompanyIsRefusedWhereNoCompanyIsRead) {
    struct Case {
        std::vector<std::string> argv;
        std::string err;
    };
    const std::string refused =
        "harbrix: --company only applies to company commands, and this command does not read "
        "it\n";
    const std::vector<Case> table = {
        {{"billing", "tax-rates"}, refused},
        {{"billing", "rate", "cancel", "r-1"}, refused},
        {{"billing", "collection", "status"}, refused},
        {{"billing", "cost-basis", "list"}, refused},
        {{"billing", "run"}, "harbrix: --period is required.\n\nharbrix billing <subcommand> [flags]\n"},
        {{"billing", "invoice", "--uuid", "u-1"}, "harbrix: the API could not be reached for the invoice\n"},
        // `rate start` reads --company itself: it names the window's company.
        {{"billing", "rate", "start", "--product", "MHU", "--amount", "1", "--from", "2025-01-01"},
         "harbrix: Start a MHU rate of 1.00 rand for acme from 2025-01-01.\n\nNothing was sent. Pass --confirm to "
         "make this change, or --dry-run to see it without making it.\n"},
    };
    for (const auto& c : table) {
        std::vector<std::string> argv = {"--api-url", "http://127.0.0.1:9/api/v1", "--token", "t",
                                         "--company", "acme"};
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        auto run = run_harbrix(argv);
        EXPECT_EQ(run.status, 2) << c.argv[1];
        EXPECT_EQ(run.out, "") << c.argv[1];
        EXPECT_EQ(run.err, c.err) << c.argv[1];
    }
}

}  // namespace
}  // namespace billing_command_line_test
}  // namespace harbrix::testing
