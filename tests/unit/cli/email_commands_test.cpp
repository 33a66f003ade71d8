// The command lines of `harbrix email`: the tree's order, every family's records, and what the
// parser refuses before any handler runs.

#include <gtest/gtest.h>

#include <sstream>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace email_commands_test {

using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::parse_line;
using cases::record_of;
using cases::kMissing;

// Runs `email` command lines through the parser and checks the typed record each one yields, or
// the error that refuses it. This helper puts `email` in front of the given words, so a case lists
// only what follows it. From there parse_line gives an outcome with a kind, a text and, on
// success, a line, while record_of goes straight to the record named as its template argument.
// Tables of refusals pair a command line with its expected error. No handler is called, so a value
// that passes here has only been parsed.
std::vector<std::string> with_email(std::vector<std::string> rest) {
    rest.insert(rest.begin(), "email");
    return rest;
}

// The subcommand names of a help page's command list, in the order shown.
std::vector<std::string> listed_commands(const std::string& help) {
    std::vector<std::string> names;
    // A page without this heading gives an empty list, which then fails the caller's comparison
    // instead of stopping the helper.
    auto start = help.find("Commands:\n");
    if (start == std::string::npos) return names;
    // The 10 is the length of the heading with its newline, nine characters and one, so reading
    // starts at the first command's line.
    std::istringstream lines(help.substr(start + 10));
    std::string line;
    // The section ends at the first line not indented by two spaces, such as the blank line after
    // the list. A deeper-indented line still passes this test, so its first word would be taken
    // for a name: the helper needs one line per command.
    while (std::getline(lines, line) && line.starts_with("  ")) {
        std::istringstream words(line);
        std::string name;
        // Extraction skips the indentation and stops at the next space, so only the first word of
        // the line is kept.
        words >> name;
        // A listed `help` entry is left out, so expected lists name just the tree's own
        // subcommands.
        if (name != "help") names.push_back(name);
    }
    return names;
}

TEST(EmailCommand, HelpListsTheSubcommandsInTheTreesOrder) {
    auto help = parse_line({"email", "--help"});
    // An assertion that ends the test, because the text of any other outcome would not be the page
    // compared below.
    ASSERT_EQ(help.kind, ParseOutcome::Kind::Help);
    // Vectors compare element by element, so moving a subcommand in the tree fails this as surely
    // as adding or dropping one.
    EXPECT_EQ(listed_commands(help.text),
              (std::vector<std::string>{
                  "submit", "show", "names", "service", "import-schema", "enroll", "provision",
                  "sending-dns", "sending-activity", "sending-packages", "sending-credential",
                  "sending-domain", "dmarc", "dmarc-set", "blocklist-set", "blocklist", "send-as",
                  "catch-all", "domain", "sync", "offer", "hold", "sending-ip", "pool",
                  "suppressions", "mailbox", "app-token", "mailboxes", "aliases", "agree",
                  "alias"}));
    auto service = parse_line({"email", "service", "--help"});
    EXPECT_EQ(listed_commands(service.text),
              (std::vector<std::string>{"cancellation", "cancel", "cancel-withdraw", "suspend",
                                        "resume"}));

    // Groups at one, two and three levels are tried without a verb. The outcome must be a failure
    // that still shows the group's help.
    for (const auto& group : std::vector<std::vector<std::string>>{
             {"email"}, {"email", "service"}, {"email", "sync"}, {"email", "sync", "account"},
             {"email", "sync", "csv"}, {"email", "alias"}, {"email", "pool"}}) {
        // The usage line is built from the same words as the command line: {"email"} gives
        // "harbrix email [OPTIONS] <COMMAND>".
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }

    // Only `email mailbox` shows a long about on its own page.
    auto mailbox = parse_line({"email", "mailbox", "--help"});
    // Only the start of the page is fixed, through the first words of the long text; the rest may
    // change without touching this test.
    EXPECT_TRUE(mailbox.text.starts_with(
        "One mailbox: its record, its client preferences, and the four acts that change it.\n\n"
        "One leaf command serves them all"))
        << mailbox.text;
}

