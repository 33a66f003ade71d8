// The command lines of mailbox, alerts and compliance.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace mailbox_alerts_compliance_commands_test {
namespace {

using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::record_of;
using cases::kMissing;

// Goes through the mailbox commands and checks that each positional and option lands in its own
// field. The domain always precedes the mailbox, and swapping the two would still parse, so the
// distinct values "d" and "m" are what would reveal it.
TEST(MailboxCommand, EverySubcommandIntoItsRecord) {
    auto setup = record_of<mailbox::Setup>({"mailbox", "setup", "example.com", "info"});
    EXPECT_EQ(setup.domain, "example.com");
    EXPECT_EQ(setup.mailbox, "info");

    auto set = record_of<mailbox::fallback::Set>(
        {"mailbox", "fallback", "set", "d", "m", "--address", "a@b.c"});
    EXPECT_EQ(set.mailbox, "m");
    EXPECT_EQ(set.address, "a@b.c");
    auto removed =
        record_of<mailbox::fallback::Remove>({"mailbox", "fallback", "remove", "d", "m"});
    EXPECT_EQ(removed.domain, "d");

    // Puts the common words in front, so each case shows only what differs.
    auto recovery = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"mailbox", "recovery"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        return argv;
    };
    EXPECT_EQ(
        record_of<mailbox::recovery::Request>(recovery({"request", "--address", "a@b.c"})).address,
        "a@b.c");
    // No field is compared here; the point is that the line parses into this record with
    // --token-stdin on it. That option is not reset's or request's but the token source read
    // elsewhere through GlobalOptions.
    record_of<mailbox::recovery::Verify>(recovery({"verify", "--token-stdin"}));
    auto reset = record_of<mailbox::recovery::Reset>(recovery({"reset"}));
    EXPECT_EQ(reset.password_file, std::nullopt);
    EXPECT_FALSE(reset.password_stdin);
    // Both password sources together still parse, and so does neither. The rule of exactly one
    // source is enforced when the secret is read, not here.
    reset = record_of<mailbox::recovery::Reset>(
        recovery({"reset", "--password-file", "/run/pw", "--password-stdin"}));
    EXPECT_EQ(reset.password_file, std::filesystem::path("/run/pw"));
    EXPECT_TRUE(reset.password_stdin);

    auto instructions = record_of<mailbox::Instructions>({"mailbox", "instructions", "d", "m"});
    EXPECT_EQ(instructions.recipient, std::nullopt);
    instructions = record_of<mailbox::Instructions>(
        {"mailbox", "instructions", "d", "m", "--recipient", "r@x"});
    EXPECT_EQ(instructions.recipient, "r@x");

    // Whether --destination suits the mode is the handler's to judge.
    auto link = record_of<mailbox::RecoveryLink>(
        {"mailbox", "recovery-link", "copy", "d", "m", "--destination", "x@y"});
    // The mode is the first positional, ahead of domain and mailbox. Its spelling is checked by
    // the parser, as the refusal of "Email" below shows.
    EXPECT_EQ(link.mode, "copy");
    EXPECT_EQ(link.domain, "d");
    EXPECT_EQ(link.mailbox, "m");
    EXPECT_EQ(link.destination, "x@y");
    EXPECT_EQ(
        record_of<mailbox::RecoveryLink>({"mailbox", "recovery-link", "email", "d", "m"}).mode,
        "email");

    // The domain, format and file sit in the nested `declarations`, the same for preview and
    // confirm. The format is what was typed and is not derived from the extension of the file.
    auto preview = record_of<mailbox::imports::Preview>(
        {"mailbox", "import", "preview", "d", "--format", "yaml", "--file", "boxes.yaml"});
    EXPECT_EQ(preview.declarations.domain, "d");
    EXPECT_EQ(preview.declarations.format, "yaml");
    EXPECT_EQ(preview.declarations.file, "boxes.yaml");
    auto confirm = record_of<mailbox::imports::Confirm>(
        {"mailbox", "import", "confirm", "d", "--file", "b.csv", "--format", "csv"});
    EXPECT_EQ(confirm.declarations.format, "csv");
}

