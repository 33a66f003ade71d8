// Help pages of the deletion-lock, realm, backups, mailbox, logs, compliance and path-redirects
// commands as a user sees them from the built binary.

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_and_company_help_test {
namespace {

// The short help line, padded to the column of the widest of the command's own options.
std::string help_option(std::size_t column) {
    // This name is 12 characters wide, so the column has to be at least 12. The subtraction is
    // unsigned, and a smaller column would wrap to a huge count and make the string constructor
    // throw.
    std::string name = "  -h, --help";
    // The column counts from the start of the line and includes the two-space gap after the widest
    // option. A command with no options of its own passes 14, which is these 12 characters plus 2.
    return name + std::string(column - name.size(), ' ') + "Print help (see more with '--help')\n";
}

// The nine global options, as short help lists them after a command's own.
std::string global_options() {
    // The order of the rows is part of what the tests check, since callers append this text to an
    // expected page and compare the whole. A changed row therefore affects each test that calls
    // this helper.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"      --api-url <URL>",
         "The API base URL, including its /api/v1 path [env: HARBRIX_API_URL]"},
        {"      --token <TOKEN>",
         "A bearer token to use instead of a stored credential [env: HARBRIX_TOKEN]"},
        {"      --token-file <PATH>",
         "Read the bearer token from a file, so it never reaches argv"},
        {"      --token-stdin",
         "Read the bearer token from stdin, so it never reaches argv or the shell history"},
        {"      --company <SLUG>",
         "The company a company-scoped command is about. Without it: HARBRIX_COMPANY, then the "
         "company `login --company` stored, then the account's only company"},
        {"      --profile <NAME>", "The stored credential profile to use [env: HARBRIX_PROFILE]"},
        {"      --json", "Print the answer as JSON"},
        {"      --dry-run", "Describe the change a write would make, and send nothing"},
        {"      --confirm", "Make the change the command described"},
    };
    // The leading newline makes the blank line that separates this section from the command's own
    // options, so callers append it directly after the help row.
    std::string text = "\nGlobal options:\n";
    for (const auto& [name, help] : rows) {
        // The width 27 is the longest name, `      --token-file <PATH>` at 25 characters, plus a
        // gap of 2. It is independent of the column used for a command's own options, which is why
        // that one is passed in and this one is fixed. A name longer than 27 would wrap the
        // unsigned subtraction, so a longer row needs a larger width here.
        text += name + std::string(27 - name.size(), ' ') + help + "\n";
    }
    return text;
}

TEST(CommandHelp, DeletionLockEnvironment) {
    auto run = run_harbrix({"deletion-lock", "environment", "-h"});
    // The whole page is compared, so spacing, section order and the final newline all count. `
    // --generation <GENERATION>` takes 31 characters, and the gap of 2 gives the 33 passed below.
    // The required `--generation` is spelled out in the usage line, while the optional `--unlock`
    // is covered by `[OPTIONS]`.
    EXPECT_EQ(run.out,
              "Arm the lock that stops this environment being deleted; `--unlock` clears it again\n"
              "\n"
              "Usage: harbrix deletion-lock environment [OPTIONS] --generation <GENERATION> "
              "<ENVIRONMENT>\n"
              "\n"
              "Arguments:\n"
              "  <ENVIRONMENT>  The environment whose lock changes\n"
              "\n"
              "Options:\n"
              "      --generation <GENERATION>  The environment generation the lock is recorded "
              "against\n"
              "      --unlock                   Clear the lock instead of arming it\n" +
                  help_option(33) + global_options());
    EXPECT_EQ(run.status, 0);
}