TEST(EmailCommand, TheServiceFamilyIntoItsRecords) {
    auto submit = record_of<email::EmailSubmitArgs>(
        with_email({"submit", "--file", "m.json", "--idempotency-key", " k "}));
    EXPECT_EQ(submit.file, "m.json");
    EXPECT_EQ(submit.idempotency_key, " k ");  // kept as typed; trimming is the handler's
    // The records returned by these calls are dropped, so the lines check only what record_of
    // itself requires.
    record_of<email::Show>(with_email({"show"}));
    record_of<email::Names>(with_email({"names"}));
    record_of<email::Enroll>(with_email({"enroll"}));
    record_of<email::Provision>(with_email({"provision"}));
    record_of<email::Offer>(with_email({"offer"}));
    // The leading space survives, as it does in the idempotency key above: the term reaches the
    // record untrimmed.
    EXPECT_EQ(record_of<email::Agree>(with_email({"agree", "--term", " t-1"})).term, " t-1");
    EXPECT_EQ(record_of<email::service::Cancel>(
                  with_email({"service", "cancel", "--ends-at", "2026-07-01"}))
                  .ends_at,
              "2026-07-01");
    record_of<email::service::CancelWithdraw>(with_email({"service", "cancel-withdraw"}));

    // The subcommand's own --version asks for a schema version; it never prints the program's.
    auto schema = parse_line(with_email({"import-schema", "--version", "2"}));
    // The line is present only when parsing succeeded, so this must come before the lines that
    // read through it. On failure the parser's text is printed.
    ASSERT_TRUE(schema.line) << schema.text;
    EXPECT_EQ(schema.line->args.get_if<email::ImportSchema>()->version, "2");

    // Each of the first four lines leaves out a required option: --idempotency-key, --version,
    // --term and --ends-at in turn. `show` takes no positional, so the first extra word is named
    // in the error.
    expect_refusals({
        {with_email({"submit", "--file", "m.json"}), kMissing},
        {with_email({"import-schema"}), kMissing},
        {with_email({"agree"}), kMissing},
        {with_email({"service", "cancel"}), kMissing},
        {with_email({"show", "extra"}), "error: unexpected argument 'extra' found"},
    });
}

TEST(EmailCommand, OnlySubmitNeedsNoAccountAndOnlyTheSchemaAndPoolReadNoCompany) {
    // The two flags are filled by position, company first and account second. Swapping them in a
    // row still compiles, so keep to this order when adding cases.
    struct Case {
        std::vector<std::string> argv;
        bool reads_company;
        bool needs_account;
    };
    // The vector is a temporary, but the range-based for keeps it alive for the whole loop, so the
    // reference to each case stays valid.
    for (const Case& c : std::vector<Case>{
             {{"submit", "--file", "f", "--idempotency-key", "k"}, true, false},
             {{"import-schema", "--version", "1"}, false, true},
             {{"pool", "list"}, false, true},
             {{"pool", "retire", "p"}, false, true},
             {{"show"}, true, true},
             {{"service", "suspend"}, true, true},
         }) {
        // The pair is built in the same order as the struct's flags: `submit` expects true and
        // false, for a command that reads the company but needs no account.
        EXPECT_EQ(cases::dispatch_facts(with_email(c.argv)),
                  std::make_pair(c.reads_company, c.needs_account))
            << cases::joined(c.argv);
    }
}

