// The command lines of mailbox, alerts and compliance.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {

using cases::alternative;
using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::record_of;

const char* const kMissing = "error: the following required arguments were not provided:";

TEST(MailboxCommand, EverySubcommandIntoItsRecord) {
    auto setup = alternative<mailbox::Setup>(
        record_of<Mailbox>({"mailbox", "setup", "example.com", "info"}).command);
    EXPECT_EQ(setup.domain, "example.com");
    EXPECT_EQ(setup.mailbox, "info");

    auto fallback = alternative<mailbox::Fallback>(
        record_of<Mailbox>({"mailbox", "fallback", "set", "d", "m", "--address", "a@b.c"}).command);
    auto set = alternative<mailbox::fallback::Set>(fallback.command);
    EXPECT_EQ(set.mailbox, "m");
    EXPECT_EQ(set.address, "a@b.c");
    auto removed = alternative<mailbox::fallback::Remove>(
        alternative<mailbox::Fallback>(
            record_of<Mailbox>({"mailbox", "fallback", "remove", "d", "m"}).command)
            .command);
    EXPECT_EQ(removed.domain, "d");

    auto recovery = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"mailbox", "recovery"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        return alternative<mailbox::Recovery>(record_of<Mailbox>(argv).command).command;
    };
    EXPECT_EQ(alternative<mailbox::recovery::Request>(recovery({"request", "--address", "a@b.c"}))
                  .address,
              "a@b.c");
    alternative<mailbox::recovery::Verify>(recovery({"verify", "--token-stdin"}));
    auto reset = alternative<mailbox::recovery::Reset>(recovery({"reset"}));
    EXPECT_EQ(reset.password_file, std::nullopt);
    EXPECT_FALSE(reset.password_stdin);
    reset = alternative<mailbox::recovery::Reset>(
        recovery({"reset", "--password-file", "/run/pw", "--password-stdin"}));
    EXPECT_EQ(reset.password_file, std::filesystem::path("/run/pw"));
    EXPECT_TRUE(reset.password_stdin);

    auto instructions = alternative<mailbox::Instructions>(
        record_of<Mailbox>({"mailbox", "instructions", "d", "m"}).command);
    EXPECT_EQ(instructions.recipient, std::nullopt);
    instructions = alternative<mailbox::Instructions>(
        record_of<Mailbox>({"mailbox", "instructions", "d", "m", "--recipient", "r@x"}).command);
    EXPECT_EQ(instructions.recipient, "r@x");

    // Whether --destination suits the mode is the handler's to judge.
    auto link = alternative<mailbox::RecoveryLink>(
        record_of<Mailbox>({"mailbox", "recovery-link", "copy", "d", "m", "--destination", "x@y"})
            .command);
    EXPECT_EQ(link.mode, "copy");
    EXPECT_EQ(link.domain, "d");
    EXPECT_EQ(link.mailbox, "m");
    EXPECT_EQ(link.destination, "x@y");
    EXPECT_EQ(alternative<mailbox::RecoveryLink>(
                  record_of<Mailbox>({"mailbox", "recovery-link", "email", "d", "m"}).command)
                  .mode,
              "email");

    auto preview = alternative<mailbox::imports::Preview>(
        alternative<mailbox::Import>(
            record_of<Mailbox>(
                {"mailbox", "import", "preview", "d", "--format", "yaml", "--file", "boxes.yaml"})
                .command)
            .command);
    EXPECT_EQ(preview.args.domain, "d");
    EXPECT_EQ(preview.args.format, "yaml");
    EXPECT_EQ(preview.args.file, "boxes.yaml");
    auto confirm = alternative<mailbox::imports::Confirm>(
        alternative<mailbox::Import>(record_of<Mailbox>({"mailbox", "import", "confirm", "d",
                                                         "--file", "b.csv", "--format", "csv"})
                                         .command)
            .command);
    EXPECT_EQ(confirm.args.format, "csv");
}

TEST(MailboxCommand, RefusesWhatTheParserChecks) {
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
    for (const auto& group : std::vector<std::vector<std::string>>{{"mailbox"},
                                                                   {"mailbox", "fallback"},
                                                                   {"mailbox", "recovery"},
                                                                   {"mailbox", "import"}}) {
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
}

TEST(MailboxCommand, TheRecoveryJourneyNeedsNoAccountOrCompany) {
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "recovery", "verify"}),
              std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "recovery", "request", "--address", "a"}),
              std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"mailbox", "setup", "d", "m"}), std::make_pair(true, true));
}

