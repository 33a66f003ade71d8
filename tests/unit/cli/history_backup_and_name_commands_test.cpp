// The command lines of logs with its history window, backups, backup-destination,
// path-redirects, domain and site-user.

#include <set>

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace history_backup_and_name_commands_test {
namespace {

using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::record_of;
using cases::kMissing;

// Absent options must stay nullopt in the bare record, so that "not given" remains distinct from
// any typed value. The full line then fills the same fields, which shows that each option reaches
// its own one.
TEST(LogsCommand, HistoryReadsCarryTheirWindow) {
    auto bare = record_of<logs::Environment>({"logs", "environment", "e"});
    EXPECT_EQ(bare.uuid, "e");
    EXPECT_EQ(bare.window.start, std::nullopt);
    EXPECT_EQ(bare.window.end, std::nullopt);
    EXPECT_EQ(bare.window.limit, std::nullopt);
    EXPECT_EQ(bare.application, std::nullopt);

    // The window's instants are kept as typed and never compared; its limit has no ceiling.
    auto full = record_of<logs::Environment>({"logs", "environment", "e", "--start",
                                              "2026-02-01T00:00:00Z", "--end", "yesterday",
                                              "--limit", "500", "--application", "a"});
    EXPECT_EQ(full.window.start, "2026-02-01T00:00:00Z");
    EXPECT_EQ(full.window.end, "yesterday");
    // 500 is deliberately above the ceiling of 200 that `logs live` puts on its own --limit. The
    // history limit must therefore keep its own range check and not share that one.
    EXPECT_EQ(full.window.limit, 500);
    EXPECT_EQ(full.application, "a");

    auto dns = record_of<logs::Dns>({"logs", "dns", "d", "--limit", "1"});
    EXPECT_EQ(dns.uuid, "d");
    EXPECT_EQ(dns.window.limit, 1);
    // The two options come in reverse order and the end "b" sorts before the start "c". Values are
    // matched by flag name, not by position, and a window that runs backwards still parses.
    auto mail = record_of<logs::Mail>({"logs", "mail", "m", "--end", "b", "--start", "c"});
    EXPECT_EQ(mail.window.start, "c");
    EXPECT_EQ(mail.window.end, "b");
}

// `logs live` has its limit directly on the record, where the history commands have it inside
// `window`. That is why this test reads `live.limit`, and why --start is an unknown argument for
// it.
TEST(LogsCommand, LiveHasItsOwnSmallLimitAndNoWindow) {
    auto bare = record_of<logs::Live>({"logs", "live", "e"});
    EXPECT_EQ(bare.limit, std::nullopt);
    EXPECT_EQ(bare.application, std::nullopt);
    // Both ends of the accepted range are tried, since 1..=200 includes them. The refusals below
    // take the nearest values outside, 0 and 201.
    for (const char* edge : {"1", "200"}) {
        auto live =
            record_of<logs::Live>({"logs", "live", "e", "--limit", edge, "--application", "a"});
        EXPECT_EQ(live.limit, std::stoi(edge));
        EXPECT_EQ(live.application, "a");
    }
    // Each row pairs a command line with its expected error. A number outside the range gets the
    // range message, while "ten" fails earlier, as text that is not a number. The upper bound
    // shown for the history limit is the largest signed 64-bit value. In `--limit=-5` the equals
    // sign ties the value to the option, so its leading dash cannot be taken for another flag.
    expect_refusals({
        {{"logs", "live", "e", "--limit", "0"},
         "error: invalid value '0' for '--limit <N>': 0 is not in 1..=200"},
        {{"logs", "live", "e", "--limit", "201"},
         "error: invalid value '201' for '--limit <N>': 201 is not in 1..=200"},
        {{"logs", "live", "e", "--limit", "500"},
         "error: invalid value '500' for '--limit <N>': 500 is not in 1..=200"},
        {{"logs", "live", "e", "--start", "x"}, "error: unexpected argument '--start' found"},
        {{"logs", "environment", "e", "--limit", "0"},
         "error: invalid value '0' for '--limit <N>': 0 is not in 1..=9223372036854775807"},
        {{"logs", "environment", "e", "--limit=-5"},
         "error: invalid value '-5' for '--limit <N>': -5 is not in 1..=9223372036854775807"},
        {{"logs", "environment", "e", "--limit", "ten"},
         "error: invalid value 'ten' for '--limit <N>': invalid digit found in string"},
        {{"logs", "dns", "d", "--application", "a"},
         "error: unexpected argument '--application' found"},
        {{"logs", "mail", "m", "--application", "a"},
         "error: unexpected argument '--application' found"},
        {{"logs", "environment", "e", "--start", "a", "--start", "b"},
         "error: the argument '--start <ISO>' cannot be used multiple times"},
        {{"logs", "environment"}, kMissing},
    });
    // `logs` alone has nothing to run, unlike `backups` below, so its usage line demands a
    // <COMMAND>.
    expect_help_as_failure({"logs"}, "harbrix logs [OPTIONS] <COMMAND>");
}

// `backups` is both a runnable command with an optional environment and the parent of subcommands.
// The tests fix how the parser decides between the two readings of the word that follows.
TEST(BackupsCommand, TheStatusReportOrASubcommand) {
    EXPECT_EQ(cases::leaf_of({"backups"}), "backups");
    EXPECT_EQ(record_of<Backups>({"backups"}).environment, std::nullopt);
    // "e" matches no subcommand name, so it falls through to the optional environment and the leaf
    // stays `backups`.
    EXPECT_EQ(cases::leaf_of({"backups", "e"}), "backups");
    EXPECT_EQ(record_of<Backups>({"backups", "e"}).environment, "e");

    // A subcommand's name right after `backups` is that subcommand, never the environment.
    EXPECT_EQ(record_of<backups::Requests>({"backups", "requests", "e"}).environment, "e");
    EXPECT_EQ(record_of<backups::RequestShow>({"backups", "request-show", "e", "r"}).request, "r");
    EXPECT_EQ(record_of<backups::Request>({"backups", "request", "e"}).environment, "e");

    // `request-show` needs two positionals and gets one. In `backups e f`, the "e" fills the only
    // positional, so "f" has nowhere to go and is the one named in the error.
    expect_refusals({
        {{"backups", "request-show", "e"}, kMissing},
        {{"backups", "requests"}, kMissing},
        {{"backups", "e", "f"}, "error: unexpected argument 'f' found"},
    });
    // kMissing alone does not say which argument was absent. With "e" taken as the environment,
    // the text must list <REQUEST> on a line of its own, indented by two spaces.
    EXPECT_NE(cases::parse_line({"backups", "request-show", "e"}).text.find("  <REQUEST>\n"),
              std::string::npos);
}

// The secret key can be named by file or announced on stdin, but no option takes its value. The
// refusal of --secret-key below keeps it that way, so a secret is not typed into the command line.
TEST(BackupDestinationCommand, ShowsByDefaultAndSetsWithoutASecretArgument) {
    EXPECT_EQ(cases::leaf_of({"backup-destination"}), "backup-destination");
    record_of<backup_destination::Show>({"backup-destination", "show"});
    record_of<backup_destination::Remove>({"backup-destination", "remove"});

    // This is the smallest line that `set` accepts. Its order matters to the test: the erase
    // further down removes --region and its value by index.
    const std::vector<std::string> required = {
        "backup-destination", "set", "--endpoint", "https://s3.example",
        "--bucket",           "b",   "--region",   "af-south-1",
        "--access-key-id",    "AKIA"};
    auto set = record_of<backup_destination::Set>(required);
    EXPECT_EQ(set.endpoint, "https://s3.example");
    EXPECT_EQ(set.bucket, "b");
    EXPECT_EQ(set.region, "af-south-1");
    EXPECT_EQ(set.access_key_id, "AKIA");
    // Neither key source is given and the line still parses, so the parser does not demand one.
    // Code that uses the record must cope with a missing source.
    EXPECT_EQ(set.secret_key_file, std::nullopt);
    EXPECT_FALSE(set.secret_key_stdin);
    EXPECT_EQ(set.prefix, std::nullopt);
    EXPECT_FALSE(set.arm);

    // Both key sources parse: which one wins is the secret reader's to refuse.
    auto with_all = required;
    // The optional arguments go onto a copy, which leaves `required` intact for the missing-region
    // case below.
    with_all.insert(with_all.end(), {"--secret-key-file", "/run/key", "--secret-key-stdin",
                                     "--prefix", "copies/", "--arm"});
    set = record_of<backup_destination::Set>(with_all);
    EXPECT_EQ(set.secret_key_file, std::filesystem::path("/run/key"));
    EXPECT_TRUE(set.secret_key_stdin);
    EXPECT_EQ(set.prefix, "copies/");
    EXPECT_TRUE(set.arm);

    auto without_region = required;
    // Indexes 6 and 7 hold "--region" and "af-south-1"; the end of the range, 8, is exclusive.
    // Adding or moving an entry before them in `required` would make this remove something else.
    without_region.erase(without_region.begin() + 6, without_region.begin() + 8);
    // The --secret-key row also lacks all the required options, yet the error must be about the
    // unknown argument. Unknown arguments are thus reported ahead of missing ones.
    expect_refusals({
        {without_region, kMissing},
        {{"backup-destination", "set", "--secret-key", "s"},
         "error: unexpected argument '--secret-key' found"},
        {{"backup-destination", "show", "x"}, "error: unexpected argument 'x' found"},
        {{"backup-destination", "remove", "--bucket", "b"},
         "error: unexpected argument '--bucket' found"},
    });
}

// `preview` and `apply` take the draft only through --file, and `show` takes no file at all. The
// option is mandatory and may be given once.
TEST(PathRedirectsCommand, DraftsAreNamedByFile) {
    record_of<path_redirects::Show>({"path-redirects", "show"});
    // The file is the handler's to open; a missing one still parses.
    EXPECT_EQ(record_of<path_redirects::Preview>(
                  {"path-redirects", "preview", "--file", "/nowhere/draft.json"})
                  .file,
              std::filesystem::path("/nowhere/draft.json"));
    EXPECT_EQ(
        record_of<path_redirects::Apply>({"path-redirects", "apply", "--file", "d.json"}).file,
        std::filesystem::path("d.json"));
    // Three different mistakes with --file give three different errors: leaving it out, giving it
    // without a value, and giving it twice. A bare "d.json" is not accepted as a shorthand for it.
    expect_refusals({
        {{"path-redirects", "preview"}, kMissing},
        {{"path-redirects", "apply", "d.json"}, "error: unexpected argument 'd.json' found"},
        {{"path-redirects", "apply", "--file"},
         "error: a value is required for '--file <FILE>' but none was supplied"},
        {{"path-redirects", "apply", "--file", "a", "--file", "b"},
         "error: the argument '--file <FILE>' cannot be used multiple times"},
        {{"path-redirects", "show", "--file", "a"}, "error: unexpected argument '--file' found"},
    });
    expect_help_as_failure({"path-redirects"}, "harbrix path-redirects [OPTIONS] <COMMAND>");
}

// Commands on an existing name take its uuid as a positional, while `reserve` takes the new name
// through --hostname. A hostname typed as a positional is refused, so the two kinds of identifier
// cannot be swapped unnoticed.
TEST(DomainCommand, HeldNamesByUuidAndNewNamesByHostname) {
    record_of<domain::List>({"domain", "list"});
    // The parser keeps the identifier as plain text and does not check its form, so "not-a-uuid"
    // reaches the record unchanged.
    EXPECT_EQ(record_of<domain::Show>({"domain", "show", "not-a-uuid"}).uuid, "not-a-uuid");
    EXPECT_EQ(record_of<domain::Challenge>({"domain", "challenge", "u"}).uuid, "u");
    EXPECT_EQ(record_of<domain::Release>({"domain", "release", "u"}).uuid, "u");
    EXPECT_EQ(record_of<domain::Verify>({"domain", "verify", "u"}).uuid, "u");
    // Lower-casing happens before sending, not here.
    EXPECT_EQ(record_of<domain::Reserve>({"domain", "reserve", "--hostname", "Shop.Example.COM"})
                  .hostname,
              "Shop.Example.COM");
    // "transfer" gives an unrecognized subcommand and not an unexpected argument, because `domain`
    // itself has no positional that could take the word.
    expect_refusals({
        {{"domain", "list", "u"}, "error: unexpected argument 'u' found"},
        {{"domain", "reserve", "example.com"}, "error: unexpected argument 'example.com' found"},
        {{"domain", "reserve"}, kMissing},
        {{"domain", "show"}, kMissing},
        {{"domain", "verify", "a", "b"}, "error: unexpected argument 'b' found"},
        {{"domain", "transfer"}, "error: unrecognized subcommand 'transfer'"},
    });
    expect_help_as_failure({"domain"}, "harbrix domain [OPTIONS] <COMMAND>");
}

// As with domains, the uuid is one required word kept as typed. "not a uuid" is a single argv
// entry with spaces in it, so it must not be split.
TEST(SiteUserCommand, ListShowDisableEnable) {
    record_of<site_user::List>({"site-user", "list"});
    EXPECT_EQ(record_of<site_user::Show>({"site-user", "show", "u"}).uuid, "u");
    EXPECT_EQ(record_of<site_user::Disable>({"site-user", "disable", "not a uuid"}).uuid,
              "not a uuid");
    EXPECT_EQ(record_of<site_user::Enable>({"site-user", "enable", "u"}).uuid, "u");
    expect_refusals({
        {{"site-user", "disable"}, kMissing},
        {{"site-user", "show", "a", "b"}, "error: unexpected argument 'b' found"},
        {{"site-user", "list", "--all"}, "error: unexpected argument '--all' found"},
    });
    expect_help_as_failure({"site-user"}, "harbrix site-user [OPTIONS] <COMMAND>");
}

}  // namespace
}  // namespace history_backup_and_name_commands_test
}  // namespace harbrix::cli

