// The command line of `platform`: its subcommands and help texts in their order, argv to typed
// record for every group, the parser's refusals, and which subcommands read --company.

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace platform_commands_test {
namespace {

using cases::Listing;
using cases::listed_commands;
using cases::concat;
using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::Outcome;
using cases::parse_line;
using cases::record_of;
namespace pc = platform_command;


// The expected top-level listing, compared as a whole with what listed_commands reads from the
// real help text. Position counts as well as wording, so adding, moving or rewording a platform
// subcommand needs the same edit here. Where a text spans two literals, the compiler joins them
// into one string, so the space at the end of the first literal is part of the expected wording.
const Listing kPlatform = {
    {"company-add", "Create a client company for an existing verified founding administrator"},
    {"company-member-add", "Attach an existing account to the named company"},
    {"alert-settings-set", "Replace platform alert routing settings"},
    {"yahoo-feedback-set", "Configure Yahoo feedback reporting"},
    {"user-close", "Close a user's account against its reviewed closure inventory"},
    {"database-pools", "The cluster's system-managed database pools"},
    {"security-compromise-raise", "Raise a security-compromise notice for the named company"},
    {"security-compromise-resolve", "Resolve a security-compromise notice by UUID"},
    {"runtime-versions", "Runtime version state, notices and retirement"},
    {"company-pool", "Read the company's resource pool"},
    {"company-pool-activate", "Start billing the company's agreed pool"},
    {"company-nvme-blocks", "Read the company's purchased NVMe holding"},
    {"company-nvme-blocks-set", "Set the total purchased whole blocks (never a decrease)"},
    {"discount-preview", "Preview a code without recording a sale"},
    {"storage-accounting", "One month's accounting across companies"},
    {"email", "Platform-wide email monitoring"},
    {"domain", "A hostname's ownership claim"},
    {"domain-lookup", "A hostname's ownership claim, looked up by the hostname"},
    {"purchases", "The purchase record across every company"},
    {"company-closure", "What closing one company would do"},
    {"company-close", "Request that closure against the review it was read from"},
    {"company-close-accept", "Accept a recorded closure, which is the step that acts on it"},
    {"user-closure", "One user's closure review"},
    {"company-activity", "One company's activity"},
    {"company-activity-show", "One recorded activity entry, including what it changed"},
    {"seed", "The platform's prepared content and generated-hostname vocabulary"},
    {"github-app", "The platform's GitHub App registration state"},
    {"yahoo-feedback", "The platform's Yahoo complaint-feedback settings"},
    {"schema", "A published document a client authors against"},
    {"alerts", "The alert recipients and delivery state"},
    {"alert-add", "Add one address to the platform alert recipients"},
    {"alert", "One alert recipient's state, or withdrawal of the address"},
    {"alert-test", "Send one test alert to every enabled recipient"},
    {"sent-email", "Every email the platform sent, newest first, narrowed by whatever is named"},
    {"sent-email-show", "One archived email, with the wording it was sent with"},
    {"consumer-declarations", "What the platform composes for each consumer it serves"},
    {"postgres-extensions",
     "Who has each managed PostgreSQL extension installed or selected, by company and "
     "environment. Installed is what removal decides on: deselecting never drops an extension"},
    {"users", "Every user on the platform"},
    {"user-roles", "Replace a user's complete platform role set"},
    {"deletion",
     "Staff repair of a cancelled environment's deletion: inventory, teardown, accept-unverified"},
    {"move",
     "Staff repair moves: a Node instance, an environment's storage, a volume, a tenant's "
     "database pool"},
    {"operations", "Operation statistics by kind, and one operation's timeline"},
    {"companies", "Every company on the platform"},
};

// One group subcommand and the listing its own help page must show. The name serves twice in the
// help test: as the argv word that reaches the page and as part of the expected usage line.
struct GroupListing {
    std::string group;
    Listing commands;
};

// The second level of the command tree. Each group named here also has a row in kPlatform, which
// carries the group's one-line text, while the rows here carry its subcommands. The order of
// subcommands inside a group is checked; the order of the groups is not, because the test parses
// each group's page by itself.
const std::vector<GroupListing> kGroups = {
    {"database-pools",
     {{"show", "Read the management setting and current pools"},
      {"set", "Set the system pool management policy using a typed request file"}}},
    {"runtime-versions",
     {{"preview", "Read the applications a retirement would move"},
      {"state", "Change the version line's admission state"},
      {"announce", "Announce the notice that precedes retirement"},
      {"retire", "Record the retirement decision"},
      {"evacuate", "Move a bounded batch of affected applications"}}},
    {"email",
     {{"blocklist", "Blocklist monitoring across the platform"},
      {"blocklist-ack",
       "Acknowledge one incident, optionally muting it for a bounded number of hours"},
      {"dmarc", "The platform's DMARC reporting settings"},
      {"dmarc-set", "Turn collection on or off, and name the mailbox that receives the reports"},
      {"dmarc-replay", "Replay one stored aggregate report through the collector"},
      {"signals", "The platform's native mail signals for one window"},
      {"postmaster", "The platform's Google Postmaster standing"}}},
    {"domain",
     {{"show", "One claim, by its uuid"},
      {"attest", "Record that a name's ownership is confirmed, with a required reason"},
      {"revoke", "Withdraw that confirmation, with a required reason"},
      {"transfer", "Make another client the active holder of the name, with a required reason"},
      {"purge-attest", "Attest that a zone's records were physically purged at the provider"},
      {"purge-revoke", "Withdraw that attestation, with a required reason"}}},
    {"seed",
     {{"list", "Every seed definition, its selected version and its placements"},
      {"words", "The generated-hostname vocabulary and how many names it can produce"},
      {"word-add", "Add one word to the generated-hostname vocabulary, in one position"},
      {"word", "Turn one generated-hostname word on or off without removing it"},
      {"add", "Create a seed definition for one workload"},
      {"set", "Change how one definition's versions are prepared"},
      {"consumption", "Turn one definition on or off for new environments without removing it"},
      {"promote", "Make one recorded version the definition's selected version"},
      {"version-add", "Record a built version's source, recipe and runtime digests"},
      {"placement-add", "Ask for one version to be prepared on one cluster"},
      {"placement-build", "Build one placement's prepared image now, on its cluster"},
      {"placement-retire", "Withdraw one placement's prepared image from its cluster"},
      {"placement-diagnostics",
       "What the platform observed for one placement: generations, image, claims and "
       "refusals"}}},
    {"user-roles", {{"set", "Replace the complete role set through a typed request file"}}},
    {"deletion",
     {{"inventory",
       "Exactly what deleting the environment removes, and the digest an approval names"},
      {"approve",
       "Approve the deletion against the reviewed inventory digest; --confirm queues its "
       "teardown"},
      {"teardown", "Where the approved deletion stands; --confirm queues its teardown"},
      {"accept-unverified",
       "Finish a deletion whose storage erasure can no longer be proved, once nothing of it "
       "remains"}}},
    {"move",
     {{"node", "Relocate a stopped Node instance to another environment of its company"},
      {"storage", "Move an environment's files, then its database, onto one storage class"},
      {"volume", "Migrate an environment's application files or one storage binding"},
      {"pool-tenant", "Move one stopped tenant's database to another database pool"},
      {"volume-return",
       "Return a volume migration to its retained source (the console's --rollback)"},
      {"volume-retire", "Retire a completed volume migration's rollback material"},
      {"storage-retire", "Retire the retained sources of a completed storage move"}}},
    {"operations",
     {{"list", "What one operation kind has cost over its evidence window"},
      {"show", "One operation's timeline"}}},
};

// Walks both levels of the tree: the platform page against kPlatform first, then one page per
// kGroups entry. At each level it also parses the line that stops at the group word, with no
// subcommand and no --help, and expects the group's usage line from that.
TEST(PlatformCommand, HelpListsEverySubcommandWithItsTextInOrder) {
    auto help = parse_line({"platform", "--help"});
    // An ASSERT rather than an EXPECT, because the checks below read the text as a help page and
    // would only add noise if the parse had ended some other way.
    ASSERT_EQ(help.kind, ParseOutcome::Kind::Help);
    // Only the start of the page is pinned: title, blank line and the beginning of the usage line.
    // The listing is compared separately below, and the whole text is printed when the prefix
    // differs.
    EXPECT_TRUE(help.text.starts_with("Platform administration\n\nUsage: harbrix platform "))
        << help.text;
    EXPECT_EQ(listed_commands(help.text), kPlatform);
    // The bare group is not a Help outcome like the one above. The second argument is the usage
    // wording expected for it, with a subcommand shown as mandatory after the options.
    expect_help_as_failure({"platform"}, "harbrix platform [OPTIONS] <COMMAND>");

    // A group added to the command line is covered here only once it gets an entry in kGroups; its
    // row in kPlatform alone checks its name and text but not its page.
    for (const auto& [group, commands] : kGroups) {
        auto page = parse_line({"platform", group, "--help"});
        // The group name is streamed into the failure message because every pass runs the same
        // check, and the message would otherwise not say which page differs.
        EXPECT_EQ(listed_commands(page.text), commands) << group;
        // The usage line is put together from the group name, so for "seed" the expected text is
        // "harbrix platform seed [OPTIONS] <COMMAND>".
        expect_help_as_failure({"platform", group},
                               "harbrix platform " + group + " [OPTIONS] <COMMAND>");
    }
}

// Pins the full layout of one leaf page, taking a leaf that has a positional, a required option,
// optional values and a plain flag. The required --storage-class is spelled out in the usage line,
// whereas the optional ones are covered there by [OPTIONS].
TEST(PlatformCommand, HelpOfALeafShowsItsArgumentsInTheirOrder) {
    auto help = parse_line({"platform", "move", "storage", "--help"});
    // Everything from the -h entry on is cut off, so the options that follow the leaf's own are
    // not pinned here. The cut falls just before that entry's indent, which is why the expected
    // text ends with a blank line. If the entry were absent, find would give npos and substr would
    // keep the whole page.
    EXPECT_EQ(help.text.substr(0, help.text.find("  -h, --help")),
              "Move an environment's files, then its database, onto one storage class\n"
              "\n"
              "Usage: harbrix platform move storage [OPTIONS] --storage-class <UUID> "
              "<ENVIRONMENT>\n"
              "\n"
              "Arguments:\n"
              "  <ENVIRONMENT>\n"
              "          The environment UUID\n"
              "\n"
              "Options:\n"
              "      --storage-class <UUID>\n"
              "          The registered storage class UUID on the environment's cluster\n"
              "\n"
              "      --source-used-bytes <BYTES>\n"
              "          Measured bytes in the source application tree or binding\n"
              "\n"
              "      --source-free-bytes <BYTES>\n"
              "          Measured free bytes on the source claim\n"
              "\n"
              "      --staging-free-bytes <BYTES>\n"
              "          Measured free staging bytes on the copy node\n"
              "\n"
              "      --staging-node-pressure\n"
              "          The copy node reports DiskPressure\n"
              "\n"
              "      --files-digest <SHA256>\n"
              "          The reviewed digest of the files part\n"
              "\n"
              "      --database-digest <SHA256>\n"
              "          The reviewed digest of the database part\n"
              "\n"
              "      --hold-deadline-minutes <N>\n"
              "          How long the move may hold writers before it returns to its source\n"
              "\n");
}

// Each check parses one complete line and names the record type it must become, then reads the
// fields back. The values are mostly single letters, which shows that the parser hands such texts
// on as given without judging them.
TEST(PlatformCommand, AdministrationAndCommercialRecords) {
    EXPECT_EQ(record_of<pc::CompanyAdd>({"platform", "company-add", "--file", "c.json"}).file,
              "c.json");
    EXPECT_EQ(
        record_of<pc::CompanyMemberAdd>({"platform", "company-member-add", "--file", "m"}).file,
        "m");
    EXPECT_EQ(
        record_of<pc::AlertSettingsSet>({"platform", "alert-settings-set", "--file", "a"}).file,
        "a");
    EXPECT_EQ(
        record_of<pc::YahooFeedbackSet>({"platform", "yahoo-feedback-set", "--file", "y"}).file,
        "y");
    // The parser never opens the request file.
    auto close =
        record_of<pc::UserClose>({"platform", "user-close", "u-1", "--file", "/no/such/file.json"});
    // The positional user and the --file value land in separate fields, so this also shows that
    // neither is taken for the other.
    EXPECT_EQ(close.user, "u-1");
    EXPECT_EQ(close.file, "/no/such/file.json");
    EXPECT_EQ(
        record_of<pc::database_pools::Show>({"platform", "database-pools", "show", "c"}).cluster,
        "c");
    auto pools = record_of<pc::database_pools::Set>(
        {"platform", "database-pools", "set", "c", "--file", "p"});
    EXPECT_EQ(pools.cluster, "c");
    EXPECT_EQ(pools.file, "p");
    EXPECT_EQ(record_of<pc::SecurityCompromiseRaise>(
                  {"platform", "security-compromise-raise", "--file", "s"})
                  .file,
              "s");
    EXPECT_EQ(
        record_of<pc::SecurityCompromiseResolve>({"platform", "security-compromise-resolve", "n-1"})
            .notice,
        "n-1");

    // Preview is parsed by itself because its line carries no --file, unlike the four verbs that
    // share the lambda below.
    auto preview = record_of<pc::runtime_versions::Preview>(
        {"platform", "runtime-versions", "preview", "--type", "php", "--line", "8.1"});
    EXPECT_EQ(preview.type, "php");
    EXPECT_EQ(preview.line, "8.1");
    // Builds the same line for any of the four verbs, so only the verb decides which record comes
    // out. The vector type is written out because a lambda cannot deduce its return type from a
    // bare braced list.
    auto line = [](const char* verb) {
        return std::vector<std::string>{"platform", "runtime-versions", verb, "--type",
                                        "node",     "--line",           "18", "--file",
                                        "r.json"};
    };
    // The four verbs take turns at proving the shared fields: the file here, the line and the type
    // in the next two, and the file again for evacuate. "18" is compared as text, just as "8.1" is
    // for preview, so a version line is not read as a number.
    EXPECT_EQ(record_of<pc::runtime_versions::State>(line("state")).file, "r.json");
    EXPECT_EQ(record_of<pc::runtime_versions::Announce>(line("announce")).line, "18");
    EXPECT_EQ(record_of<pc::runtime_versions::Retire>(line("retire")).type, "node");
    EXPECT_EQ(record_of<pc::runtime_versions::Evacuate>(line("evacuate")).file, "r.json");

    // leaf_of gives the path of the subcommand the line resolves to, as words separated by spaces.
    EXPECT_EQ(leaf_of({"platform", "company-pool"}), "platform company-pool");
    // These three records have no field compared here, so the results are dropped. The calls
    // themselves are the check that the lines parse into these types.
    record_of<pc::CompanyPool>({"platform", "company-pool"});
    record_of<pc::CompanyPoolActivate>({"platform", "company-pool-activate"});
    record_of<pc::CompanyNvmeBlocks>({"platform", "company-nvme-blocks"});

    // Without --usable-from the field stays empty instead of being filled with a default instant,
    // so code that runs the command can tell "not given" from a date.
    auto blocks = record_of<pc::CompanyNvmeBlocksSet>(
        {"platform", "company-nvme-blocks-set", "--blocks", "3"});
    EXPECT_EQ(blocks.blocks, 3);
    EXPECT_EQ(blocks.usable_from, std::nullopt);
    // Pairs an input text with the hour it must have once its offset is taken out. The date is the
    // same for every row and is therefore written into the check itself.
    struct Instant {
        const char* text;
        int hour;
    };
    // Read into the same instant at offset zero.
    for (const Instant& instant :
         {Instant{"2026-07-01T10:00:00Z", 10}, Instant{"2026-07-01T12:00:00+02:00", 10},
          Instant{"2026-07-01T09:30:00.5-00:30", 10}}) {
        // The offset is subtracted from the local time. 12:00 at +02:00 becomes 10:00, and
        // 09:30:00.5 at -00:30 becomes 10:00:00.5, so both give hour 10 like the plain 10:00Z.
        auto set =
            record_of<pc::CompanyNvmeBlocksSet>({"platform", "company-nvme-blocks-set", "--blocks",
                                                 "1", "--usable-from", instant.text});
        // This must stop the test when the instant is absent, since the lines below reach through
        // the optional, and doing that on an empty one is undefined behaviour.
        ASSERT_TRUE(set.usable_from) << instant.text;
        // None of the three offsets crosses midnight, so the date stays 1 July 2026 throughout.
        EXPECT_EQ(set.usable_from->date,
                  std::chrono::year_month_day(std::chrono::year(2026), std::chrono::July,
                                              std::chrono::day(1)));
        // The cast to hours truncates, so 10:00:00.5 counts as 10. The half second is thereby
        // shown to be accepted, but neither its value nor the minutes are compared.
        EXPECT_EQ(
            std::chrono::duration_cast<std::chrono::hours>(set.usable_from->time_of_day).count(),
            instant.hour)
            << instant.text;
    }
    // The largest signed 64-bit value, 2^63 - 1, is still accepted. The refusal test below feeds
    // the next higher number, and the two together fix the upper edge.
    EXPECT_EQ(record_of<pc::CompanyNvmeBlocksSet>(
                  {"platform", "company-nvme-blocks-set", "--blocks", "9223372036854775807"})
                  .blocks,
              9223372036854775807);

    // The code is what the line must have; the package is optional and stays empty when left out.
    auto discount = record_of<pc::DiscountPreview>({"platform", "discount-preview", "--code", "X"});
    EXPECT_EQ(discount.code, "X");
    EXPECT_EQ(discount.package, std::nullopt);
    EXPECT_EQ(record_of<pc::DiscountPreview>(
                  {"platform", "discount-preview", "--code", "X", "--package", "pro"})
                  .package,
              "pro");
    // With no --period the record says so with an empty optional; no month is filled in during
    // parsing. A given month is kept as the text "2026-06".
    EXPECT_EQ(record_of<pc::StorageAccounting>({"platform", "storage-accounting"}).period,
              std::nullopt);
    EXPECT_EQ(
        record_of<pc::StorageAccounting>({"platform", "storage-accounting", "--period", "2026-06"})
            .period,
        "2026-06");
}

// Covers lines that must not become records. expect_missing takes the line and the arguments the
// parser must name as absent, written as the usage text writes them: an option with its
// placeholder, or a bare placeholder for a positional.
TEST(PlatformCommand, AdministrationAndCommercialRefusals) {
    expect_missing({"platform", "company-add"}, {"--file <FILE>"});
    expect_missing({"platform", "user-close", "u"}, {"--file <FILE>"});
    // The option comes first here and the positional is the one left out, so the parser must name
    // <USER> even though another word follows the subcommand.
    expect_missing({"platform", "user-close", "--file", "f"}, {"<USER>"});
    expect_missing({"platform", "database-pools", "set", "c"}, {"--file <FILE>"});
    expect_missing({"platform", "runtime-versions", "preview", "--type", "php"}, {"--line <LINE>"});
    // The type and line are present, so --file is the only argument to be reported. Preview, on
    // the line before, is complete without a file and lacks only its --line.
    expect_missing({"platform", "runtime-versions", "retire", "--type", "php", "--line", "8"},
                   {"--file <FILE>"});
    expect_missing({"platform", "company-nvme-blocks-set"}, {"--blocks <BLOCKS>"});
    expect_missing({"platform", "discount-preview"}, {"--code <CODE>"});
    // Ends with the option name, so the first word each case appends becomes the value of
    // --blocks. Further words, such as --usable-from and its value, follow after a valid "1".
    const std::vector<std::string> blocks = {"platform", "company-nvme-blocks-set", "--blocks"};
    // Whole numbers go through two stages with different wording. "1.5" and 9223372036854775808
    // fail at conversion, the latter because it is one above the 64-bit maximum, while 0 and -2
    // convert and then fail the range. -2 is reported as a value, so a leading minus does not turn
    // it into an option. For --usable-from, a date needs both a time and an offset, and each
    // absence has its own message.
    expect_refusals({
        {concat(blocks, {"0"}),
         "error: invalid value '0' for '--blocks <BLOCKS>': 0 is not in 1..9223372036854775807"},
        {concat(blocks, {"-2"}),
         "error: invalid value '-2' for '--blocks <BLOCKS>': -2 is not in 1..9223372036854775807"},
        {concat(blocks, {"1.5"}),
         "error: invalid value '1.5' for '--blocks <BLOCKS>': invalid "
         "digit found in string"},
        {concat(blocks, {"9223372036854775808"}),
         "error: invalid value '9223372036854775808' for '--blocks <BLOCKS>': number too large to "
         "fit in target type"},
        {concat(blocks, {"1", "--usable-from", "2026-07-01"}),
         "error: invalid value '2026-07-01' for '--usable-from <USABLE_FROM>': invalid RFC "
         "3339 date-time: the time is missing"},
        {concat(blocks, {"1", "--usable-from", "2026-07-01T10:00:00"}),
         "error: invalid value '2026-07-01T10:00:00' for '--usable-from <USABLE_FROM>': invalid "
         "RFC "
         "3339 date-time: the offset must be \"Z\" or a signed \"hh:mm\""},
        {{"platform", "company-pool", "extra"}, "error: unexpected argument 'extra' found"},
        {{"platform", "company-add", "--file", "a", "--file", "b"},
         "error: the argument '--file <FILE>' cannot be used multiple times"},
        {{"platform", "runtime-versions", "list"}, "error: unrecognized subcommand 'list'"},
    });
}

TEST(PlatformCommand, EmailMonitoringAndDomainClaimRecords) {
    // One accepted spelling of a switch and the value it must turn into.
    struct Switch {
        const char* word;
        OnOffSwitch value;
    };
    // Two spellings exist for each state, and all four must end in the same two enum values, so
    // later code never has to compare words.
    for (const Switch& given :
         {Switch{"on", OnOffSwitch::On}, Switch{"true", OnOffSwitch::On},
          Switch{"off", OnOffSwitch::Off}, Switch{"false", OnOffSwitch::Off}}) {
        // A mute of 0 hours sits on the lower edge of the range 0..=168 and must parse as a real
        // 0, not as an absent value.
        auto ack =
            record_of<pc::email::BlocklistAck>({"platform", "email", "blocklist-ack", "i-1",
                                                "--acknowledged", given.word, "--mute-hours", "0"});
        EXPECT_EQ(ack.incident, "i-1");
        EXPECT_EQ(ack.acknowledged, given.value) << given.word;
        EXPECT_EQ(ack.mute_hours, 0);
    }
    // The upper edge of the same range; 169 is refused in the test below.
    EXPECT_EQ(record_of<pc::email::BlocklistAck>({"platform", "email", "blocklist-ack", "i",
                                                  "--acknowledged", "on", "--mute-hours", "168"})
                  .mute_hours,
              168);
    // Turning collection off needs no mailbox on the command line. The field is then empty, which
    // differs from an empty text.
    auto dmarc =
        record_of<pc::email::DmarcSet>({"platform", "email", "dmarc-set", "--enabled", "off"});
    EXPECT_EQ(dmarc.enabled, OnOffSwitch::Off);
    EXPECT_EQ(dmarc.mailbox, std::nullopt);
    EXPECT_EQ(record_of<pc::email::DmarcSet>(
                  {"platform", "email", "dmarc-set", "--enabled", "on", "--mailbox", "m-1"})
                  .mailbox,
              "m-1");
    EXPECT_EQ(record_of<pc::email::DmarcReplay>({"platform", "email", "dmarc-replay", "r"}).report,
              "r");
    // These four reads need nothing beyond their names, so comparing the resolved path is enough.
    for (const char* read : {"blocklist", "dmarc", "signals", "postmaster"}) {
        // The prefix is made a std::string first because two C string pointers cannot be joined
        // with a plus sign.
        EXPECT_EQ(leaf_of({"platform", "email", read}), std::string("platform email ") + read);
    }

    EXPECT_EQ(record_of<pc::domain::Show>({"platform", "domain", "show", "c"}).claim, "c");
    // The help text speaks of a required reason, yet the parser accepts the line without one and
    // leaves the field empty. A missing reason therefore has to be expected by whatever consumes
    // this record.
    auto attest = record_of<pc::domain::Attest>({"platform", "domain", "attest", "c"});
    EXPECT_EQ(attest.claim, "c");
    EXPECT_EQ(attest.reason, std::nullopt);
    EXPECT_EQ(
        record_of<pc::domain::Revoke>({"platform", "domain", "revoke", "c", "--reason", "why"})
            .reason,
        "why");
    // Transfer, too, parses with the claim alone. It is also the one domain subcommand listed as
    // reading --company in the last test.
    EXPECT_EQ(record_of<pc::domain::Transfer>({"platform", "domain", "transfer", "c"}).claim, "c");
    EXPECT_EQ(record_of<pc::domain::PurgeRevokeArgs>(
                  {"platform", "domain", "purge-revoke", "c", "--reason", "r"})
                  .reason,
              "r");
    // The two instants are texts here: a plain word passes.
    auto purge = record_of<pc::domain::PurgeAttestArgs>({"platform",
                                                         "domain",
                                                         "purge-attest",
                                                         "c",
                                                         "--generation",
                                                         "1",
                                                         "--parent-zone",
                                                         "p",
                                                         "--provider-account",
                                                         "a",
                                                         "--provider-zone",
                                                         "z",
                                                         "--basis",
                                                         "b",
                                                         "--evidence",
                                                         "e",
                                                         "--observed-at",
                                                         "yesterday",
                                                         "--expires-at",
                                                         "2027-01-01T00:00:00Z"});
    // Every option was given a different value, so two fields filled from each other's option
    // would show up here.
    EXPECT_EQ(purge.claim, "c");
    // The generation is converted to a number while parsing, unlike the other values on this line,
    // which stay texts.
    EXPECT_EQ(purge.generation, 1);
    EXPECT_EQ(purge.parent_zone, "p");
    EXPECT_EQ(purge.provider_account, "a");
    EXPECT_EQ(purge.provider_zone, "z");
    EXPECT_EQ(purge.basis, "b");
    EXPECT_EQ(purge.evidence, "e");
    // Kept exactly as typed. This differs from --usable-from of company-nvme-blocks-set, which is
    // read into a date and time and refused when malformed.
    EXPECT_EQ(purge.observed_at, "yesterday");
    EXPECT_EQ(purge.expires_at, "2027-01-01T00:00:00Z");
    EXPECT_EQ(
        record_of<pc::DomainLookup>({"platform", "domain-lookup", "--hostname", "x.test"}).hostname,
        "x.test");
}

TEST(PlatformCommand, EmailMonitoringAndDomainClaimRefusals) {
    // Holds the incident but neither of the two options, so each case can supply the pair it wants
    // to test.
    const std::vector<std::string> ack = {"platform", "email", "blocklist-ack", "i"};
    expect_missing(concat(ack, {"--acknowledged", "off"}), {"--mute-hours <N>"});
    // The placeholder itself lists the accepted words on and off; true and false are accepted as
    // well, as the record test shows, but are not named here.
    expect_missing({"platform", "email", "dmarc-set"}, {"--enabled <on|off>"});
    expect_missing({"platform", "domain-lookup"}, {"--hostname <HOST>"});
    // A flat list of pairs: an option name at each even index and its value right after it. The
    // loops below step by two and rely on that, and the zero case further down relies on
    // --generation being the first pair.
    const std::vector<std::string> purge = {
        "--generation",    "2", "--parent-zone", "p", "--provider-account", "a",
        "--provider-zone", "z", "--basis",       "b", "--evidence",         "e",
        "--observed-at",   "o", "--expires-at",  "x"};
    // Each of the eight options, left out in turn, is named as missing.
    for (std::size_t i = 0; i < purge.size(); i += 2) {
        // Rebuilt in each pass from the subcommand and its claim, so that exactly one option is
        // absent. With i = 2, for example, "--parent-zone p" is skipped and the other seven pairs
        // are added.
        std::vector<std::string> argv = {"platform", "domain", "purge-attest", "c"};
        for (std::size_t j = 0; j < purge.size(); j += 2) {
            // Name and value are skipped together; leaving only one of them out would make the
            // parser complain about something else.
            if (j != i)
                argv.insert(argv.end(), {purge[j], purge[j + 1]});
        }
        // Parsed directly, without expect_missing, because the list holds only option names and
        // values, not the placeholders that the helper is given elsewhere.
        Outcome outcome = parse_line(argv);
        EXPECT_EQ(outcome.kind, ParseOutcome::Kind::UsageFailure) << purge[i];
        // The newline and two spaces tie the match to a line of its own in the list of absent
        // arguments, so the name appearing inside the usage line does not count. The " <" after it
        // makes the whole option name match, not just a longer name's beginning.
        EXPECT_NE(outcome.text.find("\n  " + purge[i] + " <"), std::string::npos) << outcome.text;
    }
    // The complete line, valid except for the one value replaced next, so the refusal can only
    // come from the generation.
    std::vector<std::string> zero = {"platform", "domain", "purge-attest", "c"};
    zero.insert(zero.end(), purge.begin(), purge.end());
    // Four words come before the options, so index 4 is "--generation" and index 5 its value,
    // which changes from "2" to "0". Moving that pair inside the purge list would make this
    // overwrite a different word.
    zero[5] = "0";
    // Both sides just outside the mute range are tried, 169 and -1, next to the accepted 168 and 0
    // of the record test. The switch words are matched exactly: "yes" is not a synonym and "ON"
    // fails on its case. The message names only on and off even though true and false also pass.
    expect_refusals({
        {zero,
         "error: invalid value '0' for '--generation <N>': 0 is not in "
         "1..9223372036854775807"},
        {concat(ack, {"--acknowledged", "on", "--mute-hours", "169"}),
         "error: invalid value '169' for '--mute-hours <N>': 169 is not in 0..=168"},
        {concat(ack, {"--acknowledged", "on", "--mute-hours", "-1"}),
         "error: invalid value '-1' for '--mute-hours <N>': -1 is not in 0..=168"},
        {concat(ack, {"--acknowledged", "yes", "--mute-hours", "1"}),
         "error: invalid value 'yes' for '--acknowledged <on|off>': expected on or off, not yes"},
        {concat(ack, {"--acknowledged", "ON", "--mute-hours", "1"}),
         "error: invalid value 'ON' for '--acknowledged <on|off>': expected on or off, not ON"},
        {{"platform", "domain", "attest"},
         "error: the following required arguments were not provided:"},
    });
}

TEST(PlatformCommand, CompanyUserAndReadRecords) {
    // Both bounds are kept as typed, so "last week" passes here just like a full instant. The
    // paging fields remain empty when they are not given.
    auto purchases = record_of<pc::Purchases>(
        {"platform", "purchases", "--from", "last week", "--to", "2026-07-01T00:00:00Z"});
    EXPECT_EQ(purchases.from, "last week");
    EXPECT_EQ(purchases.to, "2026-07-01T00:00:00Z");
    EXPECT_EQ(purchases.limit, std::nullopt);
    EXPECT_EQ(purchases.cursor, std::nullopt);
    // The limit is converted to a signed 64-bit number but not checked against a range, as the
    // lowest possible value passes.
    purchases = record_of<pc::Purchases>({"platform", "purchases", "--from", "a", "--to", "b",
                                          "--limit", "-9223372036854775808", "--cursor", "c"});
    // Taken from numeric_limits because C++ has no negative literals: -9223372036854775808 would
    // first need 9223372036854775808, which does not fit a signed 64-bit integer.
    EXPECT_EQ(purchases.limit, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(purchases.cursor, "c");

    EXPECT_EQ(record_of<pc::CompanyClosure>({"platform", "company-closure", "s"}).slug, "s");
    // As with the domain claims, the reason is optional to the parser, and a line without it
    // yields an empty field.
    auto close = record_of<pc::CompanyCloseArgs>({"platform", "company-close", "s"});
    EXPECT_EQ(close.slug, "s");
    EXPECT_EQ(close.reason, std::nullopt);
    EXPECT_EQ(
        record_of<pc::CompanyCloseArgs>({"platform", "company-close", "s", "--reason", "merger"})
            .reason,
        "merger");
    EXPECT_EQ(record_of<pc::CompanyCloseAcceptArgs>({"platform", "company-close-accept", "s"}).slug,
              "s");
    EXPECT_EQ(record_of<pc::UserClosure>({"platform", "user-closure", "u"}).user, "u");
    EXPECT_EQ(record_of<pc::CompanyActivity>({"platform", "company-activity", "s"}).slug, "s");
    // Two positionals in a row: the slug comes first and the entry second. Distinct values show
    // that the order is kept.
    auto activity =
        record_of<pc::CompanyActivityShow>({"platform", "company-activity-show", "s", "a"});
    EXPECT_EQ(activity.slug, "s");
    EXPECT_EQ(activity.activity, "a");

    // The subcommand's own --version, not the program's.
    auto schema =
        record_of<pc::Schema>({"platform", "schema", "--kind", "portable-site", "--version", "2"});
    EXPECT_EQ(schema.kind, "portable-site");
    // The version stays a text, so "2" is not turned into a number.
    EXPECT_EQ(schema.version, "2");
    EXPECT_EQ(record_of<pc::AlertAdd>({"platform", "alert-add", "--email", "a@b.c"}).email,
              "a@b.c");
    // The three words are the complete set this positional accepts, and the record keeps the word
    // itself. The recipient is the second positional.
    for (const char* action : {"enable", "disable", "remove"}) {
        auto alert = record_of<pc::Alert>({"platform", "alert", action, "r-1"});
        EXPECT_EQ(alert.action, action);
        EXPECT_EQ(alert.recipient, "r-1");
    }
    // Each filter gets its own letter, so a value stored in the wrong field would be caught. The
    // letters given for --since and --until also show that the parser does not demand a date
    // there.
    auto sent = record_of<pc::SentEmail>({"platform", "sent-email", "--kind", "k", "--tag", "t",
                                          "--context", "c", "--recipient", "r", "--since", "s",
                                          "--until", "u"});
    EXPECT_EQ(sent.filters.kind, "k");
    EXPECT_EQ(sent.filters.tag, "t");
    EXPECT_EQ(sent.filters.context, "c");
    EXPECT_EQ(sent.filters.recipient, "r");
    EXPECT_EQ(sent.filters.since, "s");
    EXPECT_EQ(sent.filters.until, "u");
    // The filters are all optional to the parser, so the bare subcommand is a valid line; kind
    // stands for the rest here.
    EXPECT_EQ(record_of<pc::SentEmail>({"platform", "sent-email"}).filters.kind, std::nullopt);
    EXPECT_EQ(record_of<pc::SentEmailShow>({"platform", "sent-email-show", "e-1"}).email.uuid,
              "e-1");
    EXPECT_EQ(record_of<pc::Users>({"platform", "users"}).search, std::nullopt);
    EXPECT_EQ(record_of<pc::Users>({"platform", "users", "--search", "ann"}).search, "ann");
    // The user is named by an option here and not by a positional as in user-close. The value "u"
    // shows that --uuid is not checked for its form at this point.
    auto roles = record_of<pc::user_roles::Set>(
        {"platform", "user-roles", "set", "--uuid", "u", "--file", "roles.json"});
    EXPECT_EQ(roles.uuid, "u");
    EXPECT_EQ(roles.file, "roles.json");
    EXPECT_EQ(record_of<pc::operations::List>({"platform", "operations", "list"}).kind,
              std::nullopt);
    EXPECT_EQ(
        record_of<pc::operations::List>({"platform", "operations", "list", "--kind", "build"}).kind,
        "build");
    EXPECT_EQ(record_of<pc::operations::Show>({"platform", "operations", "show", "op"}).operation,
              "op");
    // Giving only one of the two filters must leave the other one empty.
    auto companies = record_of<pc::Companies>({"platform", "companies", "--state", "active"});
    EXPECT_EQ(companies.search, std::nullopt);
    EXPECT_EQ(companies.state, "active");

    // Subcommands that need nothing but their name. Sharing a prefix with another one must not
    // confuse them: "alert-test" and "alerts" are different leaves from "alert", which needs two
    // more words.
    for (const char* read : {"github-app", "yahoo-feedback", "alerts", "alert-test",
                             "consumer-declarations", "postgres-extensions"}) {
        EXPECT_EQ(leaf_of({"platform", read}), std::string("platform ") + read);
    }
}

TEST(PlatformCommand, CompanyUserAndReadRefusals) {
    // Purchases needs both ends of its period; one end alone is refused, whereas the limit and the
    // cursor may be left out.
    expect_missing({"platform", "purchases", "--from", "a"}, {"--to <ISO>"});
    expect_missing({"platform", "schema", "--kind", "k"}, {"--version <V>"});
    expect_missing({"platform", "user-roles", "set", "--uuid", "u"}, {"--file <PATH>"});
    expect_missing({"platform", "company-activity-show", "s"}, {"<ACTIVITY>"});
    expect_missing({"platform", "alert-add"}, {"--email <ADDRESS>"});
    // Positional choices are matched exactly, so "Remove" fails like the unknown "pause". The
    // message shows the choices as the placeholder because a positional has no option name. "help"
    // is refused as a subcommand, which leaves --help as the way to the pages tested at the top.
    expect_refusals({
        {{"platform", "alert", "pause", "r"},
         "error: invalid value 'pause' for '<enable|disable|remove>'"},
        {{"platform", "alert", "Remove", "r"},
         "error: invalid value 'Remove' for '<enable|disable|remove>'"},
        {{"platform", "purchases", "--from", "a", "--to", "b", "--limit", "ten"},
         "error: invalid value 'ten' for '--limit <N>': invalid digit found in string"},
        {{"platform", "companies", "--search", "a", "--search", "b"},
         "error: the argument '--search <TEXT>' cannot be used multiple times"},
        {{"platform", "nonesuch"}, "error: unrecognized subcommand 'nonesuch'"},
        {{"platform", "help"}, "error: unrecognized subcommand 'help'"},
    });
    // The same line as the first refusal, parsed again to look at a part the expected message
    // there leaves out.
    auto pause = parse_line({"platform", "alert", "pause", "r"});
    // The list of accepted words must stand on its own indented line below the error.
    EXPECT_NE(pause.text.find("\n  [possible values: enable, disable, remove]"), std::string::npos)
        << pause.text;
}

TEST(PlatformCommand, SeedRecords) {
    // The common start of every line in this test. It is const, and concat is given it together
    // with the extra words, so each line starts from the same two words.
    const std::vector<std::string> seed = {"platform", "seed"};
    EXPECT_EQ(leaf_of(concat(seed, {"list"})), "platform seed list");
    EXPECT_EQ(leaf_of(concat(seed, {"words"})), "platform seed words");
    // The description is optional and stays empty here; the next call supplies one.
    auto word = record_of<pc::seed::WordAdd>(
        concat(seed, {"word-add", "--position", "noun", "--word", "otter"}));
    EXPECT_EQ(word.position, "noun");
    EXPECT_EQ(word.word, "otter");
    EXPECT_EQ(word.description, std::nullopt);
    // The length and letters of the word are the API's to judge.
    EXPECT_EQ(record_of<pc::seed::WordAdd>(concat(seed, {"word-add", "--position", "adjective",
                                                         "--word", "X", "--description", "d"}))
                  .description,
              "d");
    // The same switch type as in the email group, so "true" means On here too.
    EXPECT_EQ(
        record_of<pc::seed::Word>(concat(seed, {"word", "otter", "--enabled", "true"})).enabled,
        OnOffSwitch::On);
    EXPECT_EQ(
        record_of<pc::seed::Word>(concat(seed, {"word", "otter", "--enabled", "off"})).enabled,
        OnOffSwitch::Off);

    // Modes and scopes are converted and checked when the command runs.
    auto add = record_of<pc::seed::Add>(concat(
        seed, {"add", "--workload-type", "wp", "--scope", "company", "--preparation-mode", "X"}));
    EXPECT_EQ(add.workload_type, "wp");
    EXPECT_EQ(add.scope, "company");
    EXPECT_EQ(add.preparation_mode, "X");
    // The subcommand word is set while the record type is called Update, so searching for one will
    // not find the other.
    auto update =
        record_of<pc::seed::Update>(concat(seed, {"set", "s", "--preparation-mode", "no-seed"}));
    EXPECT_EQ(update.seed, "s");
    EXPECT_EQ(update.preparation_mode, "no-seed");
    auto consumption =
        record_of<pc::seed::Consumption>(concat(seed, {"consumption", "s", "--enabled", "on"}));
    EXPECT_EQ(consumption.seed, "s");
    EXPECT_EQ(consumption.enabled, OnOffSwitch::On);
    // The help calls this value <UUID>, but the parser keeps it as text and lets "not-a-uuid"
    // through. The move group differs: there, options such as --destination are converted and
    // refused when malformed.
    auto promote =
        record_of<pc::seed::Promote>(concat(seed, {"promote", "s", "--version", "not-a-uuid"}));
    EXPECT_EQ(promote.seed, "s");
    EXPECT_EQ(promote.version, "not-a-uuid");

    // The contract is a path, and a nonexistent one passes, so the file is not opened during
    // parsing. The digest is likewise taken as it stands.
    auto version = record_of<pc::seed::VersionAdd>(concat(
        seed, {"version-add", "s", "--source-release", "r1", "--source-commit", "c1",
               "--source-checksum", "k1", "--recipe-revision", "v1", "--runtime-image-digest",
               "img@sha256:00", "--content-contract", "/no/such/contract.json"}));
    EXPECT_EQ(version.seed, "s");
    EXPECT_EQ(version.source_release, "r1");
    EXPECT_EQ(version.source_commit, "c1");
    EXPECT_EQ(version.source_checksum, "k1");
    EXPECT_EQ(version.recipe_revision, "v1");
    EXPECT_EQ(version.runtime_image_digest, "img@sha256:00");
    EXPECT_EQ(version.content_contract, "/no/such/contract.json");
    // One further field that this line does not fill. It must stay empty and not pick up the value
    // of --source-release.
    EXPECT_EQ(version.release, std::nullopt);

    // Seed and version are positionals, in that order, and the rest are options. A minimum size of
    // 1 is the lowest accepted; 0 is refused in the test below.
    auto placement = record_of<pc::seed::PlacementAdd>(
        concat(seed, {"placement-add", "s", "v", "--cluster", "c", "--preparation-mode",
                      "useful-seed", "--minimum-size", "1"}));
    EXPECT_EQ(placement.seed, "s");
    EXPECT_EQ(placement.version, "v");
    EXPECT_EQ(placement.cluster, "c");
    EXPECT_EQ(placement.preparation_mode, "useful-seed");
    EXPECT_EQ(placement.minimum_size, 1);
    EXPECT_EQ(placement.source_storage_class, std::nullopt);

    // Three positionals in a row, given as different letters so that a mixed-up order would be
    // noticed. Build and retire hold them in a nested path.
    auto build =
        record_of<pc::seed::PlacementBuild>(concat(seed, {"placement-build", "A", "B", "C"}));
    EXPECT_EQ(build.path.seed, "A");
    EXPECT_EQ(build.path.version, "B");
    EXPECT_EQ(build.path.placement, "C");
    EXPECT_EQ(build.source_storage_class, std::nullopt);
    EXPECT_EQ(record_of<pc::seed::PlacementBuild>(
                  concat(seed, {"placement-build", "A", "B", "C", "--source-storage-class", "sc"}))
                  .source_storage_class,
              "sc");
    auto retire =
        record_of<pc::seed::PlacementRetire>(concat(seed, {"placement-retire", "A", "B", "C"}));
    EXPECT_EQ(retire.path.seed, "A");
    EXPECT_EQ(retire.path.version, "B");
    EXPECT_EQ(retire.path.placement, "C");
    // Takes the same three positionals but has them directly in the record, without the nested
    // path of build and retire.
    auto diagnostics = record_of<pc::seed::PlacementDiagnostics>(
        concat(seed, {"placement-diagnostics", "A", "B", "C"}));
    EXPECT_EQ(diagnostics.seed, "A");
    EXPECT_EQ(diagnostics.version, "B");
    EXPECT_EQ(diagnostics.placement, "C");
}

TEST(PlatformCommand, SeedRefusals) {
    const std::vector<std::string> seed = {"platform", "seed"};
    // Ends with --minimum-size, so the one word each case adds is its value. Everything else the
    // subcommand needs is already there, which leaves the size as the only cause of a refusal.
    const std::vector<std::string> placement = {
        "platform",  "seed", "placement-add",      "s", "v",
        "--cluster", "c",    "--preparation-mode", "m", "--minimum-size"};
    // With two of the three positionals given, only the last one may be named as absent.
    expect_missing(concat(seed, {"placement-retire", "A", "B"}), {"<PLACEMENT>"});
    expect_missing(concat(seed, {"add", "--workload-type", "wp", "--scope", "platform"}),
                   {"--preparation-mode <MODE>"});
    expect_missing(concat(seed, {"promote", "s"}), {"--version <UUID>"});
    // Five of the options are present and only the contract is left out, so the message has to
    // name that one alone.
    expect_missing(concat(seed, {"version-add", "s", "--source-release", "r", "--source-commit",
                                 "c", "--source-checksum", "k", "--recipe-revision", "v",
                                 "--runtime-image-digest", "d"}),
                   {"--content-contract <PATH>"});
    // Position words are exact, so "Noun" fails like "verb". The size follows the same two stages
    // as --blocks: 10.5 fails as a number, while 0 and -5 fail the range. In the last case "x" is
    // blamed and not --json, so --json is accepted there as a flag that takes no value.
    expect_refusals({
        {concat(seed, {"word-add", "--position", "verb", "--word", "w"}),
         "error: invalid value 'verb' for '--position <adjective|noun>'"},
        {concat(seed, {"word-add", "--position", "Noun", "--word", "w"}),
         "error: invalid value 'Noun' for '--position <adjective|noun>'"},
        {concat(seed, {"word", "w", "--enabled", "yes"}),
         "error: invalid value 'yes' for '--enabled <on|off>': expected on or off, not yes"},
        {concat(placement, {"0"}),
         "error: invalid value '0' for '--minimum-size <MiB>': 0 is not in "
         "1..9223372036854775807"},
        {concat(placement, {"-5"}),
         "error: invalid value '-5' for '--minimum-size <MiB>': -5 is not in "
         "1..9223372036854775807"},
        {concat(placement, {"10.5"}),
         "error: invalid value '10.5' for '--minimum-size <MiB>': invalid digit found in string"},
        {concat(seed, {"list", "--json", "x"}), "error: unexpected argument 'x' found"},
    });
    // Parsed a second time to check the line with the accepted words, which the expected refusal
    // above does not contain.
    auto verb = parse_line(concat(seed, {"word-add", "--position", "verb", "--word", "w"}));
    EXPECT_NE(verb.text.find("\n  [possible values: adjective, noun]"), std::string::npos)
        << verb.text;
}

TEST(PlatformCommand, DeletionAndMoveRecords) {
    auto inventory = record_of<pc::deletion::Inventory>({"platform", "deletion", "inventory", "c"});
    EXPECT_EQ(inventory.cancellation, "c");
    // The least that approve accepts: without options the digest and export are empty and both
    // destructive flags are off. Nothing destructive is therefore switched on by parsing a short
    // line.
    auto approve =
        record_of<pc::deletion::DeletionApproveArgs>({"platform", "deletion", "approve", "c"});
    EXPECT_EQ(approve.cancellation, "c");
    EXPECT_EQ(approve.digest, std::nullopt);
    EXPECT_EQ(approve.export_, std::nullopt);
    EXPECT_FALSE(approve.delete_backups);
    EXPECT_FALSE(approve.retire_tenant_secrets);
    // The two flags are independent: asking for the backups to be deleted must not also retire the
    // secrets, and the check further down sets only the other one. --export takes a free text, not
    // a path or a switch.
    approve = record_of<pc::deletion::DeletionApproveArgs>({"platform", "deletion", "approve", "c",
                                                            "--delete-backups", "--digest", "d",
                                                            "--export", "handed over"});
    EXPECT_TRUE(approve.delete_backups);
    EXPECT_FALSE(approve.retire_tenant_secrets);
    EXPECT_EQ(approve.digest, "d");
    // The trailing underscore is there because export is a reserved word in C++ and cannot name a
    // field.
    EXPECT_EQ(approve.export_, "handed over");
    EXPECT_TRUE(record_of<pc::deletion::DeletionApproveArgs>(
                    {"platform", "deletion", "approve", "c", "--retire-tenant-secrets"})
                    .retire_tenant_secrets);
    EXPECT_EQ(
        record_of<pc::deletion::Teardown>({"platform", "deletion", "teardown", "c"}).cancellation,
        "c");
    auto unverified = record_of<pc::deletion::AcceptUnverified>(
        {"platform", "deletion", "accept-unverified", "c", "--reason", "gone"});
    EXPECT_EQ(unverified.cancellation, "c");
    EXPECT_EQ(unverified.reason, "gone");

    // The hyphenated lower-case form that to_string is expected to produce, whichever accepted
    // spelling was typed.
    const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The destination is given as 32 upper-case digits without hyphens and must come back in the
    // usual lower-case form. The environment and workload are short letters and pass, so those
    // positionals are kept as text while the destination is a real UUID value.
    auto node =
        record_of<pc::move::NodeMoveArgs>({"platform", "move", "node", "e", "w", "--destination",
                                           "0F8FAD5BD9CB469FA16570867728950E"});
    EXPECT_EQ(node.environment, "e");
    EXPECT_EQ(node.workload, "w");
    EXPECT_EQ(node.destination.to_string(), uuid);
    EXPECT_EQ(node.digest, std::nullopt);
    EXPECT_EQ(node.staged_files_sha256, std::nullopt);

    // Only the required storage class is given. The measured sizes stay empty, so "not measured"
    // remains distinct from a measured 0, and the node pressure flag is simply false.
    auto storage = record_of<pc::move::StorageMoveArgs>(
        {"platform", "move", "storage", "e", "--storage-class", uuid});
    EXPECT_EQ(storage.environment, "e");
    EXPECT_EQ(storage.storage_class.to_string(), uuid);
    EXPECT_EQ(storage.measurement.source_used_bytes, std::nullopt);
    EXPECT_EQ(storage.measurement.source_free_bytes, std::nullopt);
    EXPECT_EQ(storage.measurement.staging_free_bytes, std::nullopt);
    EXPECT_FALSE(storage.measurement.staging_node_pressure);
    EXPECT_EQ(storage.hold_deadline_minutes, std::nullopt);
    // The byte counts cover -1, 0 and the 64-bit maximum, and all three pass, so the parser puts
    // no range on them. The hold deadline does have one, and 1440 is its highest accepted value.
    storage = record_of<pc::move::StorageMoveArgs>(
        {"platform", "move", "storage", "e", "--storage-class", uuid, "--source-used-bytes", "-1",
         "--source-free-bytes", "9223372036854775807", "--staging-free-bytes", "0",
         "--files-digest", "f", "--database-digest", "d", "--hold-deadline-minutes", "1440"});
    EXPECT_EQ(storage.measurement.source_used_bytes, -1);
    EXPECT_EQ(storage.measurement.source_free_bytes, 9223372036854775807);
    EXPECT_EQ(storage.measurement.staging_free_bytes, 0);
    EXPECT_EQ(storage.files_digest, "f");
    EXPECT_EQ(storage.database_digest, "d");
    EXPECT_EQ(storage.hold_deadline_minutes, 1440);
    // The lowest accepted deadline; 0 and 1441 are refused in the test below.
    EXPECT_EQ(
        record_of<pc::move::StorageMoveArgs>({"platform", "move", "storage", "e", "--storage-class",
                                              uuid, "--hold-deadline-minutes", "1"})
            .hold_deadline_minutes,
        1);

    // Unlike in a storage move, the storage class is optional here, as are the source binding and
    // the destination bucket. The measurement options are the same ones, held in a nested member.
    auto volume = record_of<pc::move::VolumeMoveArgs>(
        {"platform", "move", "volume", "e", "--staging-node-pressure"});
    EXPECT_EQ(volume.storage_class, std::nullopt);
    EXPECT_EQ(volume.source_binding, std::nullopt);
    EXPECT_EQ(volume.destination_bucket, std::nullopt);
    EXPECT_TRUE(volume.measurement.staging_node_pressure);
    EXPECT_EQ(volume.measurement.source_used_bytes, std::nullopt);
    // The bucket is given in braces, another accepted spelling, and must print the same as the
    // plain one.
    volume = record_of<pc::move::VolumeMoveArgs>(
        {"platform", "move", "volume", "e", "--source-binding", uuid, "--destination-bucket",
         "{0f8fad5b-d9cb-469f-a165-70867728950e}", "--digest", "d"});
    // Both optionals are tested in one ASSERT because the next two lines reach into them, which is
    // undefined when either is empty.
    ASSERT_TRUE(volume.source_binding && volume.destination_bucket);
    EXPECT_EQ(volume.source_binding->to_string(), uuid);
    EXPECT_EQ(volume.destination_bucket->to_string(), uuid);
    EXPECT_EQ(volume.digest, "d");

    // The pool is identified by a text such as "shared-eu" and not by a UUID, so no form is
    // checked.
    auto tenant = record_of<pc::move::PoolTenant>(
        {"platform", "move", "pool-tenant", "e", "--pool", "shared-eu"});
    EXPECT_EQ(tenant.environment, "e");
    EXPECT_EQ(tenant.pool, "shared-eu");

    // Volume-return and volume-retire keep their arguments in a member called decision: two
    // positionals plus an optional digest and early reason.
    auto back = record_of<pc::move::VolumeReturn>(
        {"platform", "move", "volume-return", "e", "m", "--early-reason", "r"});
    EXPECT_EQ(back.decision.environment, "e");
    EXPECT_EQ(back.decision.migration, "m");
    EXPECT_EQ(back.decision.digest, std::nullopt);
    EXPECT_EQ(back.decision.early_reason, "r");
    auto retire = record_of<pc::move::VolumeRetire>(
        {"platform", "move", "volume-retire", "e", "m", "--digest", "d"});
    EXPECT_EQ(retire.decision.migration, "m");
    EXPECT_EQ(retire.decision.digest, "d");

    // Retiring a storage move is addressed by environment and storage class, with no migration
    // positional as for a volume. The class is converted to a UUID here as well.
    auto sources =
        record_of<pc::move::StorageRetireArgs>({"platform", "move", "storage-retire", "e",
                                                "--storage-class", uuid, "--early-reason", "r"});
    EXPECT_EQ(sources.environment, "e");
    EXPECT_EQ(sources.storage_class.to_string(), uuid);
    EXPECT_EQ(sources.files_digest, std::nullopt);
    EXPECT_EQ(sources.early_reason, "r");
}

TEST(PlatformCommand, DeletionAndMoveRefusals) {
    const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // Starts with the quote that closes the option's name, so each expected message below stops
    // right after <UUID> and this text continues it. That keeps the long explanation in one place
    // for every option that takes a UUID.
    const std::string not_uuid =
        "': not a UUID: expected 32 hexadecimal digits, optionally as 8-4-4-4-12 with hyphens, "
        "in braces or after urn:uuid:";
    expect_missing({"platform", "deletion", "inventory"}, {"<CANCELLATION>"});
    expect_missing({"platform", "move", "node", "e", "w"}, {"--destination <UUID>"});
    expect_missing({"platform", "move", "storage", "e"}, {"--storage-class <UUID>"});
    expect_missing({"platform", "move", "storage-retire", "e"}, {"--storage-class <UUID>"});
    expect_missing({"platform", "move", "pool-tenant", "e"}, {"--pool <POOL>"});
    // The environment is given, so only the second positional may be named.
    expect_missing({"platform", "move", "volume-retire", "e"}, {"<MIGRATION>"});
    // A complete and valid storage move, so every case built on it fails because of the one option
    // it adds.
    const std::vector<std::string> storage = {"platform",        "move", "storage", "e",
                                              "--storage-class", uuid};
    // An empty --destination-bucket is refused as a malformed UUID; it does not count as leaving
    // the option out. For the deadline, 0 and 1441 lie just outside 1..=1440. Byte counts are
    // plain digits, so 1e3 is not read as 1000. A flag does not take a value even when attached
    // with an equals sign, and a digest given twice is refused instead of the later one winning.
    expect_refusals({
        {{"platform", "move", "node", "e", "w", "--destination", "env-1"},
         "error: invalid value 'env-1' for '--destination <UUID>" + not_uuid},
        {{"platform", "move", "storage", "e", "--storage-class", "gold"},
         "error: invalid value 'gold' for '--storage-class <UUID>" + not_uuid},
        {{"platform", "move", "volume", "e", "--source-binding", "b"},
         "error: invalid value 'b' for '--source-binding <UUID>" + not_uuid},
        {{"platform", "move", "volume", "e", "--destination-bucket", ""},
         "error: invalid value '' for '--destination-bucket <UUID>" + not_uuid},
        {concat(storage, {"--hold-deadline-minutes", "0"}),
         "error: invalid value '0' for '--hold-deadline-minutes <N>': 0 is not in 1..=1440"},
        {concat(storage, {"--hold-deadline-minutes", "1441"}),
         "error: invalid value '1441' for '--hold-deadline-minutes <N>': 1441 is not in "
         "1..=1440"},
        {concat(storage, {"--source-free-bytes", "1e3"}),
         "error: invalid value '1e3' for '--source-free-bytes <BYTES>': invalid digit found in "
         "string"},
        {concat(storage, {"--staging-node-pressure=yes"}),
         "error: unexpected value 'yes' for '--staging-node-pressure' found; no more were "
         "expected"},
        {{"platform", "deletion", "approve", "c", "--digest", "a", "--digest", "b"},
         "error: the argument '--digest <SHA256>' cannot be used multiple times"},
    });
}

// --company is refused before anything runs by every platform subcommand but these.
TEST(PlatformCommand, OnlyTheCompanyScopedSubcommandsReadCompany) {
    // A complete, parseable line and whether its subcommand reads --company. None of the lines
    // contains the option, because the question is put to the subcommand and not to a given value.
    struct Case {
        std::vector<std::string> argv;
        bool reads_company;
    };
    // Whether --company is read is settled per subcommand and not per group: domain transfer reads
    // it while domain attest and show do not, and sent-email does while sent-email-show does not.
    // Subcommands that name their company by a slug, such as company-closure, are on the false
    // side. The false rows are a selection, so a subcommand that starts reading the option needs a
    // true row here.
    const std::vector<Case> cases_table = {
        {{"platform", "company-member-add", "--file", "f"}, true},
        {{"platform", "security-compromise-raise", "--file", "f"}, true},
        {{"platform", "security-compromise-resolve", "n"}, true},
        {{"platform", "company-pool"}, true},
        {{"platform", "company-pool-activate"}, true},
        {{"platform", "company-nvme-blocks"}, true},
        {{"platform", "company-nvme-blocks-set", "--blocks", "1"}, true},
        {{"platform", "domain", "transfer", "c"}, true},
        {{"platform", "purchases", "--from", "a", "--to", "b"}, true},
        {{"platform", "sent-email"}, true},
        {{"platform", "users"}, true},
        {{"platform", "company-add", "--file", "f"}, false},
        {{"platform", "user-close", "u", "--file", "f"}, false},
        {{"platform", "database-pools", "show", "c"}, false},
        {{"platform", "runtime-versions", "preview", "--type", "t", "--line", "l"}, false},
        {{"platform", "discount-preview", "--code", "c"}, false},
        {{"platform", "storage-accounting"}, false},
        {{"platform", "email", "blocklist"}, false},
        {{"platform", "domain", "attest", "c"}, false},
        {{"platform", "domain", "show", "c"}, false},
        {{"platform", "domain-lookup", "--hostname", "h"}, false},
        {{"platform", "company-closure", "s"}, false},
        {{"platform", "company-activity", "s"}, false},
        {{"platform", "seed", "list"}, false},
        {{"platform", "sent-email-show", "u"}, false},
        {{"platform", "user-roles", "set", "--uuid", "u", "--file", "f"}, false},
        {{"platform", "deletion", "teardown", "c"}, false},
        {{"platform", "move", "pool-tenant", "e", "--pool", "p"}, false},
        {{"platform", "operations", "list"}, false},
        {{"platform", "companies"}, false},
    };
    for (const Case& c : cases_table) {
        // Both facts are compared in one step as a pair. The second is expected to be true for
        // every row, so only the first varies with the table. The joined line is printed to show
        // which row failed.
        EXPECT_EQ(cases::dispatch_facts(c.argv), std::make_pair(c.reads_company, true))
            << cases::joined(c.argv);
    }
}

}  // namespace
}  // namespace platform_commands_test
}  // namespace harbrix::cli
