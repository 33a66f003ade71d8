// The command lines of `environment`'s site-user, database, domain, redirect, retention and
// backup subcommands: argv to typed record, and the refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace environment_database_commands_test {

using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using namespace environment;

// The environment is written before the act, and each act's record carries it.
TEST(EnvironmentSiteUserCommand, TheEnvironmentComesBeforeTheAct) {
    // The --email text is not shaped like an address, yet it reaches the record unchanged. The
    // parser does not judge it, so any check on the address has to come later.
    auto invite = record_of<environment::site_user::Invite>(
        {"environment", "site-user", "e", "invite", "--email", "not an address"});
    EXPECT_EQ(invite.environment, "e");
    EXPECT_EQ(invite.email, "not an address");
    // The two positionals sit on either side of the act word: `e` before it fills environment and
    // `a` after it fills assignment.
    auto resend = record_of<environment::site_user::Resend>({"environment", "site-user", "e", "resend", "a"});
    EXPECT_EQ(resend.environment, "e");
    EXPECT_EQ(resend.assignment, "a");
    auto refresh =
        record_of<environment::site_user::Refresh>({"environment", "site-user", "e", "refresh", "a"});
    EXPECT_EQ(refresh.environment, "e");
    EXPECT_EQ(refresh.assignment, "a");
    auto remove = record_of<environment::site_user::Remove>({"environment", "site-user", "e", "remove", "a"});
    EXPECT_EQ(remove.environment, "e");
    EXPECT_EQ(remove.assignment, "a");

    // A known act name wins over the environment positional. In `invite e` the word invite is
    // taken as the act, so `e` is left over as an unexpected argument; in `invite --email x` the
    // option is accepted and the environment is what is missing. An unknown word after the
    // environment, such as drop, is reported as a subcommand instead.
    expect_refusals({
        {{"environment", "site-user", "invite", "e"}, "error: unexpected argument 'e' found"},
        {{"environment", "site-user", "e"},
         "error: 'harbrix environment site-user' requires a subcommand but one was not provided"},
        {{"environment", "site-user", "e", "drop", "a"}, "error: unrecognized subcommand 'drop'"},
        {{"environment", "site-user", "invite", "--email", "x"},
         "error: the following required arguments were not provided:"},
    });
    expect_missing({"environment", "site-user", "e", "resend"}, {"<ASSIGNMENT>"});
    // With nothing after it the group is expected to give its help. Once an environment has been
    // written, as in `site-user e` above, the same group gives the "requires a subcommand" error.
    expect_help_as_failure({"environment", "site-user"},
                           "harbrix environment site-user [OPTIONS] <ENVIRONMENT> <COMMAND>");
}

TEST(EnvironmentDatabaseCommands, RecordsAndRefusals) {
    EXPECT_EQ(record_of<Domains>({"environment", "domains", "e"}).environment, "e");
    EXPECT_EQ(record_of<Databases>({"environment", "databases", "e"}).environment, "e");
    auto show = record_of<DatabaseShowArgs>({"environment", "database-show", "e", "d"});
    EXPECT_EQ(show.database, "d");
    auto reveal = record_of<DatabaseReveal>({"environment", "database-reveal", "e", "d"});
    EXPECT_EQ(reveal.environment, "e");
    EXPECT_EQ(reveal.database, "d");

    // This group takes its act first and the environment after it, the reverse of site-user. The
    // database-show and database-reveal lines above are single hyphenated names directly under
    // environment, not acts of this group.
    auto review = record_of<database::Review>({"environment", "database", "review", "e", "d"});
    EXPECT_EQ(review.environment, "e");
    EXPECT_EQ(review.database, "d");
    auto create = record_of<database::Create>({"environment", "database", "create", "e", "--key",
                                               "K", "--engine", "mysql", "--extensions",
                                               "pg_trgm"});
    EXPECT_EQ(create.key, "K");
    EXPECT_EQ(create.engine, "mysql");
    // An omitted --bind stays nullopt and does not become empty text, so the record still shows
    // that the option was not written.
    EXPECT_EQ(create.bind, std::nullopt);
    EXPECT_EQ(create.extensions, "pg_trgm");
    // --clear-bindings and --bind are accepted on the same line, and `A,B` stays one string: the
    // parser does not split it at the comma.
    auto bind = record_of<database::Bind>(
        {"environment", "database", "bind", "e", "d", "--clear-bindings", "--bind", "A,B"});
    EXPECT_EQ(bind.bind, "A,B");
    EXPECT_TRUE(bind.clear_bindings);
    // With neither option the line still parses and the flag is false, so a bind that names no
    // bindings is not refused at this stage.
    EXPECT_FALSE(record_of<database::Bind>({"environment", "database", "bind", "e", "d"})
                     .clear_bindings);
    auto retire = record_of<database::Retire>({"environment", "database", "retire", "e", "d"});
    EXPECT_EQ(retire.digest, std::nullopt);
    EXPECT_EQ(retire.generation, std::nullopt);
    // The generation of a retire is text here: `abc` passes through. The --generation of
    // deletion-lock and cancellation is a number and is range checked by the parser.
    EXPECT_EQ(record_of<database::Retire>(
                  {"environment", "database", "retire", "e", "d", "--generation", "abc"})
                  .generation,
              "abc");

    expect_help_as_failure({"environment", "database"},
                           "harbrix environment database [OPTIONS] <COMMAND>");
    // The flag takes no value, so an attached `=yes` is an error and not another way to switch it
    // on.
    expect_refusals({
        {{"environment", "database", "drop", "e", "d"}, "error: unrecognized subcommand 'drop'"},
        {{"environment", "database", "bind", "e", "d", "--clear-bindings=yes"},
         "error: unexpected value 'yes' for '--clear-bindings' found; no more were expected"},
    });
    // The expected entry includes the placeholder as printed, so renaming `<NAME>` in the option's
    // declaration breaks this check as surely as making --engine optional.
    expect_missing({"environment", "database", "create", "e", "--key", "K"}, {"--engine <NAME>"});
}