namespace harbrix::cli {
namespace history_backup_and_name_commands_test {
namespace {

// A record's own arguments are its command's; a record that embeds another holds none of the
// embedded record's, which the embedding's group lists.
TEST(CommandGroups, RecordsListTheirOwnArguments) {
    using Members = std::vector<std::string>;
    // One expected row: the words that lead to a command, the ids of the arguments it declares
    // itself, and each embedded group with its members. The vectors are compared whole, so the
    // order within a row counts.
    struct Case {
        std::vector<std::string> path;
        Members own;
        std::vector<std::pair<std::string, Members>> groups;
    };
    // `logs environment` and `logs live` show the difference the table is about: "limit" belongs
    // to WindowArgs in the first and to the command itself in the second. `alerts rules create`
    // has no arguments of its own, while `update` adds "rule" to the same group.
    const std::vector<Case> table = {
        {{"services"}, {"environment"}, {}},
        {{"deletion-lock"}, {}, {}},
        {{"deletion-lock", "service"}, {"environment", "workload", "generation", "unlock"}, {}},
        {{"logs", "environment"}, {"uuid", "application"}, {{"WindowArgs", {"start", "end", "limit"}}}},
        {{"logs", "live"}, {"uuid", "application", "limit"}, {}},
        {{"backups"}, {"environment"}, {}},
        {{"backup-destination", "set"},
         {"endpoint", "bucket", "region", "access_key_id", "secret_key_file", "secret_key_stdin", "prefix", "arm"},
         {}},
        {{"backup-destination", "show"}, {}, {}},
        {{"path-redirects"}, {}, {}},
        {{"alerts", "rules", "update"},
         {"rule"},
         {{"AlertRuleArgs", {"name", "all_environments", "environment", "threshold", "recipient", "disabled"}}}},
        {{"alerts", "rules", "create"},
         {},
         {{"AlertRuleArgs", {"name", "all_environments", "environment", "threshold", "recipient", "disabled"}}}},
        {{"mailbox", "import", "preview"}, {}, {{"MailboxImportArgs", {"domain", "format", "file"}}}},
        {{"mailbox", "recovery"}, {}, {}},
        {{"compliance", "reminders"}, {"choice"}, {}},
    };
    for (const auto& c : table) {
        // The walk starts again at the root for each row and goes down one word at a time, so
        // {"alerts", "rules", "update"} takes three lookups.
        const Command* command = &cases::tree();
        for (const auto& name : c.path) {
            command = command->find_subcommand(name);
            // This must be a fatal check, since the next step would dereference the null pointer.
            // It ends the whole test, so later rows are not tried after a wrong path.
            ASSERT_NE(command, nullptr) << cases::joined(c.path);
        }
        std::vector<std::pair<std::string, Members>> groups;
        // Collects the members of all the command's groups, so that the loop over the arguments
        // can leave them out.
        std::set<std::string> grouped;
        for (const auto& group : command->groups()) {
            groups.emplace_back(group.id, group.members);
            grouped.insert(group.members.begin(), group.members.end());
        }
        Members own;
        for (const Arg& arg : command->args()) {
            // What remains after removing grouped ids is the command's own list, in the order of
            // args(). For `logs environment`, "start", "end" and "limit" drop out and "uuid" and
            // "application" stay.
            if (!grouped.count(arg.id())) own.push_back(arg.id());
        }
        // Comparing both lists catches an argument that moved between record and group: it would
        // be missing from one and extra in the other. These checks are not fatal, so one run
        // reports every mismatching row whose path resolves.
        EXPECT_EQ(own, c.own) << cases::joined(c.path);
        EXPECT_EQ(groups, c.groups) << cases::joined(c.path);
    }
}

}  // namespace
}  // namespace history_backup_and_name_commands_test
}  // namespace harbrix::cli