TEST(EmailCommand, MailboxAndDomainTakeAShortListOfValues) {
    struct Case {
        std::vector<std::string> argv;
        // An empty list and no list mean different things: the first is accepted with no values,
        // the second must be refused.
        std::optional<std::vector<std::string>> values;  // nothing: refused
    };
    // The rows try zero to four values. None, two and three are accepted; one and four are
    // refused.
    for (const Case& c : std::vector<Case>{
             {{"mailbox"}, std::vector<std::string>{}},
             {{"mailbox", "d"}, std::nullopt},
             {{"mailbox", "d", "m"}, std::vector<std::string>{"d", "m"}},
             {{"mailbox", "remove", "d", "m"}, std::vector<std::string>{"remove", "d", "m"}},
             {{"mailbox", "forward", "d", "m", "x"}, std::nullopt},
         }) {
        auto outcome = parse_line(with_email(c.argv));
        if (!c.values) {
            EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << cases::joined(c.argv);
            // A refused outcome has no line to read, so the case ends here.
            continue;
        }
        ASSERT_TRUE(outcome.line) << cases::joined(c.argv) << "\n" << outcome.text;
        // The verb is an ordinary value in this list: `mailbox remove d m` gives remove, d and m,
        // not a record of its own.
        EXPECT_EQ(outcome.line->args.get_if<email::Mailbox>()->args, *c.values);
    }
    // Here none, one and two values are accepted and three are refused. An option is not counted
    // among them: `domain add --hostname mail.example` leaves just `add` in the list.
    for (const Case& c : std::vector<Case>{
             {{"domain"}, std::vector<std::string>{}},
             {{"domain", "add", "--hostname", "mail.example"}, std::vector<std::string>{"add"}},
             {{"domain", "recheck", "d"}, std::vector<std::string>{"recheck", "d"}},
             {{"domain", "release", "d", "x"}, std::nullopt},
         }) {
        auto outcome = parse_line(with_email(c.argv));
        if (!c.values) {
            EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << cases::joined(c.argv);
            continue;
        }
        ASSERT_TRUE(outcome.line) << cases::joined(c.argv) << "\n" << outcome.text;
        EXPECT_EQ(outcome.line->args.get_if<email::DomainArgs>()->args, *c.values);
    }

    auto flags = record_of<email::Mailbox>(with_email(
        {"mailbox", "preferences-set", "d", "m", "--vacation", "true", "--vacation-start",
         "2026-02-28", "--spam-threshold", "-3", "--spam-mark-read", "off", "--quota", "gb-10",
         "--status", "suspended", "--local", "info", "--destinations", ""}));
    // The switch takes more than one spelling: `true` gives On here, and `on` does the same for
    // dmarc-set below.
    EXPECT_EQ(flags.flags.vacation, OnOffSwitch::On);
    // The date is already split into year, month and day by the parser, unlike the --ends-at of
    // `service cancel`, which is compared as text.
    EXPECT_EQ(flags.flags.vacation_start, (IsoDateArgument{2026, 2, 28}));
    // An option that was not given stays empty, which keeps it apart from one given with an empty
    // value, such as --destinations here.
    EXPECT_EQ(flags.flags.vacation_end, std::nullopt);
    // The value starts with a dash, and the parser must still read it as this option's number and
    // not as another option.
    EXPECT_EQ(flags.flags.spam_threshold, -3);
    EXPECT_EQ(flags.flags.spam_mark_read, OnOffSwitch::Off);
    EXPECT_EQ(flags.flags.quota, "gb-10");
    EXPECT_EQ(flags.flags.status, "suspended");
    EXPECT_EQ(flags.flags.local, "info");
    EXPECT_EQ(flags.destinations, "");  // given and empty: stops forwarding

    // Both positionals are valid in each row, so the option's value alone causes the refusal. The
    // sets are closed and exact: gb-10 passes above but gb-15 does not, a trailing comma spoils
    // `enabled`, and `yes` is no spelling of on. A date needs a real month, so month 13 fails.
    expect_refusals({
        {with_email({"mailbox", "d", "m", "--quota", "gb-15"}),
         "error: invalid value 'gb-15' for '--quota <SIZE>'"},
        {with_email({"mailbox", "d", "m", "--status", "enabled,"}),
         "error: invalid value 'enabled,' for '--status <enabled|suspended>'"},
        {with_email({"mailbox", "d", "m", "--vacation", "yes"}),
         "error: invalid value 'yes' for '--vacation <on|off>': expected on or off, not yes"},
        {with_email({"mailbox", "d", "m", "--vacation-start", "2025-13-01"}),
         "error: invalid value '2025-13-01' for '--vacation-start <ISO>': expected an ISO date, "
         "not 2025-13-01"},
    });
}