// Four subcommands share one record, told apart by the leaf that was chosen.
TEST(EnvironmentDomainCommands, DomainActions) {
    // One expected record serves all four names, since the environment and the host name fill the
    // same two fields whichever was typed.
    const DomainAction expected{"e", "www.example.com"};
    for (const char* name :
         {"domain-verify", "domain-check-routing", "domain-intended", "domain-primary"}) {
        EXPECT_EQ(record_of<DomainAction>({"environment", name, "e", "www.example.com"}), expected);
        // The records are equal, so only the leaf separates domain-verify from domain-primary; a
        // line routed to the wrong one of the four passes the check above and fails here. The
        // std::string is needed because two character pointers cannot be joined with +.
        EXPECT_EQ(leaf_of({"environment", name, "e", "www.example.com"}),
                  std::string("environment ") + name);
    }

    auto add = record_of<DomainAddArgs>(
        {"environment", "domain-add", "e", "--hostname", "h", "--application", "a"});
    EXPECT_EQ(add.hostname, "h");
    EXPECT_EQ(add.application, "a");
    // The switch has three states in the record: On, Off, and nullopt when the option was not
    // written. Giving it a default would lose the third.
    EXPECT_EQ(add.intended, std::nullopt);
    // `true` is taken as On, and `false` as Off in the removal below, although the refusal text
    // offers just on and off.
    EXPECT_EQ(record_of<DomainAddArgs>({"environment", "domain-add", "e", "--hostname", "h",
                                        "--application", "a", "--intended", "true"})
                  .intended,
              OnOffSwitch::On);
    auto remove = record_of<DomainRemoveArgs>({"environment", "domain-remove", "e", "n"});
    EXPECT_EQ(remove.domain, "n");
    EXPECT_EQ(remove.fall_back_to_generated, std::nullopt);
    EXPECT_EQ(record_of<DomainRemoveArgs>({"environment", "domain-remove", "e", "n",
                                           "--fall-back-to-generated", "false"})
                  .fall_back_to_generated,
              OnOffSwitch::Off);

    // The switch words are case-sensitive: `ON` is refused even though `true` is accepted. The
    // message repeats the typed value at both ends.
    expect_refusals({
        {{"environment", "domain-add", "e", "--hostname", "h", "--application", "a", "--intended",
          "ON"},
         "error: invalid value 'ON' for '--intended <on|off>': expected on or off, not ON"},
        {{"environment", "domain-verify", "e"},
         "error: the following required arguments were not provided:"},
    });
}