TEST(CommandHelp, LongAboutsReplaceTheAboutInLongHelp) {
    auto attest = run_harbrix({"realm", "attest", "--help"});
    // Only the start of the page is checked. Long help puts each description on its own line,
    // indented by ten spaces, so the one-line rows built by global_options() could not match the
    // rest of it.
    EXPECT_TRUE(attest.out.starts_with(
        "Record which Kestrin company and owning user act for a Hosting company, as the platform "
        "actor.\n"
        "\n"
        "Platform-addressed because the staff actor who may attest that authority belongs to no "
        "company.\n"
        "\n"
        "Usage: harbrix realm attest [OPTIONS] --kestrin-company <UUID> --owning-user <UUID> "
        "<COMPANY>\n"
        "\n"
        "Arguments:\n"
        "  <COMPANY>\n"
        "          The Hosting company being attested\n"
        "\n"
        "Options:\n"
        "      --kestrin-company <UUID>\n"
        "          The Kestrin company that acts for it\n"
        "\n"
        "      --owning-user <UUID>\n"
        "          The Kestrin platform user who owns its realms\n"
        "\n"))
        << attest.out;
    auto short_attest = run_harbrix({"realm", "attest", "-h"});
    // The same command with `-h` keeps just the summary, without its final full stop. Running the
    // expected text straight on to `Usage:` proves that the explanatory paragraph of the long page
    // is absent here.
    EXPECT_TRUE(short_attest.out.starts_with(
        "Record which Kestrin company and owning user act for a Hosting company, as the platform "
        "actor\n\nUsage:"))
        << short_attest.out;

    auto remove = run_harbrix({"backup-destination", "remove", "--help"});
    // The newline right after `[OPTIONS]` is deliberate: it shows that this command takes no
    // positional argument and has no required option.
    EXPECT_TRUE(remove.out.starts_with(
        "Stop copying backups to this bucket. Copies already written there stay where they are.\n"
        "\n"
        "The platform's own copy and its retention are unaffected, so removing this destination "
        "ends the customer's second copy rather than any backup the platform keeps.\n"
        "\n"
        "Usage: harbrix backup-destination remove [OPTIONS]\n"))
        << remove.out;
    auto request = run_harbrix({"backups", "request", "--help"});
    // The backticks around the flags are expected in the output as literal characters. The prefix
    // stops after the usage line, so the argument and option descriptions that follow can change
    // without failing this test.
    EXPECT_TRUE(request.out.starts_with(
        "Ask for a fresh backup of the application files and managed databases.\n"
        "\n"
        "It is copied to the company's own armed bucket, and completion is reported only from "
        "this request's own state. Writing needs `--confirm`; `--dry-run` describes it and sends "
        "nothing.\n"
        "\n"
        "Usage: harbrix backups request [OPTIONS] <ENVIRONMENT>\n"))
        << request.out;
}

TEST(CommandHelp, BackupsListsItsSubcommandsAndItsOwnEnvironment) {
    auto run = run_harbrix({"backups", "-h"});
    // This command works both on its own and as a group, so the usage line shows the environment
    // and the subcommand as optional, in square brackets, and the page has a Commands section as
    // well as an Arguments section. It adds no options of its own, so the help row falls back to
    // column 14.
    EXPECT_EQ(run.out,
              "An environment's backup status, and the fresh backups it has asked for\n"
              "\n"
              "Usage: harbrix backups [OPTIONS] [ENVIRONMENT] [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  requests      The fresh backups this environment has asked for, newest first\n"
              "  request-show  One fresh backup request, with its state and any actionable "
              "failure\n"
              "  request       Ask for a fresh backup of the application files and managed "
              "databases\n"
              "\n"
              "Arguments:\n"
              "  [ENVIRONMENT]  The environment whose backups to report\n"
              "\n"
              "Options:\n" +
                  help_option(14) + global_options());
    EXPECT_EQ(run.status, 0);
}