TEST(MailboxCommand, RefusesWhatTheParserChecks) {
    // Choices are matched exactly: "Email" fails for its capital and "yml" because only "csv" and
    // "yaml" exist. As with the backup secret, a password given as --password is an unknown
    // argument.
    expect_refusals({
        {{"mailbox", "setup", "d"}, kMissing},
        {{"mailbox", "fallback", "set", "d", "m"}, kMissing},
        {{"mailbox", "recovery", "request"}, kMissing},
        {{"mailbox", "recovery", "verify", "x"}, "error: unexpected argument 'x' found"},
        {{"mailbox", "recovery", "verify", "--address", "a"},
         "error: unexpected argument '--address' found"},
        {{"mailbox", "recovery", "reset", "--password", "hunter2"},
         "error: unexpected argument '--password' found"},
        {{"mailbox", "recovery-link", "Email", "d", "m"},
         "error: invalid value 'Email' for '<email|copy>'"},
        {{"mailbox", "import", "confirm", "d", "--format", "csv"}, kMissing},
        {{"mailbox", "import", "confirm", "d", "--format", "yml", "--file", "f"},
         "error: invalid value 'yml' for '--format <csv|yaml>'"},
        {{"mailbox", "instructions", "d", "m", "--recipient", "a", "--recipient", "b"},
         "error: the argument '--recipient <ADDRESS>' cannot be used multiple times"},
    });
    // None of these four groups can run without a subcommand. The usage line is built from the
    // same words that were parsed, so it must show the full path, such as `harbrix mailbox
    // recovery`.
    for (const auto& group : std::vector<std::vector<std::string>>{{"mailbox"},
                                                                   {"mailbox", "fallback"},
                                                                   {"mailbox", "recovery"},
                                                                   {"mailbox", "import"}}) {
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
}

TEST(MailboxCommand, TheRecoveryJourneyNeedsNoAccountOrCompany) {
    // Recovery commands must report false for both facts, since they serve someone who cannot sign
    // in. The ordinary `mailbox setup` reports true for both, which shows that the exemption does
    // not cover the whole mailbox group.
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "recovery", "verify"}),
              std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "recovery", "request", "--address", "a"}),
              std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "setup", "d", "m"}), std::make_pair(true, true));
}