TEST(AlertsCommand, ShowRulesAndTheRuleSentence) {
    alternative<alerts::Show>(record_of<Alerts>({"alerts", "show"}).command);
    EXPECT_EQ(alternative<alerts::Rules>(record_of<Alerts>({"alerts", "rules"}).command).command,
              std::nullopt);

    auto rule_command = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"alerts", "rules"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        auto command = alternative<alerts::Rules>(record_of<Alerts>(argv).command).command;
        EXPECT_TRUE(command) << cases::joined(argv);
        return command.value_or(AlertRuleCommand{});
    };
    auto empty = alternative<alerts::rules::Create>(rule_command({"create"})).args;
    EXPECT_EQ(empty.name, std::nullopt);
    EXPECT_FALSE(empty.all_environments);
    EXPECT_EQ(empty.environment, std::nullopt);
    EXPECT_EQ(empty.threshold, std::nullopt);
    EXPECT_EQ(empty.recipient, std::nullopt);
    EXPECT_FALSE(empty.disabled);

    // Nothing is checked here: both scopes, an impossible threshold and a raw recipient list.
    auto full =
        alternative<alerts::rules::Create>(
            rule_command({"create", "--name", "Disk", "--all-environments", "--environment", "e",
                          "--threshold", "150", "--recipient", "a@x, b@y", "--disabled"}))
            .args;
    EXPECT_EQ(full.name, "Disk");
    EXPECT_TRUE(full.all_environments);
    EXPECT_EQ(full.environment, "e");
    EXPECT_EQ(full.threshold, "150");
    EXPECT_EQ(full.recipient, "a@x, b@y");
    EXPECT_TRUE(full.disabled);

    auto update =
        alternative<alerts::rules::Update>(rule_command({"update", "r", "--threshold", "abc"}));
    EXPECT_EQ(update.rule, "r");
    EXPECT_EQ(update.args.threshold, "abc");
    EXPECT_FALSE(update.args.all_environments);
    EXPECT_EQ(alternative<alerts::rules::Update>(rule_command({"update", "r"})).args.name,
              std::nullopt);
    EXPECT_EQ(alternative<alerts::rules::Delete>(rule_command({"delete", "r"})).rule, "r");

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

TEST(ComplianceCommand, EverySubcommandIntoItsRecord) {
    auto compliance = [](std::vector<std::string> rest) {
        std::vector<std::string> argv = {"compliance"};
        argv.insert(argv.end(), rest.begin(), rest.end());
        return record_of<Compliance>(argv).command;
    };
    alternative<compliance::SigningKey>(compliance({"signing-key"}));
    EXPECT_EQ(alternative<compliance::Checklist>(compliance({"checklist"})).framework,
              std::nullopt);
    EXPECT_EQ(alternative<compliance::Checklist>(compliance({"checklist", "--framework", "iso"}))
                  .framework,
              "iso");
    auto tick = alternative<compliance::Tick>(compliance({"tick", "i", "--note", "https://x"}));
    EXPECT_EQ(tick.item, "i");
    EXPECT_EQ(tick.note, "https://x");
    auto untick = alternative<compliance::Untick>(compliance({"untick", "i"}));
    EXPECT_EQ(untick.item, "i");
    EXPECT_EQ(untick.note, std::nullopt);

    EXPECT_EQ(alternative<compliance::Terms>(compliance({"terms"})).command, std::nullopt);
    auto terms = alternative<compliance::Terms>(compliance({"terms", "accept", "v3"})).command;
    ASSERT_TRUE(terms);
    EXPECT_EQ(alternative<compliance::terms::Accept>(*terms).version, "v3");

    auto document = alternative<compliance::Document>(compliance({"document", "operator-terms"}));
    EXPECT_EQ(document.name, "operator-terms");
    EXPECT_EQ(document.out, std::nullopt);
    EXPECT_EQ(document.format, std::nullopt);
    document = alternative<compliance::Document>(
        compliance({"document", "anything", "--out", "o.pdf", "--format", "docx"}));
    EXPECT_EQ(document.out, "o.pdf");
    EXPECT_EQ(document.format, "docx");

    auto evidence = alternative<compliance::Evidence>(compliance({"evidence"}));
    EXPECT_EQ(evidence.from, std::nullopt);
    EXPECT_EQ(evidence.until, std::nullopt);
    EXPECT_EQ(evidence.out, std::nullopt);
    evidence = alternative<compliance::Evidence>(compliance(
        {"evidence", "--from", "2026-12-31", "--until", "2026-01-01", "--out", "e.zip"}));
    EXPECT_EQ(evidence.from, "2026-12-31");
    EXPECT_EQ(evidence.until, "2026-01-01");
    EXPECT_EQ(evidence.out, "e.zip");

    EXPECT_EQ(alternative<compliance::Scans>(compliance({"scans"})).command, std::nullopt);
    auto run = alternative<compliance::Scans>(compliance({"scans", "run"})).command;
    ASSERT_TRUE(run);
    alternative<compliance::scans::Run>(*run);
    alternative<compliance::Notices>(compliance({"notices"}));
    EXPECT_EQ(alternative<compliance::Calendar>(compliance({"calendar"})).command, std::nullopt);
    auto subscribe =
        alternative<compliance::Calendar>(compliance({"calendar", "subscribe"})).command;
    ASSERT_TRUE(subscribe);
    alternative<compliance::calendar::Subscribe>(*subscribe);
    auto revoke = alternative<compliance::Calendar>(compliance({"calendar", "revoke"})).command;
    ASSERT_TRUE(revoke);
    alternative<compliance::calendar::Revoke>(*revoke);
    EXPECT_EQ(alternative<compliance::Reminders>(compliance({"reminders", "on"})).choice, "on");
    EXPECT_EQ(alternative<compliance::Reminders>(compliance({"reminders", "off"})).choice, "off");
}

TEST(ComplianceCommand, RefusesWhatTheParserChecks) {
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
    EXPECT_EQ(cases::dispatch_facts({"compliance", "signing-key"}), std::make_pair(false, false));
    EXPECT_EQ(cases::dispatch_facts({"compliance", "notices"}), std::make_pair(true, true));
}

}  // namespace
}  // namespace harbrix::cli
