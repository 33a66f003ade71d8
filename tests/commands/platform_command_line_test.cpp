// The `platform` command line from the built binary: what ends a run before any handler, and
// before anything is sent.

#include <gtest/gtest.h>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_command_line_test {
namespace {

TEST(PlatformCommandLine, CompanyIsRefusedWhereTheSubcommandDoesNotReadIt) {
    FakeApi api;
    struct Case {
        std::vector<std::string> tail;
        std::string err;
    };
    const std::string refused =
        "harbrix: --company only applies to company commands, and this command does not read "
        "it\n";
    const std::vector<Case> cases = {
        Case{{"platform", "companies"}, refused},
        Case{{"platform", "domain", "attest", "c"}, refused},
        Case{{"platform", "seed", "list"}, refused},
        Case{{"platform", "company-nvme-blocks-set", "--blocks", "12"},
             "harbrix: Set acme's purchased NVMe holding to 12 blocks." + kNothingSent},
        // Admitted with --company: the handler's own first check answers.
        Case{{"platform", "domain", "transfer", "c"},
             "harbrix: This needs a reason: pass --reason <TEXT>.\n"},
    };
    for (const Case& c : cases) {
        auto argv = args(api, {});
        argv.insert(argv.end(), c.tail.begin(), c.tail.end());
        auto run = run_harbrix(argv);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_TRUE(api.requests().empty());
}

// `schema --version` is the subcommand's own option: the program's version is not printed.
TEST(PlatformCommandLine, SchemaVersionIsTheSubcommandsOwnOption) {
    FakeApi api;
    api.expect("GET", "/api/v1/hosting/portable-site/schemas/2").respond_json(200, R"("{}")");
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "platform", "schema",
                            "--kind", "portable-site", "--version", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "portable-site schema at version 2. Use --json for the document body.\n");
    api.verify();
}

TEST(PlatformCommandLine, AGroupAloneShowsItsHelpAndRunsNothing) {
    auto run = run_harbrix({"platform", "move"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(
        "Staff repair moves: a Node instance, an environment's storage, a volume, a tenant's "
        "database pool\n\nUsage: harbrix platform move [OPTIONS] <COMMAND>\n"))
        << run.err;
}

}  // namespace
}  // namespace platform_command_line_test
}  // namespace harbrix::testing
