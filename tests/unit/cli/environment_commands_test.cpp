// The `environment` command tree as a whole: its 88 subcommands in order, the help of the group
// and of a nested group, and the rules every subcommand shares.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace environment_commands_test {
namespace {

using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::leaf_of;
using cases::parse_line;
using cases::record_of;

// Holds the `environment` command tree to one fixed list of subcommand names, then tests the
// parsing rules they share. This list is compared twice, once with the declared tree and once with
// the names cut out of the printed help, so its order matters and both must agree with it. The
// other tests send whole command lines through the parser to check missing verbs, exact names, the
// placing of global options and the handling of bytes that are not UTF-8. A new subcommand needs
// an entry here and a new total; a new group also changes the group counts.
const std::vector<std::string> kSubcommands = {
    "outbound-rules",
    "release-bundle",
    "runtime-versions",
    "runtime-version-grants",
    "budget",
    "storage-journal",
    "storage-classes",
    "activate",
    "client-image-disks",
    "client-image-disk-release",
    "show",
    "component-version",
    "references",
    "storage-usage",
    "storage",
    "export-sources",
    "export-sources-refresh",
    "export-create",
    "database-exports",
    "database-export-download",
    "database-export-remove",
    "database-backup-schedules",
    "database-backup-schedule-stop",
    "database-import",
    "database-import-confirm",
    "site-users",
    "site-access",
    "site-access-set",
    "cache-set",
    "purge-tokens",
    "backup-password",
    "redis-password",
    "tool-credentials",
    "object-cache",
    "object-cache-set",
    "mail-relay-test",
    "site-insights",
    "site-insights-verify",
    "site-insights-audit",
    "site-insights-fix",
    "site-insights-report",
    "site-insights-uptime-history",
    "site-insights-lighthouse-history",
    "site-insights-incidents",
    "site-insights-report-shares",
    "site-insights-report-share-create",
    "site-insights-report-share-revoke",
    "site-insights-page-recheck",
    "site-insights-page-recheck-status",
    "site-insights-search",
    "site-insights-search-connect",
    "site-insights-search-disconnect",
    "site-user",
    "domains",
    "databases",
    "database-show",
    "database",
    "database-reveal",
    "redirects",
    "redirect-set",
    "redirect-remove",
    "domain-add",
    "domain-verify",
    "domain-check-routing",
    "domain-intended",
    "domain-primary",
    "domain-remove",
    "retention",
    "retention-set",
    "database-export-create",
    "database-backup",
    "service-add-review",
    "service-retirement",
    "service-add",
    "service-runtime",
    "service-protect",
    "service-retire",
    "tuning",
    "tools",
    "mode",
    "profile",
    "configuration",
    "secret",
    "create",
    "setup",
    "reconcile",
    "scale",
    "portable",
};

const Command& environment_command() {
    // The tree must have a child named `environment`, because the result of the lookup is
    // dereferenced at once.
    return *cases::tree().find_subcommand("environment");
}

TEST(EnvironmentTree, DeclaresItsSubcommandsInTheOrderOfItsHelp) {
    std::vector<std::string> declared;
    for (const auto& sub : environment_command().subcommands()) {
        declared.push_back(sub->name);
        // A hidden subcommand would be declared and yet could be absent from the help, so the two
        // comparisons with kSubcommands could no longer both hold.
        EXPECT_FALSE(sub->hidden) << sub->name;
    }
    EXPECT_EQ(declared, kSubcommands);
    // The total is stated apart from the list, so a name added to both the tree and the list still
    // fails until this number is changed too.
    EXPECT_EQ(declared.size(), 88u);

    // Eleven of them are groups, with 33 subcommands between them.
    std::size_t groups = 0;
    std::size_t nested = 0;
    for (const auto& sub : environment_command().subcommands()) {
        // Only a subcommand that cannot run without a verb counts as a group. The nested total
        // adds up their direct children and goes no deeper.
        if (sub->subcommand_rule == SubcommandRule::Required) {
            groups += 1;
            nested += sub->subcommands().size();
        }
    }
    EXPECT_EQ(groups, 11u);
    EXPECT_EQ(nested, 33u);
}

// The commands section of `environment` given nothing: every name, its about text beside it, and
// `show` alone on its line.
TEST(EnvironmentTree, NothingAfterItPrintsItsHelpAsAFailure) {
    expect_help_as_failure({"environment"}, "harbrix environment [OPTIONS] <COMMAND>");
    std::string text = parse_line({"environment"}).text;
    std::size_t start = text.find("Commands:\n");
    // The first blank line after the heading closes the section. The search is harmless when the
    // heading was not found, since it then finds nothing either.
    std::size_t end = text.find("\n\n", start);
    // Must come before the text is cut: substr throws when its start lies past the end of the
    // string.
    ASSERT_NE(start, std::string::npos) << text;
    std::vector<std::string> names;
    // The cut stops before the blank line, so the last command's line has no newline after it. The
    // loop below has to handle that.
    std::string section = text.substr(start, end - start);
    // The first newline ends the heading itself, so the loop starts with the first command.
    std::size_t at = section.find('\n');
    while (at != std::string::npos) {
        std::size_t next = section.find('\n', at + 1);
        // `at` is the newline before the line and `next` the one after it: with 9 and 40 the line
        // starts at 10 and has 30 characters. On the last line `next` is npos, which as a length
        // means the rest of the text.
        std::string line = section.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        // The name runs from column 2 to the next space: for `budget` that space is at 8, and 8 -
        // 2 gives its six characters. A line without a space gives npos, and the huge length left
        // after the subtraction is cut to the end of the line, so `show` still comes out whole.
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
        if (names.back() == "show") {
            // The exact comparison also rules out padding after a name that has no about text.
            EXPECT_EQ(line, "  show");
        }
        // After the last line this stores npos, which ends the loop.
        at = next;
    }
    EXPECT_EQ(names, kSubcommands);
}

TEST(EnvironmentTree, NestedGroupsNeedTheirVerb) {
    // A group given alone prints its short help, whose last fixed line points to --help for more.
    // Only the beginning is compared, so what follows that line is left open.
    std::string grants = parse_line({"environment", "runtime-version-grants"}).text;
    EXPECT_TRUE(grants.starts_with("Runtime admission grants held by this company\n"
                                   "\n"
                                   "Usage: harbrix environment runtime-version-grants [OPTIONS] "
                                   "<COMMAND>\n"
                                   "\n"
                                   "Commands:\n"
                                   "  list    All runtime grants for the company\n"
                                   "  grant   Record a bounded exceptional admission grant using a "
                                   "typed JSON request file\n"
                                   "  revoke  Revoke a grant by UUID\n"
                                   "\n"
                                   "Options:\n"
                                   "  -h, --help  Print help (see more with '--help')\n"))
        << grants;
    // These are the eleven groups counted in the first test, written out by name, so a new group
    // has to be added here as well.
    for (const char* group : {"outbound-rules", "runtime-version-grants", "storage", "site-user",
                              "database", "tuning", "tools", "mode", "configuration", "secret",
                              "portable"}) {
        EXPECT_EQ(parse_line({"environment", group}).kind, ParseOutcome::Kind::UsageFailure)
            << group;
    }

    // --help after a group is its help page, on standard output.
    auto storage = parse_line({"environment", "storage", "--help"});
    EXPECT_EQ(storage.kind, ParseOutcome::Kind::Help);
    // The spaces are part of the check: names are padded to the longest one, `clear`, plus two, so
    // `get` is followed by four spaces.
    EXPECT_NE(storage.text.find("Commands:\n  get    "), std::string::npos) << storage.text;
    EXPECT_NE(storage.text.find("\n  set    "), std::string::npos) << storage.text;
    EXPECT_NE(storage.text.find("\n  clear  "), std::string::npos) << storage.text;

    // A verb with nothing but global options after the group is still missing.
    expect_refusals({
        {{"environment", "tuning", "--json"},
         "error: 'harbrix environment tuning' requires a subcommand but one was not provided"},
        {{"environment", "--json"},
         "error: 'harbrix environment' requires a subcommand but one was not provided"},
    });

    record_of<environment::runtime_version_grants::List>(
        {"environment", "runtime-version-grants", "list"});
    // The path names the group and the verb but not the program, whereas the leaf's own path()
    // used further down begins with `harbrix`.
    EXPECT_EQ(leaf_of({"environment", "runtime-version-grants", "list"}),
              "environment runtime-version-grants list");
}

TEST(EnvironmentTree, NamesAreMatchedExactlyAndHelpIsNoSubcommand) {
    // Neither a different case nor a longer name matches `show`, and `help` is no subcommand at
    // the top or in a group. --version is refused after `budget`, which also needs its
    // environment, and `show` takes one value, so the second is the one named.
    expect_refusals({
        {{"environment", "help"}, "error: unrecognized subcommand 'help'"},
        {{"environment", "Show", "e"}, "error: unrecognized subcommand 'Show'"},
        {{"environment", "show-all", "e"}, "error: unrecognized subcommand 'show-all'"},
        {{"environment", "storage", "help"}, "error: unrecognized subcommand 'help'"},
        {{"environment", "budget", "e", "--version"}, "error: unexpected argument '--version' found"},
        {{"environment", "budget"}, "error: the following required arguments were not provided:"},
        {{"environment", "show", "a", "b"}, "error: unexpected argument 'b' found"},
    });
}

TEST(EnvironmentTree, GlobalOptionsBeforeOrAfterTheSubcommandGiveTheSameLine) {
    auto after = parse_line({"environment", "budget", "e-1", "--json", "--company", "acme"});
    // The options are spread over two levels here: --json stands before `environment` and
    // --company between it and `budget`.
    auto before = parse_line({"--json", "environment", "--company", "acme", "budget", "e-1"});
    // Both lines are checked before the loop reads through them, and both error texts are printed
    // if either is absent.
    ASSERT_TRUE(after.line && before.line) << after.text << before.text;
    // Going through pointers lets one loop body check both outcomes without copying them.
    for (const auto* outcome : {&after, &before}) {
        EXPECT_TRUE(outcome->line->globals.json);
        EXPECT_EQ(outcome->line->globals.company, "acme");
        EXPECT_EQ(outcome->line->args.get_if<environment::Budget>()->environment, "e-1");
        EXPECT_EQ(outcome->line->leaf().path(), "harbrix environment budget");
    }
    // Nested verbs take them too, at any depth.
    auto nested = parse_line({"environment", "site-user", "e", "--dry-run", "remove", "a", "--confirm"});
    ASSERT_TRUE(nested.line) << nested.text;
    EXPECT_TRUE(nested.line->globals.dry_run);
    EXPECT_TRUE(nested.line->globals.confirm);
}

// Text is taken as typed and must be UTF-8; a path is the operating system's bytes.
TEST(EnvironmentTree, TextMustBeUtf8WhilePathsAreBytes) {
    // The byte e9 opens a three-byte sequence in UTF-8, but the next byte is a plain `s`, so the
    // text is invalid. The escape ends there because `s` is not a hexadecimal digit.
    const std::string latin1 = "r\xe9sum\xe9";
    auto bundle = record_of<environment::ReleaseBundle>(
        {"environment", "release-bundle", "r", "--environment", "e", "--application", "a", "--out",
         latin1});
    // native() gives the stored characters without conversion, so the comparison shows that no
    // byte was replaced. Comparing it with a std::string needs a platform whose paths are made of
    // char, as on POSIX.
    EXPECT_EQ(bundle.out.native(), latin1);
    auto reveal = record_of<environment::secret::Reveal>(
        {"environment", "secret", "reveal", "e", "--key", "k", "--out", latin1});
    EXPECT_EQ(reveal.out.native(), latin1);
    auto write = record_of<environment::SecretWriteArgs>({"environment", "secret", "write", "e",
                                                          "--key", "k", "--value-source", "file",
                                                          "--value-file", latin1});
    // The value file is optional in its record, so it is reached through an arrow, unlike the
    // required `out` paths above.
    EXPECT_EQ(write.value_file->native(), latin1);

    // The message names no argument, so one string serves every refusal below.
    const std::string invalid = "error: invalid UTF-8 was detected in one or more arguments";
    // The same bytes are refused wherever text is expected: as a leaf's positional, as an option
    // of a nested verb, and as a group's positional before its verb.
    expect_refusals({
        {{"environment", "budget", latin1}, invalid},
        {{"environment", "outbound-rules", "set", "e", "--rules", latin1}, invalid},
        // Files named as text options are text too; the handler opens them.
        {{"environment", "setup", "--file", latin1, "--name", "n"}, invalid},
        {{"environment", "site-user", latin1, "invite", "--email", "a@b"}, invalid},
    });

    // Nothing is trimmed or checked for form.
    EXPECT_EQ(record_of<environment::Show>({"environment", "show", " not a uuid "}).uuid,
              " not a uuid ");
}

}  // namespace
}  // namespace environment_commands_test
}  // namespace harbrix::cli