TEST(CommandHelp, WordSetsShowTheirValueNamesAndPossibleValues) {
    auto link = run_harbrix({"mailbox", "recovery-link", "-h"});
    // The value name lists the accepted words itself, and the argument's description repeats them
    // as possible values; both forms are checked. The 31 passed below is `      --destination
    // <ADDRESS>` at 29 characters plus the gap of 2.
    EXPECT_EQ(link.out,
              "Issue a reset link for one mailbox, either emailed or returned once to copy and "
              "share\n"
              "\n"
              "Usage: harbrix mailbox recovery-link [OPTIONS] <email|copy> <DOMAIN> <MAILBOX>\n"
              "\n"
              "Arguments:\n"
              "  <email|copy>  How the link is handed over: emailed to a destination, or shown "
              "here once [possible values: email, copy]\n"
              "  <DOMAIN>      The email name the mailbox belongs to\n"
              "  <MAILBOX>     The mailbox the link resets\n"
              "\n"
              "Options:\n"
              "      --destination <ADDRESS>  The address the link is emailed to, which only "
              "`email` accepts\n" +
                  help_option(31) + global_options());
    auto window = run_harbrix({"logs", "environment", "-h"});
    // A substring search is enough here because only these four rows matter. Starting at the
    // `Options:` heading still requires `--start` to come first and the rows to be adjacent. They
    // align at column 40: `      --application <APPLICATION_UUID>` is 38 characters, plus 2.
    EXPECT_NE(window.out.find(
                  "Options:\n"
                  "      --start <ISO>                     The first instant of the window\n"
                  "      --end <ISO>                       The last instant of the window\n"
                  "      --limit <N>                       The most entries to return; the API "
                  "answers 100 by default and 200 at most\n"
                  "      --application <APPLICATION_UUID>  Only this application's lines\n"),
              std::string::npos)
        << window.out;
}

TEST(CommandHelp, ComplianceListsItsSubcommandsInOrder) {
    auto run = run_harbrix({"compliance", "-h"});
    // The subcommands are not in alphabetical order, so comparing the full page also catches a
    // listing that gets sorted or rearranged. Here `<COMMAND>` is in angle brackets because the
    // group needs a subcommand, unlike `backups`, where it is optional.
    EXPECT_EQ(run.out,
              "A company's SOC 2 and POPIA checklist, duties, operator terms, documents, scans and "
              "evidence\n"
              "\n"
              "Usage: harbrix compliance [OPTIONS] <COMMAND>\n"
              "\n"
              "Commands:\n"
              "  signing-key  Public key used to verify a signed evidence archive\n"
              "  checklist    How many items are open, then each item's state and the one action "
              "that closes it\n"
              "  tick         Mark one of your own duties done, with an optional note or link\n"
              "  untick       Mark one of your own duties open again\n"
              "  terms        Our POPIA operator terms: whether a version is offered and whether "
              "you accepted it\n"
              "  document     Save one generated document: responsibility-matrix, "
              "data-location-statement, checklist-report or operator-terms\n"
              "  evidence     Save the signed ZIP of the records behind the checklist for a "
              "period\n"
              "  scans        The latest scan of each target\n"
              "  notices      Security-compromise notices we have sent this company\n"
              "  calendar     Your own private calendar feed\n"
              "  reminders    Turn your own reminder email on or off\n"
              "\n"
              "Options:\n" +
                  help_option(14) + global_options());
}

TEST(CommandHelp, AGroupGivenNothingPrintsItsHelpAsAUsageFailure) {
    auto run = run_harbrix({"path-redirects"});
    // Nobody asked for help in this run, so standard output must stay empty; a caller capturing it
    // would otherwise take the help page for an answer.
    EXPECT_EQ(run.out, "");
    // The text has the same short layout that `-h` gives for other groups, so the same two helpers
    // build it, but it is expected on standard error.
    EXPECT_EQ(run.err,
              "Manage ordered path redirects across the company\n"
              "\n"
              "Usage: harbrix path-redirects [OPTIONS] <COMMAND>\n"
              "\n"
              "Commands:\n"
              "  show     Show saved rules, the revision and routing status\n"
              "  preview  Test a URL against a draft without changing the saved rules\n"
              "  apply    Replace the company rules with a reviewed draft\n"
              "\n"
              "Options:\n" +
                  help_option(14) + global_options());
    // Status 2 is what separates this run from a requested help page, which ends with 0 in the
    // tests above, so a script that forgets the subcommand sees a failure.
    EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace environment_and_company_help_test
}  // namespace harbrix::testing
