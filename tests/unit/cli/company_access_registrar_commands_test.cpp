// The command lines of company, access and registrar.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace company_access_registrar_commands_test {
namespace {

using cases::concat;
using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using cases::kMissing;

// Each line is parsed against the full command tree, and its record is read back by type. When a
// line fails to parse or chooses another command, record_of reports it and returns a default
// record, so the field checks after it still run and may fail as well.
TEST(CompanyCommand, EverySubcommandIntoItsRecord) {
    // These lines carry no arguments, so the chosen command itself is checked. leaf_of cuts the
    // path after its first space, which leaves "company list" without the program name.
    for (const char* bare :
         {"signup-status", "prices", "list", "show", "members", "invitations"}) {
        EXPECT_EQ(leaf_of({"company", bare}), std::string("company ") + bare);
    }
    EXPECT_EQ(record_of<company::Member>({"company", "member", "u"}).user, "u");

    // The options come in a different order here than in add-member below; they are matched by
    // name, so their order does not matter. Invite keeps the three values in a nested invitee,
    // while AddMember holds them directly.
    auto invite = record_of<company::Invite>(
        {"company", "invite", "--role", "member", "--name", "Ann", "--email", "a@x"});
    EXPECT_EQ(invite.invitee.email, "a@x");
    EXPECT_EQ(invite.invitee.name, "Ann");
    EXPECT_EQ(invite.invitee.role, "member");
    auto added = record_of<company::AddMember>(
        {"company", "add-member", "--email", "b@x", "--name", "Bo", "--role", "admin"});
    EXPECT_EQ(added.email, "b@x");
    EXPECT_EQ(added.name, "Bo");
    EXPECT_EQ(added.role, "admin");

    EXPECT_EQ(record_of<company::CancelInvitation>({"company", "cancel-invitation", "i"}).invitation,
              "i");
    EXPECT_EQ(
        record_of<company::InvitationPreview>({"company", "invitation-preview", "i"}).invitation,
        "i");
    EXPECT_EQ(
        record_of<company::InvitationAccept>({"company", "invitation-accept", "i"}).invitation,
        "i");
    // The positional is optional, and its absence is nullopt rather than empty text.
    EXPECT_EQ(record_of<company::Activity>({"company", "activity"}).uuid, std::nullopt);
    // The parser does not check the form of the UUID: the text reaches the record unchanged,
    // capitals included.
    EXPECT_EQ(record_of<company::Activity>({"company", "activity", "Not-A-Uuid"}).uuid,
              "Not-A-Uuid");

    // The time is compared as the very text that was typed. Filters left out stay nullopt, so "not
    // given" can be told apart from an empty value.
    auto sent = record_of<company::SentEmail>(
        {"company", "sent-email", "--kind", "invoice", "--since", "2026-01-01T00:00:00Z"});
    EXPECT_EQ(sent.filters.kind, "invoice");
    EXPECT_EQ(sent.filters.since, "2026-01-01T00:00:00Z");
    EXPECT_EQ(sent.filters.tag, std::nullopt);
    EXPECT_EQ(sent.filters.until, std::nullopt);
    EXPECT_EQ(record_of<company::SentEmailShow>({"company", "sent-email-show", "e"}).email.uuid,
              "e");

    // Only the name is required. A slug left out stays nullopt; the parser does not derive one
    // from the name.
    auto create = record_of<company::Create>({"company", "create", "--name", "Acme"});
    EXPECT_EQ(create.name, "Acme");
    EXPECT_EQ(create.slug, std::nullopt);
    EXPECT_EQ(record_of<company::Create>({"company", "create", "--name", "A", "--slug", "a"}).slug,
              "a");
    EXPECT_EQ(record_of<company::Update>({"company", "update", "--name", "B"}).name, "B");
    // The user is positional and the role an option; the distinct values would show the two being
    // swapped.
    auto role = record_of<company::MemberRole>({"company", "member-role", "u", "--role", "admin"});
    EXPECT_EQ(role.user, "u");
    EXPECT_EQ(role.role, "admin");
    EXPECT_EQ(record_of<company::RemoveMember>({"company", "remove-member", "u"}).user, "u");

    // One declaration serves both assets; the leaf says which.
    for (const char* asset : {"logo", "favicon"}) {
        // Leaving out --image-file still parses, so its absence can only be judged after parsing.
        EXPECT_EQ(record_of<company::asset::Set>({"company", asset, "set"}).image_file,
                  std::nullopt);
        EXPECT_EQ(record_of<company::asset::Set>(
                      {"company", asset, "set", "--image-file", "brand.png"})
                      .image_file,
                  "brand.png");
        // The path is compared here, so logo and favicon are told apart, which the shared record
        // type above cannot do.
        EXPECT_EQ(leaf_of({"company", asset, "remove"}), std::string("company ") + asset +
                                                             " remove");
    }
}

// Only the first line of each failure is compared. For kMissing rows this proves that something
// required was left out, but not which argument; expect_missing is the helper that compares the
// names too.
TEST(CompanyCommand, RefusesWhatTheParserChecks) {
    // Role values are matched exactly, so 'Admin' is refused although 'admin' is accepted, and
    // 'owner' is refused by all three commands that take a role here. A second --name is an error
    // rather than the last one winning, and "help" is not a subcommand of company.
    expect_refusals({
        {{"company", "invite", "--email", "a", "--name", "n", "--role", "owner"},
         "error: invalid value 'owner' for '--role <ROLE>'"},
        {{"company", "add-member", "--email", "a", "--name", "n", "--role", "Admin"},
         "error: invalid value 'Admin' for '--role <ROLE>'"},
        {{"company", "member-role", "u", "--role", "owner"},
         "error: invalid value 'owner' for '--role <ROLE>'"},
        {{"company", "invite", "--email", "a", "--name", "n"}, kMissing},
        {{"company", "cancel-invitation"}, kMissing},
        {{"company", "create"}, kMissing},
        {{"company", "create", "--name", "a", "--name", "b"},
         "error: the argument '--name <NAME>' cannot be used multiple times"},
        {{"company", "list", "x"}, "error: unexpected argument 'x' found"},
        {{"company", "logo", "remove", "--image-file", "a.png"},
         "error: unexpected argument '--image-file' found"},
        {{"company", "help"}, "error: unrecognized subcommand 'help'"},
    });
    for (const auto& group : std::vector<std::vector<std::string>>{
             {"company"}, {"company", "logo"}, {"company", "favicon"}}) {
        // The expected usage line is built from the same words as the command line: {"company",
        // "logo"} gives "harbrix company logo [OPTIONS] <COMMAND>". The help must arrive as a
        // usage failure, yet without "error:" anywhere in it.
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
}

// The switches, the order of positionals and the options that may be left out are the main concern
// here. Values within one line mostly differ, so that a value landing in the wrong field shows up.
TEST(AccessCommand, EverySubcommandIntoItsRecord) {
    EXPECT_EQ(record_of<access::Settings>({"access", "settings", "e"}).environment, "e");
    auto set = record_of<access::AccessSettingsSetArgs>(
        {"access", "settings-set", "e", "--password", "on", "--sftp-only", "off"});
    EXPECT_EQ(set.environment, "e");
    EXPECT_EQ(set.password, OnOffSwitch::On);
    EXPECT_EQ(set.sftp_only, OnOffSwitch::Off);
    // The switches take true and false as well as on and off. The two values are also reversed
    // from the line before, so each field is seen both On and Off and neither can pass by being
    // fixed or swapped.
    set = record_of<access::AccessSettingsSetArgs>(
        {"access", "settings-set", "e", "--password", "false", "--sftp-only", "true"});
    EXPECT_EQ(set.password, OnOffSwitch::Off);
    EXPECT_EQ(set.sftp_only, OnOffSwitch::On);
    EXPECT_EQ(record_of<access::Recover>({"access", "recover", "e"}).environment, "e");
    EXPECT_EQ(record_of<access::Users>({"access", "users", "e"}).environment, "e");
    // The two positionals fill the record in order: environment first, then the user.
    auto shown = record_of<access::User>({"access", "user-show", "e", "u"});
    EXPECT_EQ(shown.environment, "e");
    EXPECT_EQ(shown.uuid, "u");

    auto added = record_of<access::user::Add>({"access", "user", "add", "e", "--username", "deploy",
                                               "--name", "Deploy", "--public-key-file", "k.pub"});
    EXPECT_EQ(added.environment, "e");
    EXPECT_EQ(added.username, "deploy");
    EXPECT_EQ(added.name, "Deploy");
    // The key's own name is optional even when a key file is given, and it is not filled in from
    // --name or from the file name.
    EXPECT_EQ(added.key_name, std::nullopt);
    EXPECT_EQ(added.public_key_file, "k.pub");
    auto removed =
        record_of<access::user::Remove>({"access", "user", "remove", "e", "--access-user", "u"});
    EXPECT_EQ(removed.access_user, "u");

    // With no options the line still parses, and every setting is nullopt. That keeps "leave
    // unchanged" apart from "off", which the next record shows as OnOffSwitch::Off.
    auto unchanged = record_of<access::AccessUserSetArgs>({"access", "user-set", "e", "login"});
    EXPECT_EQ(unchanged.access_user, "login");
    EXPECT_EQ(unchanged.name, std::nullopt);
    EXPECT_EQ(unchanged.enabled, std::nullopt);
    EXPECT_EQ(unchanged.read_only, std::nullopt);
    auto changed = record_of<access::AccessUserSetArgs>(
        {"access", "user-set", "e", "login", "--enabled", "off", "--read-only", "on", "--name", ""});
    // An empty --name counts as given: the field holds an empty string, and nullopt would not
    // compare equal to it.
    EXPECT_EQ(changed.name, "");
    EXPECT_EQ(changed.enabled, OnOffSwitch::Off);
    EXPECT_EQ(changed.read_only, OnOffSwitch::On);

    auto key = record_of<access::key::Add>({"access", "key", "add", "e", "--access-user", "u",
                                            "--name", "laptop", "--public-key-file", "id.pub"});
    EXPECT_EQ(key.access_user, "u");
    EXPECT_EQ(key.name, "laptop");
    EXPECT_EQ(key.public_key_file, "id.pub");
    // The key is the second positional wherever --access-user stands.
    for (const auto& argv : std::vector<std::vector<std::string>>{
             {"access", "key", "remove", "e", "k", "--access-user", "u"},
             {"access", "key", "remove", "--access-user", "u", "e", "k"},
             {"access", "key", "remove", "e", "--access-user", "u", "k"}}) {
        // The three lines must give the same record; the joined line in each message tells which
        // ordering failed.
        auto remove = record_of<access::key::Remove>(argv);
        EXPECT_EQ(remove.environment, "e") << cases::joined(argv);
        EXPECT_EQ(remove.key, "k") << cases::joined(argv);
        EXPECT_EQ(remove.access_user, "u") << cases::joined(argv);
    }

    // Neither source, or both, is the handler's to refuse.
    auto none = record_of<access::password::Set>(
        {"access", "password", "set", "e", "--access-user", "u"});
    // A line with no password source parses, with the path unset and the flag false.
    EXPECT_EQ(none.password_file, std::nullopt);
    EXPECT_FALSE(none.password_stdin);
    auto both = record_of<access::password::Set>({"access", "password", "set", "e", "--access-user",
                                                  "u", "--password-file", "p", "--password-stdin"});
    // Both sources are kept side by side in the record; neither overrides the other during
    // parsing.
    EXPECT_EQ(both.password_file, std::filesystem::path("p"));
    EXPECT_TRUE(both.password_stdin);
    EXPECT_EQ(record_of<access::password::Clear>(
                  {"access", "password", "clear", "e", "--access-user", "u"})
                  .access_user,
              "u");

    EXPECT_EQ(record_of<access::Grants>({"access", "grants", "e"}).environment, "e");
    // --user and --access-user are separate fields, so they get different values to catch a
    // mix-up.
    auto grant =
        record_of<access::Grant>({"access", "grant", "e", "--user", "a", "--access-user", "b"});
    EXPECT_EQ(grant.user, "a");
    EXPECT_EQ(grant.access_user, "b");
    // The grant is the second positional, after the environment.
    EXPECT_EQ(record_of<access::UnGrant>({"access", "un-grant", "e", "g"}).grant, "g");
    // This command takes no environment; the refusals below show that an extra word is an error.
    EXPECT_EQ(leaf_of({"access", "received"}), "access received");
    EXPECT_EQ(record_of<access::Logins>({"access", "logins", "e"}).environment, "e");
}

// The tables cover bad switch values, missing arguments and words the commands do not take,
// followed by the help of the groups and the facts used for dispatch.
TEST(AccessCommand, RefusesWhatTheParserChecks) {
    // The shared start of the settings-set lines. Both switches are required, so a row giving only
    // one of them is refused as incomplete, and the rows testing a bad value supply the other one.
    const std::vector<std::string> settings = {"access", "settings-set", "e"};
    // Switch values are case-sensitive: 'On' is refused as firmly as 'yes' or '1'. The message
    // names only on and off, although true and false are accepted too. "password set" has no
    // --password option, so a password typed as its value is refused, and the first line quotes
    // the option, not the password.
    expect_refusals({
        {concat(settings, {"--password", "yes", "--sftp-only", "on"}),
         "error: invalid value 'yes' for '--password <on|off>': expected on or off, not yes"},
        {concat(settings, {"--password", "On", "--sftp-only", "on"}),
         "error: invalid value 'On' for '--password <on|off>': expected on or off, not On"},
        {{"access", "user-set", "e", "l", "--read-only", "1"},
         "error: invalid value '1' for '--read-only <on|off>': expected on or off, not 1"},
        {concat(settings, {"--password", "on"}), kMissing},
        {concat(settings, {"--sftp-only", "on"}), kMissing},
        {{"access", "user", "add", "e", "--username", "u", "--name", "n"}, kMissing},
        {{"access", "key", "remove", "e", "--access-user", "u"}, kMissing},
        {{"access", "password", "set", "e", "--access-user", "u", "--password", "hunter2"},
         "error: unexpected argument '--password' found"},
        {{"access", "received", "e"}, "error: unexpected argument 'e' found"},
        {{"access", "user-show", "e"}, kMissing},
    });
    for (const auto& group : std::vector<std::vector<std::string>>{
             {"access"}, {"access", "user"}, {"access", "key"}, {"access", "password"}}) {
        // Each group stands without a subcommand, so its own help has to come back, not that of
        // its parent: {"access", "key"} must show "harbrix access key [OPTIONS] <COMMAND>".
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
    // Grants received from other companies are about no one company.
    EXPECT_EQ(cases::dispatch_facts({"access", "received"}), std::make_pair(false, true));
    // The pair holds whether --company is read, then whether an account is needed. logins differs
    // from received only in the first.
    EXPECT_EQ(cases::dispatch_facts({"access", "logins", "e"}), std::make_pair(true, true));
}

// Beyond the plain reads, this pins the defaults and several values and combinations that the
// parser lets through without judging them.
TEST(RegistrarCommand, ReadsAndSmallWritesIntoTheirRecords) {
    EXPECT_EQ(leaf_of({"registrar", "contact", "list"}), "registrar contact list");
    EXPECT_EQ(record_of<registrar::contact::Show>({"registrar", "contact", "show", "c"}).uuid, "c");
    // The same command serves with and without a contact: no positional leaves uuid as nullopt,
    // while "c" before --file fills it. The file is required in both forms.
    auto fresh = record_of<registrar::contact::Save>({"registrar", "contact", "save", "--file",
                                                      "c.json"});
    EXPECT_EQ(fresh.uuid, std::nullopt);
    EXPECT_EQ(fresh.file, "c.json");
    EXPECT_EQ(record_of<registrar::contact::Save>(
                  {"registrar", "contact", "save", "c", "--file", "c.json"})
                  .uuid,
              "c");
    EXPECT_EQ(record_of<registrar::contact::Delete>({"registrar", "contact", "delete", "c"}).uuid,
              "c");
    EXPECT_EQ(record_of<registrar::Status>({"registrar", "status", "d"}).domain, "d");

    // With no --page the record already holds 1, so the reader of the record has no absent case to
    // handle.
    EXPECT_EQ(record_of<registrar::History>({"registrar", "history", "d"}).page, 1);
    // Any page the API may answer for, zero and negatives included.
    EXPECT_EQ(record_of<registrar::History>({"registrar", "history", "d", "--page", "-3"}).page,
              -3);
    // The value may also be attached with an equals sign. In the separate form above, "-3" is
    // taken as the value of --page and not as another option.
    EXPECT_EQ(record_of<registrar::History>({"registrar", "history", "d", "--page=0"}).page, 0);

    // action and period have defaults, "register" and 1. dns and nameservers have none and stay
    // nullopt, so a later step can tell whether the user chose them.
    auto quote = record_of<registrar::Quote>({"registrar", "quote", "d"});
    EXPECT_EQ(quote.domain, "d");
    EXPECT_EQ(quote.action, "register");
    EXPECT_EQ(quote.period, 1);
    EXPECT_EQ(quote.dns, std::nullopt);
    EXPECT_EQ(quote.nameservers, std::nullopt);
    // 10 is the highest period allowed; 11 is refused in the last test. The name servers stay one
    // comma-separated text, since the parser does not split them.
    quote = record_of<registrar::Quote>({"registrar", "quote", "d", "--action", "transfer",
                                         "--period", "10", "--dns", "external-nameservers",
                                         "--nameservers", "a.ns,b.ns"});
    EXPECT_EQ(quote.action, "transfer");
    EXPECT_EQ(quote.period, 10);
    EXPECT_EQ(quote.dns, "external-nameservers");
    EXPECT_EQ(quote.nameservers, "a.ns,b.ns");

    // Leaving out --accept-terms is no parse error; the flag is merely false. The operation, by
    // contrast, is required.
    auto supersede = record_of<registrar::SupersedeTransfer>(
        {"registrar", "supersede-transfer", "d", "--operation", "o"});
    EXPECT_EQ(supersede.operation, "o");
    EXPECT_FALSE(supersede.accept_terms);
    // The parser accepts --enabled and --disabled together and sets both flags. Neither of them
    // parses as well, as the line without options below shows, so the record alone does not
    // guarantee exactly one choice.
    auto autorenew = record_of<registrar::Autorenew>(
        {"registrar", "autorenew", "d", "--enabled", "--disabled", "--accept-terms"});
    EXPECT_TRUE(autorenew.enabled);
    EXPECT_TRUE(autorenew.disabled);
    EXPECT_TRUE(autorenew.accept_terms);
    EXPECT_FALSE(record_of<registrar::Autorenew>({"registrar", "autorenew", "d"}).enabled);
    // A single name server passes, because the parser does not count the names in the list.
    auto delegation = record_of<registrar::Nameservers>(
        {"registrar", "nameservers", "d", "--nameservers", "only-one"});
    EXPECT_EQ(delegation.nameservers, "only-one");
    EXPECT_FALSE(delegation.accept_terms);
    // dns must be given here, unlike in quote, while mail may be left out and then stays nullopt.
    auto intent = record_of<registrar::SetupIntent>(
        {"registrar", "setup-intent", "d", "--dns", "provider-default"});
    EXPECT_EQ(intent.dns, "provider-default");
    EXPECT_EQ(intent.mail, std::nullopt);
    EXPECT_EQ(record_of<registrar::Refresh>({"registrar", "refresh", "d"}).domain, "d");
}

// The paid commands share a nested terms part, and register and transfer also carry a registrant
// part. Both are checked once with the least that parses and once with more filled in.
TEST(RegistrarCommand, PaidOperationsCarryTheirTermsAndRegistrant) {
    // The three options every paid command needs, appended to each line by concat. The amount
    // stays text, so "12.50" keeps its trailing zero.
    const std::vector<std::string> terms = {"--quote", "q", "--amount", "12.50", "--currency",
                                            "ZAR"};
    auto reg = record_of<registrar::Register>(concat({"registrar", "register", "d"}, terms));
    EXPECT_EQ(reg.domain, "d");
    EXPECT_EQ(reg.terms.quote, "q");
    EXPECT_EQ(reg.terms.amount, "12.50");
    EXPECT_EQ(reg.terms.currency, "ZAR");
    // The period defaults to 1, as it does for quote.
    EXPECT_EQ(reg.terms.period, 1);
    EXPECT_EQ(reg.terms.dns, std::nullopt);
    EXPECT_EQ(reg.terms.nameservers, std::nullopt);
    EXPECT_FALSE(reg.terms.accept_terms);
    // No registrant detail is required by the parser, and each one left out is nullopt. The loop
    // goes through pointers to the fields, so a failure shows the unexpected value but not which
    // field held it.
    for (const auto* field : {&reg.registrant.name, &reg.registrant.email, &reg.registrant.country,
                              &reg.registrant.province, &reg.registrant.contact,
                              &reg.registrant.postal_code, &reg.registrant.address1,
                              &reg.registrant.address2, &reg.registrant.address3,
                              &reg.registrant.city}) {
        EXPECT_EQ(*field, std::nullopt);
    }

    // Every registrant option gets its own value, so two fields wired to each other's option would
    // be caught, notably the three numbered address lines.
    reg = record_of<registrar::Register>(concat(
        {"registrar", "register", "d"},
        {"--quote", "q", "--amount", "1", "--currency", "ZAR", "--period", "3", "--dns",
         "hosting-managed", "--accept-terms", "--name", "N", "--email", "E", "--country", "ZA",
         "--province", "P", "--contact", "T", "--postal-code", "8001", "--address1", "A1",
         "--address2", "A2", "--address3", "A3", "--city", "C"}));
    EXPECT_EQ(reg.terms.period, 3);
    EXPECT_EQ(reg.terms.dns, "hosting-managed");
    EXPECT_TRUE(reg.terms.accept_terms);
    EXPECT_EQ(reg.registrant.name, "N");
    EXPECT_EQ(reg.registrant.email, "E");
    EXPECT_EQ(reg.registrant.country, "ZA");
    EXPECT_EQ(reg.registrant.province, "P");
    EXPECT_EQ(reg.registrant.contact, "T");
    EXPECT_EQ(reg.registrant.postal_code, "8001");
    EXPECT_EQ(reg.registrant.address1, "A1");
    EXPECT_EQ(reg.registrant.address2, "A2");
    EXPECT_EQ(reg.registrant.address3, "A3");
    EXPECT_EQ(reg.registrant.city, "C");

    // Renew reads the same terms as register but takes no registrant options; the next test shows
    // --name being refused.
    auto renew = record_of<registrar::Renew>(concat({"registrar", "renew", "d"}, terms));
    EXPECT_EQ(renew.terms.amount, "12.50");

    // The transfer key never rides on the command line: a file or standard input.
    auto keyless = record_of<registrar::Transfer>(concat({"registrar", "transfer", "d"}, terms));
    // A transfer with no key source still parses, with the path unset and the flag false, so the
    // missing key has to be noticed after parsing.
    EXPECT_EQ(keyless.epp_key_file, std::nullopt);
    EXPECT_FALSE(keyless.epp_key_stdin);
    // The command's own options stand before the shared terms here, and a single registrant field
    // can be given without the others.
    auto piped = record_of<registrar::Transfer>(
        concat({"registrar", "transfer", "d", "--epp-key-stdin", "--city", "C"}, terms));
    EXPECT_TRUE(piped.epp_key_stdin);
    EXPECT_EQ(piped.registrant.city, "C");
    // The file's path is what the record holds; parsing the line does not replace it with the key
    // inside the file.
    EXPECT_EQ(record_of<registrar::Transfer>(
                  concat({"registrar", "transfer", "d", "--epp-key-file", "key.txt"}, terms))
                  .epp_key_file,
              std::filesystem::path("key.txt"));
}

// These rows fix the limits of the numbers, the exact spelling of the modes and the arguments that
// may not be left out.
TEST(RegistrarCommand, RefusesWhatTheParserChecks) {
    // A complete set of terms, so that a row using it is refused for the fault it tests and not
    // for a missing term.
    const std::vector<std::string> terms = {"--quote", "q", "--amount", "1", "--currency", "C"};
    // The period range 1..=10 is tested just outside both ends, with 0 and 11. A word such as "-1"
    // or "-3x" is taken as the option's value and then refused for its content, whereas "--page
    // --page" counts as having no value at all. Modes must match exactly: neither the shortened
    // 'external' nor the capitalised 'Hosting-Managed' is accepted.
    expect_refusals({
        {{"registrar", "quote", "d", "--period", "0"},
         "error: invalid value '0' for '--period <N>': 0 is not in 1..=10"},
        {{"registrar", "quote", "d", "--period", "11"},
         "error: invalid value '11' for '--period <N>': 11 is not in 1..=10"},
        {concat({"registrar", "register", "d", "--period", "11"}, terms),
         "error: invalid value '11' for '--period <N>': 11 is not in 1..=10"},
        {{"registrar", "quote", "d", "--action", "restore"},
         "error: invalid value 'restore' for '--action <ACTION>'"},
        {{"registrar", "quote", "d", "--dns", "external"},
         "error: invalid value 'external' for '--dns <MODE>'"},
        {{"registrar", "setup-intent", "d", "--dns", "Hosting-Managed"},
         "error: invalid value 'Hosting-Managed' for '--dns <MODE>'"},
        {{"registrar", "history", "d", "--page", "x"},
         "error: invalid value 'x' for '--page <N>': invalid digit found in string"},
        {{"registrar", "history", "d", "--page", "-3x"},
         "error: invalid value '-3x' for '--page <N>': invalid digit found in string"},
        {{"registrar", "history", "d", "--page", "--page"},
         "error: a value is required for '--page <N>' but none was supplied"},
        {concat({"registrar", "renew", "d", "--period", "-1"}, terms),
         "error: invalid value '-1' for '--period <N>': -1 is not in 1..=10"},
        {concat({"registrar", "renew", "d", "--name", "X"}, terms),
         "error: unexpected argument '--name' found"},
        {concat({"registrar", "transfer", "d", "--epp-key", "secret"}, terms),
         "error: unexpected argument '--epp-key' found"},
        {{"registrar", "register", "d", "--quote", "q", "--amount", "1"}, kMissing},
        {{"registrar", "register", "--quote", "q", "--amount", "1", "--currency", "C"}, kMissing},
        {{"registrar", "supersede-transfer", "d"}, kMissing},
        {{"registrar", "nameservers", "d"}, kMissing},
        {{"registrar", "setup-intent", "d"}, kMissing},
        {{"registrar", "contact", "save"}, kMissing},
    });
    // Both levels need a subcommand, and each must print the usage line with its own full path.
    expect_help_as_failure({"registrar"}, "harbrix registrar [OPTIONS] <COMMAND>");
    expect_help_as_failure({"registrar", "contact"}, "harbrix registrar contact [OPTIONS] <COMMAND>");
}

}  // namespace
}  // namespace company_access_registrar_commands_test
}  // namespace harbrix::cli