TEST(EmailCommand, SendingAndMonitoringShapes) {
    // --file unless --sender, never both.
    EXPECT_EQ(record_of<email::SendingDns>(with_email({"sending-dns", "--file", "dns.json"})).file,
              std::filesystem::path("dns.json"));
    EXPECT_EQ(record_of<email::SendingDns>(with_email({"sending-dns", "--sender", "s.example"}))
                  .sender,
              "s.example");
    // Giving neither source is a missing argument, while giving both is a conflict that names the
    // two options.
    expect_refusals({
        {with_email({"sending-dns"}), kMissing},
        {with_email({"sending-dns", "--file", "f", "--sender", "s"}),
         "error: the argument '--file <FILE>' cannot be used with '--sender <SENDER>'"},
    });

    // sending-activity runs alone, with a message, or as its day listing.
    EXPECT_EQ(cases::leaf_of(with_email({"sending-activity"})), "email sending-activity");
    EXPECT_EQ(record_of<email::SendingActivity>(with_email({"sending-activity"})).message,
              std::nullopt);
    EXPECT_EQ(record_of<email::SendingActivity>(with_email({"sending-activity", "m-1"})).message,
              "m-1");
    auto day = record_of<email::sending_activity::List>(
        with_email({"sending-activity", "list", "--date", " ", "--cursor", "c"}));
    // A blank date gets through the parser unchanged, so a check of its form has to happen later.
    EXPECT_EQ(day.date, " ");
    EXPECT_EQ(day.cursor, "c");
    // The listing's record also has a place for the message typed before `list`. It is empty here
    // and holds m-1 in the next check.
    EXPECT_EQ(day.message, std::nullopt);
    // Both forms at once parse, so that the command refuses them with its own usage.
    EXPECT_EQ(record_of<email::sending_activity::List>(with_email({"sending-activity", "m-1", "list"}))
                  .message,
              "m-1");

    EXPECT_EQ(record_of<email::DmarcSet>(with_email({"dmarc-set", "d", "--enabled", "on"})).enabled,
              OnOffSwitch::On);
    EXPECT_EQ(
        record_of<email::BlocklistSet>(with_email({"blocklist-set", "d", "--enabled", "false"}))
            .enabled,
        OnOffSwitch::Off);
    // `bulk` is accepted as a stream, while `transactional` is refused in the table below, so the
    // parser checks this value against what it allows.
    EXPECT_EQ(record_of<email::sending_domain::Add>(
                  with_email({"sending-domain", "add", "d", "--stream", "bulk"}))
                  .stream,
              "bulk");
    // The on/off statements of release-completion are the handler's to read.
    auto completion = record_of<email::pool::ReleaseCompletion>(with_email(
        {"pool", "release-completion", "a", "--queue-drained", " on", "--bindings-removed", "x"}));
    // The space before `on` is kept because this field holds text. The --enabled options above
    // become an OnOffSwitch during parsing instead.
    EXPECT_EQ(completion.queue_drained, " on");
    EXPECT_EQ(completion.bindings_removed, "x");
    EXPECT_EQ(record_of<email::send_as::Revoke>(with_email({"send-as", "revoke", "g"})).grant, "g");

    // release-completion needs both of its statements, so giving only --queue-drained is a missing
    // argument. `send-as revoke` takes a single grant: d fills it, and m is the first word left
    // over, so m is the one named and not g.
    expect_refusals({
        {with_email({"dmarc-set", "d", "--enabled", "maybe"}),
         "error: invalid value 'maybe' for '--enabled <on|off>': expected on or off, not maybe"},
        {with_email({"sending-domain", "add", "d", "--stream", "transactional"}),
         "error: invalid value 'transactional' for '--stream <STREAM>'"},
        {with_email({"pool", "release-completion", "a", "--queue-drained", "on"}), kMissing},
        {with_email({"pool", "ownership"}), kMissing},
        {with_email({"send-as", "revoke", "d", "m", "g"}),
         "error: unexpected argument 'm' found"},
    });
}

TEST(EmailCommand, SyncTakesItsValuesAsTyped) {
    auto server = record_of<email::sync::Server>(with_email(
        {"sync", "server", "d", "--host", "imap.old", "--port", "99999", "--encryption", "ssl"}));
    // The parser accepts a number above 65535, the highest TCP port, so anything that uses this
    // field must not assume a valid port. A value with a letter, such as 25x, is refused below.
    EXPECT_EQ(server.port, 99999);
    EXPECT_EQ(server.encryption, "ssl");
    auto add = record_of<email::sync::account::Add>(
        with_email({"sync", "account", "add", "d", "--username", "u", "--mailbox", "m",
                    "--password-stdin", "--recurrence", "weekly"}));
    EXPECT_TRUE(add.password_stdin);
    // Reading the password from standard input leaves the file empty; the two sources are separate
    // fields of the record.
    EXPECT_EQ(add.password_file, std::nullopt);
    EXPECT_EQ(add.recurrence, "weekly");
    auto change =
        record_of<email::sync::account::Change>(with_email({"sync", "account", "change", "d", "a"}));
    EXPECT_EQ(change.account_uuid, "a");
    // `account change` parses with just its two positionals. An omitted username is empty rather
    // than blank text, so a handler can tell that it was not given.
    EXPECT_EQ(change.username, std::nullopt);
    EXPECT_EQ(record_of<email::sync::account::Test>(with_email({"sync", "account", "test", "d", "a"}))
                  .account_uuid,
              "a");
    EXPECT_EQ(record_of<email::sync::csv::Commit>(
                  with_email({"sync", "csv", "commit", "d", "--file", "a.csv"}))
                  .file,
              std::filesystem::path("a.csv"));
    // `--password` is refused as unknown even though --password-stdin begins with it: option names
    // are not completed from a prefix.
    expect_refusals({
        {with_email({"sync", "server", "d", "--host", "h", "--port", "25x", "--encryption", "tls"}),
         "error: invalid value '25x' for '--port <N>': invalid digit found in string"},
        {with_email({"sync", "account", "add", "d", "--username", "u", "--mailbox", "m",
                     "--password", "p"}),
         "error: unexpected argument '--password' found"},
    });
}

}  // namespace email_commands_test
}  // namespace
}  // namespace harbrix::cli
