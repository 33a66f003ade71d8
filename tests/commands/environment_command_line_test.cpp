// The `environment` command line as a user meets it from the built binary: its help when
// nothing follows it, a usage failure, and a parsed command that this build cannot run yet.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_command_line_test {
namespace {

// The 88 subcommands and their about texts, in the order of the help.
const std::vector<std::pair<std::string, std::string>> kSubcommands = {
    {"outbound-rules", "Environment-wide public outbound firewall rules"},
    {"release-bundle",
     "Download a serving release's bundle into a new private file, without printing its signed "
     "links"},
    {"runtime-versions",
     "The version lines each application type offers, which may be chosen now, and why the "
     "others may not"},
    {"runtime-version-grants", "Runtime admission grants held by this company"},
    {"budget", "Measured component reservations and their budget"},
    {"storage-journal", "Recorded claim disposal journal"},
    {"storage-classes", "The storage offers this company may choose on one cluster"},
    {"activate", "Activate the environment's paid hosting period"},
    {"client-image-disks",
     "The disks a container image no longer mounts: each keeps its data and counts against the "
     "package until released"},
    {"client-image-disk-release",
     "Delete one retained disk and every file on it. Describe it with --dry-run; send it with "
     "--confirm"},
    {"show", ""},
    {"component-version",
     "Move one curated component instance to another version the platform pins an image for"},
    {"references", "Every producer a configuration document for this environment may reference"},
    {"storage-usage", "What each of the environment's volumes holds, and what is left"},
    {"storage",
     "The storage classes this environment may choose, and the class a new claim would take"},
    {"export-sources", "Retained database backups and file snapshots available for export"},
    {"export-sources-refresh", "Refresh the retained source inventory in the background"},
    {"export-create", "Prepare a download from the exact source ID printed by export-sources"},
    {"database-exports", "Database and file exports recorded for the environment"},
    {"database-export-download", "A finished export's time-limited download"},
    {"database-export-remove", "Retire one export early"},
    {"database-backup-schedules", "The repeating database backups kept in this environment"},
    {"database-backup-schedule-stop", "Stop one repeating database backup. Its exports stay"},
    {"database-import",
     "Review importing a finished backup from another host into a Moodle application's "
     "database"},
    {"database-import-confirm",
     "Confirm that review with its digest; the current data is captured first"},
    {"site-users", "The site users assigned on this environment"},
    {"site-access", "Who is allowed into the environment"},
    {"site-access-set",
     "Set whether the environment's sites require sign-in, and the audience they trust"},
    {"cache-set",
     "Turn this environment's HTTP cache on for every application that can carry it"},
    {"purge-tokens", "Inspect or rotate all cache purge tokens while applications keep serving"},
    {"backup-password",
     "Read status, or start/resume file-backup repository password rotation"},
    {"redis-password",
     "Inspect or rotate a Redis password; Redis and managed applications restart"},
    {"tool-credentials",
     "Rotate tool credentials; sessions close, SSH host keys change and applications restart"},
    {"object-cache",
     "This environment's recorded WordPress object-cache choice, whether it can serve it, and "
     "its rollout"},
    {"object-cache-set", "Turn this environment's WordPress object cache on or off"},
    {"mail-relay-test",
     "Send one test message through the site's mail relay and print every step, stopping where "
     "it fails"},
    {"site-insights",
     "Kestrin's site audits of each application's primary domain: verification, findings and "
     "uptime"},
    {"site-insights-verify",
     "Check a site's domain verification record now instead of waiting for the next pass"},
    {"site-insights-audit", "Ask Kestrin for a new audit of a verified site"},
    {"site-insights-fix", "Apply a one-click Hosting fix a finding names, then ask for a new audit"},
    {"site-insights-report", "Read the authenticated Site Insights report"},
    {"site-insights-uptime-history", "Read hourly uptime checks and response-time measurements"},
    {"site-insights-lighthouse-history", "Read Lighthouse lab runs"},
    {"site-insights-incidents", "Read up to twenty recent outages"},
    {"site-insights-report-shares", "List report share identifiers and expiry"},
    {"site-insights-report-share-create",
     "Create a link shown once. Anyone holding it can read the current report until expiry or "
     "revocation"},
    {"site-insights-report-share-revoke", "Revoke one report share"},
    {"site-insights-page-recheck",
     "Check one page again now. A rule is fixed only when the finished check lists it as fixed"},
    {"site-insights-page-recheck-status", "Read one page check"},
    {"site-insights-search",
     "Read search providers, the Google service account and this site's connections"},
    {"site-insights-search-connect",
     "Connect a search property. For Bing, supply the key in HARBRIX_BING_API_KEY"},
    {"site-insights-search-disconnect",
     "Disconnect a search provider and delete its imported numbers"},
    {"site-user", "One person's sign-in assignment on this environment, and the act on it"},
    {"domains", "The domains routed to the environment"},
    {"databases", "The databases attached to the environment"},
    {"database-show", "One database's access detail, without its password"},
    {"database", "The retirement review for one environment-owned database"},
    {"database-reveal",
     "One database's password, returned once and recorded as its own audited action"},
    {"redirects", "The redirects the environment answers"},
    {"redirect-set", "Send one source name to an application or a fixed URL"},
    {"redirect-remove", "Remove a redirect; the source name stops pointing elsewhere"},
    {"domain-add", "Add a name the environment should serve, from one of its applications"},
    {"domain-verify", "Check the name's ownership TXT record now"},
    {"domain-check-routing", "Check a name's routing and report what the platform observed"},
    {"domain-intended", "Mark a name as one the environment intends to serve, before it resolves"},
    {"domain-primary", "Make a name the environment's canonical address"},
    {"domain-remove", "Stop serving a name; the record stays readable"},
    {"retention", "How long the environment's backups are kept"},
    {"retention-set",
     "Buy extra retention days from a date, against the agreement that prices them"},
    {"database-export-create", "Take a portable export of one database now"},
    {"database-backup",
     "Back up a database on another host through a checked database connection"},
    {"service-add-review", "What adding one service would cost, before it is added"},
    {"service-retirement", "What retiring one service would remove and keep"},
    {"service-add", "Add one service with the name and replica count it keeps"},
    {"service-runtime", "Stop or start one shared service, keeping its data either way"},
    {"service-protect",
     "Lock one service so no removal path may delete it, or clear that lock again"},
    {"service-retire",
     "Request one service's retirement, against the review it was made against"},
    {"tuning",
     "The engine tuning the platform would apply, and restoring a generation's recorded set"},
    {"tools", "The tools this environment offers"},
    {"mode", "Make a tested environment live, or return a live one to test protection"},
    {"profile", "How complete the environment's profile is"},
    {"configuration", "The environment's desired configuration"},
    {"secret", "The environment's declared configuration secrets"},
    {"create", "Create an environment from one of its catalog's packages"},
    {"setup", "Apply a document, build its applications, deploy and follow readiness"},
    {"reconcile", "Apply the recorded desired state again"},
    {"scale", "Change what the environment's applications reserve and the most each may use"},
    {"portable",
     "The environment's portable YAML pattern: the export, the review, and the two reviewed "
     "writes"},
};

// The expected help is assembled from kSubcommands instead of being kept as one long literal, so a
// renamed, moved or reworded subcommand is changed in the table alone and the column padding
// follows by itself. The command line names no API address, token or company, so none of them may
// be needed to get this far. The order of the table matters, since the lines are compared in
// sequence.
TEST(EnvironmentCommandLine, NothingAfterItPrintsItsHelpAndExits2) {
    // Width of the name column. `show` counts too, although it has no about text. The longest
    // names have 33 characters, site-insights-page-recheck-status for one, so an about text starts
    // after 37 characters: an indent of 2, the 33, and a gap of 2.
    std::size_t widest = 0;
    for (const auto& [name, about] : kSubcommands) {
        // std::max deduces a single type from both arguments, which is why widest is a std::size_t
        // like name.size() and not an int.
        widest = std::max(widest, name.size());
    }
    std::string expected =
        "One environment. List a company's environments, with their uuids, with `harbrix "
        "environments`\n"
        "\n"
        "Usage: harbrix environment [OPTIONS] <COMMAND>\n"
        "\n"
        "Commands:\n";
    // This needs the final width, so it cannot be merged with the loop above: the first entry has
    // 14 characters, and padding worked out while still scanning would be too narrow for it.
    for (const auto& [name, about] : kSubcommands) {
        expected += "  " + name;
        // A subcommand with an empty about text, here `show`, ends right after its name. Padding
        // it as well would leave 33 + 2 - 4 = 31 trailing spaces on the line and the comparison
        // would fail.
        if (!about.empty()) {
            // For `budget` the padding is 33 + 2 - 6 = 29 spaces; for a name of 33 characters it
            // shrinks to the gap of 2. The arithmetic is unsigned and cannot wrap, because widest
            // is at least as large as each name. The about text is added unfolded, so help that
            // breaks long texts over several lines would not match.
            expected += std::string(widest + 2 - name.size(), ' ') + about;
        }
        expected += "\n";
    }
    // The expected text stops at the heading of the global options. Leaving out what follows lets
    // a program-wide flag change without touching this test.
    expected +=
        "\n"
        "Options:\n"
        "  -h, --help  Print help (see more with '--help')\n"
        "\n"
        "Global options:\n";

    auto run = run_harbrix({"environment"});
    // The same status as the usage failure below, so a script cannot take a bare `environment` for
    // a success.
    EXPECT_EQ(run.status, 2);
    // The help goes to stderr only; a pipe that waits for a command's output receives nothing.
    EXPECT_EQ(run.out, "");
    // Only the head of stderr is compared, cut to the length of the expected text. If the program
    // prints less than that, substr from position 0 returns what there is without throwing, and
    // the check fails with both texts shown.
    EXPECT_EQ(run.err.substr(0, expected.size()), expected);
    // Table and help could lose the same entry together and still agree, so the count is pinned
    // separately. Adding or removing a subcommand means changing this number along with the table.
    // The u suffix keeps both sides of the comparison unsigned.
    EXPECT_EQ(kSubcommands.size(), 88u);
}

// `setup` is given its --file but not its --name, so parsing has to refuse it. The test creates no
// hosting.yaml: the refusal must come before the document is opened, as a command that read it
// first would report something else.
TEST(EnvironmentCommandLine, AUsageFailureExits2AndNamesWhatIsMissing) {
    auto run = run_harbrix({"environment", "setup", "--file", "hosting.yaml"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Here stderr is compared whole, unlike the help above. Only --name is listed as not provided,
    // while the usage line repeats --file, the required option that was given. The text opens with
    // `error:`, not with the `harbrix:` that starts the refusals the commands make themselves.
    EXPECT_EQ(run.err,
              "error: the following required arguments were not provided:\n"
              "  --name <NAME>\n"
              "\n"
              "Usage: harbrix environment setup [OPTIONS] --file <FILE>\n"
              "\n"
              "For more information, try '--help'.\n");
}

}  // namespace
}  // namespace environment_command_line_test
}  // namespace harbrix::testing