TEST(AlertsCommand, ShowRulesAndTheRuleSentence) {
    record_of<alerts::Show>({"alerts", "show"});
    // `alerts rules` is a command in its own right as well as a parent, so it resolves to itself,
    // while `alerts` alone only gives help.
    EXPECT_EQ(cases::leaf_of({"alerts", "rules"}), "alerts rules");

    auto rule_command = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"alerts", "rules"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        return argv;
    };
    // `create` parses with no options at all. Whatever a rule requires must therefore be checked
    // by the code that receives the definition.
    auto empty = record_of<alerts::rules::Create>(rule_command({"create"})).definition;
    EXPECT_EQ(empty.name, std::nullopt);
    EXPECT_FALSE(empty.all_environments);
    EXPECT_EQ(empty.environment, std::nullopt);
    EXPECT_EQ(empty.threshold, std::nullopt);
    EXPECT_EQ(empty.recipient, std::nullopt);
    EXPECT_FALSE(empty.disabled);

    // Nothing is checked here: both scopes, an impossible threshold and a raw recipient list.
    auto full =
        record_of<alerts::rules::Create>(
            rule_command({"create", "--name", "Disk", "--all-environments", "--environment", "e",
                          "--threshold", "150", "--recipient", "a@x, b@y", "--disabled"}))
            .definition;
    EXPECT_EQ(full.name, "Disk");
    EXPECT_TRUE(full.all_environments);
    EXPECT_EQ(full.environment, "e");
    // The threshold stays text, so "150" and the "abc" below both get through. Turning the field
    // into a number would move that refusal into the parser.
    EXPECT_EQ(full.threshold, "150");
    // One value holds two addresses. The comma list is not split here, and repeating --recipient
    // is an error, as the refusals show.
    EXPECT_EQ(full.recipient, "a@x, b@y");
    EXPECT_TRUE(full.disabled);

    // `update` reuses the definition of `create` and adds the rule as a positional. Options that
    // were not typed stay nullopt, so an update can tell them from new values.
    auto update =
        record_of<alerts::rules::Update>(rule_command({"update", "r", "--threshold", "abc"}));
    EXPECT_EQ(update.rule, "r");
    EXPECT_EQ(update.definition.threshold, "abc");
    // A switch is a plain bool: "not typed" and "off" look the same in the record.
    EXPECT_FALSE(update.definition.all_environments);
    EXPECT_EQ(record_of<alerts::rules::Update>(rule_command({"update", "r"})).definition.name,
              std::nullopt);
    EXPECT_EQ(record_of<alerts::rules::Delete>(rule_command({"delete", "r"})).rule, "r");

    // Switches may not be repeated either, although a second --disabled would change nothing.
    // `delete` takes only the rule, so the options of the definition are unknown to it.
    expect_refusals({
        {{"alerts", "rules", "update"}, kMissing},
        {{"alerts", "rules", "delete"}, kMissing},
        {{"alerts", "rules", "create", "--recipient", "a", "--recipient", "b"},
         "error: the argument '--recipient <EMAIL_OR_UUID>' cannot be used multiple times"},
        {{"alerts", "rules", "create", "--disabled", "--disabled"},
         "error: the argument '--disabled' cannot be used multiple times"},
        {{"alerts", "rules", "delete", "r", "--name", "x"},
         "error: unexpected argument '--name' found"},
        {{"alerts", "show", "--name", "x"}, "error: unexpected argument '--name' found"},
        {{"alerts", "rules", "frob"}, "error: unrecognized subcommand 'frob'"},
        {{"alerts", "rules", "create", "--name"},
         "error: a value is required for '--name <NAME>' but none was supplied"},
    });
    expect_help_as_failure({"alerts"}, "harbrix alerts [OPTIONS] <COMMAND>");
}