TEST(EnvironmentDomainCommands, RedirectsRetentionAndBackups) {
    EXPECT_EQ(record_of<Redirects>({"environment", "redirects", "e"}).environment, "e");
    auto set = record_of<RedirectSetArgs>(
        {"environment", "redirect-set", "e", "n", "--target", "fixed", "--mode", "permanent"});
    EXPECT_EQ(set.domain, "n");
    EXPECT_EQ(set.target, "fixed");
    EXPECT_EQ(set.mode, "permanent");
    // `--target fixed` parses with no --destination beside it, so the parser does not tie the two
    // options together.
    EXPECT_EQ(set.destination, std::nullopt);
    EXPECT_EQ(record_of<RedirectRemoveArgs>({"environment", "redirect-remove", "e", "r"}).redirect,
              "r");
    EXPECT_EQ(record_of<Retention>({"environment", "retention", "e"}).environment, "e");

    auto retention = record_of<RetentionSet>({"environment", "retention-set", "e", "--extra-days",
                                              "1", "--effective-at", "2026-01-01T00:00:00Z",
                                              "--agreement", "g"});
    EXPECT_EQ(retention.extra_days, 1);
    // The time is kept as typed. The refusal cases below pass `t` for it and are still expected to
    // complain about --extra-days.
    EXPECT_EQ(retention.effective_at, "2026-01-01T00:00:00Z");
    EXPECT_EQ(retention.agreement, "g");
    EXPECT_EQ(retention.package, std::nullopt);

    auto exported =
        record_of<DatabaseExportCreate>({"environment", "database-export-create", "e", "d"});
    EXPECT_EQ(exported.database, "d");

    auto once = record_of<DatabaseBackup>(
        {"environment", "database-backup", "e", "c", "--download-only"});
    EXPECT_EQ(once.connection, "c");
    EXPECT_TRUE(once.download_only);
    // Without --schedule the pattern list is empty, while the time zone and the end are nullopt.
    // Code that tells a single backup from a repeating one has to test the list for emptiness.
    EXPECT_TRUE(once.schedule.patterns.empty());
    EXPECT_EQ(once.schedule.timezone, std::nullopt);
    EXPECT_EQ(once.schedule.until, std::nullopt);

    auto repeating = record_of<DatabaseBackup>(
        {"environment", "database-backup", "e", "c", "--schedule", "0 2 * * 1-5", "--timezone",
         "Africa/Johannesburg", "--schedule", "30 4 * * 0", "--until", "2026-12-01T18:00Z"});
    EXPECT_FALSE(repeating.download_only);
    // --schedule may be repeated, and its values are collected in the order typed even when
    // another option stands between them: here --timezone separates the first pattern from the
    // second.
    EXPECT_EQ(repeating.schedule.patterns,
              (std::vector<std::string>{"0 2 * * 1-5", "30 4 * * 0"}));
    EXPECT_EQ(repeating.schedule.timezone, "Africa/Johannesburg");
    EXPECT_EQ(repeating.schedule.until, "2026-12-01T18:00Z");
    // The count and the pairing of the schedule options are the handler's to refuse.
    std::vector<std::string> six = {"environment", "database-backup", "e", "c"};
    // Each pass adds two words, so the line grows from 4 to 16 and must yield six patterns. They
    // are identical, which also shows that duplicates are kept.
    for (int i = 0; i < 6; ++i) {
        six.insert(six.end(), {"--schedule", "* * * * *"});
    }
    EXPECT_EQ(record_of<DatabaseBackup>(six).schedule.patterns.size(), 6u);
    // `x` is no time and no --schedule accompanies it, yet both facts reach the record without
    // complaint.
    EXPECT_EQ(record_of<DatabaseBackup>({"environment", "database-backup", "e", "c", "--until",
                                         "x"})
                  .schedule.until,
              "x");

    expect_missing({"environment", "redirect-set", "e", "n", "--mode", "permanent"},
                   {"--target <TARGET>"});
    // The upper bound is the largest signed 64-bit number. 0 lies just below the range, and 1 is
    // accepted above.
    const std::string zero =
        "error: invalid value '0' for '--extra-days <N>': 0 is not in 1..9223372036854775807";
    // The negative value is attached with `=` because a separate word starting with a hyphen can
    // be taken for an option. `-3` is read as a number first and then fails the range, so the
    // message names the bounds.
    expect_refusals({
        {{"environment", "retention-set", "e", "--extra-days", "0", "--effective-at", "t",
          "--agreement", "g"},
         zero},
        {{"environment", "retention-set", "e", "--extra-days=-3", "--effective-at", "t",
          "--agreement", "g"},
         "error: invalid value '-3' for '--extra-days <N>': -3 is not in 1..9223372036854775807"},
        {{"environment", "database-backup", "e", "c", "--schedule"},
         "error: a value is required for '--schedule <CRON>' but none was supplied"},
    });
}

}  // namespace environment_database_commands_test
}  // namespace
}  // namespace harbrix::cli