// Covers the leaves of the compliance tree, including `terms`, `scans` and `calendar`, which run
// by themselves and also have subcommands.
TEST(ComplianceCommand, EverySubcommandIntoItsRecord) {
    auto compliance = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"compliance"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        return argv;
    };
    record_of<compliance::SigningKey>(compliance({"signing-key"}));
    EXPECT_EQ(record_of<compliance::Checklist>(compliance({"checklist"})).framework, std::nullopt);
    EXPECT_EQ(
        record_of<compliance::Checklist>(compliance({"checklist", "--framework", "iso"})).framework,
        "iso");
    auto tick = record_of<compliance::Tick>(compliance({"tick", "i", "--note", "https://x"}));
    EXPECT_EQ(tick.item, "i");
    EXPECT_EQ(tick.note, "https://x");
    // `untick` has the same optional note as `tick`; here it is left out and must stay nullopt.
    auto untick = record_of<compliance::Untick>(compliance({"untick", "i"}));
    EXPECT_EQ(untick.item, "i");
    EXPECT_EQ(untick.note, std::nullopt);

    EXPECT_EQ(cases::leaf_of(compliance({"terms"})), "compliance terms");
    EXPECT_EQ(record_of<compliance::terms::Accept>(compliance({"terms", "accept", "v3"})).version,
              "v3");

    auto document = record_of<compliance::Document>(compliance({"document", "operator-terms"}));
    EXPECT_EQ(document.name, "operator-terms");
    EXPECT_EQ(document.out, std::nullopt);
    EXPECT_EQ(document.format, std::nullopt);
    // "anything" shows that the document name is free text to the parser, and "docx" next to
    // "o.pdf" that the format is not compared with the output name.
    document = record_of<compliance::Document>(
        compliance({"document", "anything", "--out", "o.pdf", "--format", "docx"}));
    EXPECT_EQ(document.out, "o.pdf");
    EXPECT_EQ(document.format, "docx");

    auto evidence = record_of<compliance::Evidence>(compliance({"evidence"}));
    EXPECT_EQ(evidence.from, std::nullopt);
    EXPECT_EQ(evidence.until, std::nullopt);
    EXPECT_EQ(evidence.out, std::nullopt);
    // The start lies almost a year after the end, yet the line parses. Dates are neither compared
    // nor interpreted at this stage.
    evidence = record_of<compliance::Evidence>(compliance(
        {"evidence", "--from", "2026-12-31", "--until", "2026-01-01", "--out", "e.zip"}));
    EXPECT_EQ(evidence.from, "2026-12-31");
    EXPECT_EQ(evidence.until, "2026-01-01");
    EXPECT_EQ(evidence.out, "e.zip");

    EXPECT_EQ(cases::leaf_of(compliance({"scans"})), "compliance scans");
    record_of<compliance::scans::Run>(compliance({"scans", "run"}));
    record_of<compliance::Notices>(compliance({"notices"}));
    EXPECT_EQ(cases::leaf_of(compliance({"calendar"})), "compliance calendar");
    record_of<compliance::calendar::Subscribe>(compliance({"calendar", "subscribe"}));
    record_of<compliance::calendar::Revoke>(compliance({"calendar", "revoke"}));
    // The choice is kept as the word typed, not turned into a bool, so the code using the record
    // compares text.
    EXPECT_EQ(record_of<compliance::Reminders>(compliance({"reminders", "on"})).choice, "on");
    EXPECT_EQ(record_of<compliance::Reminders>(compliance({"reminders", "off"})).choice, "off");
}

TEST(ComplianceCommand, RefusesWhatTheParserChecks) {
    // Only the lower-case words "on" and "off" are choices; "ON" and "true" are refused as values,
    // while leaving the word out is a missing argument. `calendar delete` is an unknown
    // subcommand, because the existing one is called `revoke`.
    expect_refusals({
        {{"compliance", "reminders", "ON"}, "error: invalid value 'ON' for '<on|off>'"},
        {{"compliance", "reminders", "true"}, "error: invalid value 'true' for '<on|off>'"},
        {{"compliance", "reminders"}, kMissing},
        {{"compliance", "tick"}, kMissing},
        {{"compliance", "tick", "i", "--note", "a", "--note", "b"},
         "error: the argument '--note <TEXT>' cannot be used multiple times"},
        {{"compliance", "terms", "accept"}, kMissing},
        {{"compliance", "document"}, kMissing},
        {{"compliance", "signing-key", "x"}, "error: unexpected argument 'x' found"},
        {{"compliance", "scans", "run", "--target", "t"},
         "error: unexpected argument '--target' found"},
        {{"compliance", "calendar", "delete"}, "error: unrecognized subcommand 'delete'"},
    });
    expect_help_as_failure({"compliance"}, "harbrix compliance [OPTIONS] <COMMAND>");
}

TEST(ComplianceCommand, TheSigningKeyNeedsNoAccountOrCompany) {
    // The signing key can be fetched with both facts false. `notices` serves as the contrast: a
    // sibling in the same group still reports true for both, so the exemption must be set on the
    // one command and not on `compliance`.
    EXPECT_EQ(cases::dispatch_facts({"compliance", "signing-key"}), std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"compliance", "notices"}), std::make_pair(true, true));
}

}  // namespace
}  // namespace mailbox_alerts_compliance_commands_test
}  // namespace harbrix::cli
