// The command lines of auth, secret-connection and dns.

#include <gtest/gtest.h>

#include "cli/help.hpp"
#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace auth_secret_connection_dns_commands_test {
namespace {

using cases::dispatch_facts;
using cases::expect_help_as_failure;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using cases::kMissing;

// leaf_of gives the space-joined path of the subcommand the parser settled on, and record_of
// returns the typed record that subcommand fills. The bare groups factors and notifications count
// as leaves of their own, so each is checked alone here and again with a subcommand behind it.
TEST(AuthCommand, FactorsPushClosureAndNotifications) {
    // factors and notifications list when no subcommand follows.
    EXPECT_EQ(leaf_of({"auth", "factors"}), "auth factors");
    // The returned record is not inspected. Naming auth::Factors ties the bare group to its own
    // record type, on top of the path compared above.
    record_of<auth::Factors>({"auth", "factors"});
    EXPECT_EQ(leaf_of({"auth", "notifications"}), "auth notifications");
    record_of<auth::Notifications>({"auth", "notifications"});

    EXPECT_EQ(record_of<auth::factors::BeginTotp>({"auth", "factors", "begin-totp", "--out", "t"})
                  .out,
              std::filesystem::path("t"));
    // Neither code source is required by the parser: the bare command parses, with no path and the
    // flag false.
    auto code = record_of<auth::factors::ConfirmTotp>({"auth", "factors", "confirm-totp"});
    EXPECT_EQ(code.code_file, std::nullopt);
    EXPECT_FALSE(code.code_stdin);
    // Both sources together are accepted too, and both fields are filled. Whoever consumes this
    // record has to cope with no source, one source or two.
    code = record_of<auth::factors::ConfirmTotp>(
        {"auth", "factors", "confirm-totp", "--code-stdin", "--code-file", "c"});
    EXPECT_TRUE(code.code_stdin);
    EXPECT_EQ(code.code_file, std::filesystem::path("c"));
    EXPECT_EQ(leaf_of({"auth", "factors", "remove-totp"}), "auth factors remove-totp");
    EXPECT_EQ(record_of<auth::factors::RecoveryCodes>(
                  {"auth", "factors", "recovery-codes", "--out", "codes.txt"})
                  .out,
              std::filesystem::path("codes.txt"));
    EXPECT_EQ(record_of<auth::factors::RemovePasskey>({"auth", "factors", "remove-passkey", "p"})
                  .passkey,
              "p");

    EXPECT_EQ(record_of<auth::push::Register>({"auth", "push", "register", "--file", "t.json"})
                  .file,
              "t.json");
    // The stdin flag alone is enough. The file field stays std::nullopt, so an option that was not
    // typed can be told apart from an empty path.
    auto unpushed = record_of<auth::push::Remove>({"auth", "push", "remove", "--push-token-stdin"});
    EXPECT_TRUE(unpushed.push_token_stdin);
    EXPECT_EQ(unpushed.push_token_file, std::nullopt);
    EXPECT_EQ(record_of<auth::closure::Request>({"auth", "closure", "request", "--file", "r"}).file,
              "r");
    EXPECT_EQ(leaf_of({"auth", "closure", "show"}), "auth closure show");
    // read takes the notification as a positional argument, while read-all takes none, so only its
    // path is checked.
    EXPECT_EQ(record_of<auth::notifications::Read>({"auth", "notifications", "read", "n"})
                  .notification,
              "n");
    EXPECT_EQ(leaf_of({"auth", "notifications", "read-all"}), "auth notifications read-all");
}

// These account commands share one convention: an option left out stays std::nullopt and a switch
// left out stays false. The parser fills in no defaults, and giving one of these fields a default
// value would make the matching check fail.
TEST(AuthCommand, SessionsPictureAndTheAccountItself) {
    auto start = record_of<auth::impersonate::Start>(
        {"auth", "impersonate", "start", "--target", "T", "--reason", "R", "--store-as", "P"});
    EXPECT_EQ(start.target, "T");
    EXPECT_EQ(start.reason, "R");
    // --minutes was not typed, so the length of the impersonation is still undecided when the
    // record leaves the parser.
    EXPECT_EQ(start.minutes, std::nullopt);
    EXPECT_EQ(start.store_as, "P");
    // The profile name is checked by the handler, after it trims; the parser keeps it as typed.
    for (const char* name : {"../x", " ops "}) {
        // For " ops " the record must hold all five characters, with both spaces. For "../x" it
        // must keep the dots and the slash.
        EXPECT_EQ(record_of<auth::impersonate::Start>({"auth", "impersonate", "start", "--target",
                                                       "T", "--reason", "R", "--store-as", name})
                      .store_as,
                  name);
    }
    // 1 is the smallest number of minutes the parser takes. The value 0 is refused in
    // RefusesWhatTheParserChecks.
    EXPECT_EQ(record_of<auth::impersonate::Start>({"auth", "impersonate", "start", "--target", "T",
                                                   "--reason", "R", "--store-as", "P",
                                                   "--minutes", "1"})
                  .minutes,
              1);
    // None of these three takes an argument, so the expected path is built from the word itself:
    // "stop" must give "auth impersonate stop".
    for (const char* bare : {"status", "stop", "list"}) {
        EXPECT_EQ(leaf_of({"auth", "impersonate", bare}), std::string("auth impersonate ") + bare);
    }
    EXPECT_EQ(record_of<auth::impersonate::End>({"auth", "impersonate", "end", "s"}).session, "s");
    // The image path is optional at this level, so set without a file still parses and leaves the
    // field empty.
    EXPECT_EQ(record_of<auth::picture::Set>({"auth", "picture", "set"}).image_file, std::nullopt);
    EXPECT_EQ(record_of<auth::picture::Set>({"auth", "picture", "set", "--image-file", "me.webp"})
                  .image_file,
              "me.webp");
    EXPECT_EQ(leaf_of({"auth", "picture", "remove"}), "auth picture remove");

    // The bare command parses although no source is given for either password. All four fields are
    // checked, because each password has its own file option and its own stdin switch.
    auto password = record_of<auth::Password>({"auth", "password"});
    EXPECT_EQ(password.current_password_file, std::nullopt);
    EXPECT_FALSE(password.current_password_stdin);
    EXPECT_EQ(password.new_password_file, std::nullopt);
    EXPECT_FALSE(password.new_password_stdin);
    // The two passwords are sourced independently: here the current one comes from standard input
    // and the new one from a file. The two fields not typed this time are not checked again.
    password = record_of<auth::Password>(
        {"auth", "password", "--current-password-stdin", "--new-password-file", "n"});
    EXPECT_TRUE(password.current_password_stdin);
    EXPECT_EQ(password.new_password_file, std::filesystem::path("n"));

    // Only the e-mail was typed, so name stays std::nullopt. That is how a profile change keeps
    // "not mentioned" apart from "set to this value".
    auto profile = record_of<auth::Profile>({"auth", "profile", "--email", "e@x"});
    EXPECT_EQ(profile.email, "e@x");
    EXPECT_EQ(profile.name, std::nullopt);
    EXPECT_EQ(profile.current_password_file, std::nullopt);
    EXPECT_FALSE(profile.current_password_stdin);

    // --name and --email identify the new account. A password source is optional to the parser:
    // the dispatch test below parses the same command with no password option at all.
    auto signup = record_of<auth::Register>(
        {"auth", "register", "--name", "N", "--email", "e@x", "--password-stdin"});
    EXPECT_EQ(signup.name, "N");
    EXPECT_EQ(signup.email, "e@x");
    EXPECT_TRUE(signup.password_stdin);
    EXPECT_EQ(signup.password_file, std::nullopt);
    EXPECT_EQ(record_of<auth::ForgotPassword>({"auth", "forgot-password", "--email", "e"}).email,
              "e");
    // The token and the password may come from different places in one call, here standard input
    // and a file. Only the password half of the record is compared.
    auto reset = record_of<auth::ResetPassword>(
        {"auth", "reset-password", "--email", "e", "--password-file", "p", "--token-stdin"});
    EXPECT_EQ(reset.password_file, std::filesystem::path("p"));
    EXPECT_FALSE(reset.password_stdin);
    EXPECT_EQ(leaf_of({"auth", "verify-email"}), "auth verify-email");
    // --local is a plain switch: it is false when absent and true when typed once. Typing it twice
    // is refused rather than ignored.
    EXPECT_FALSE(record_of<auth::Logout>({"auth", "logout"}).local);
    EXPECT_TRUE(record_of<auth::Logout>({"auth", "logout", "--local"}).local);
}

// Each entry pairs a command line with the error it must produce. kMissing stands for the refusal
// given when a required argument was left out, so those entries do not spell out which argument it
// was.
TEST(AuthCommand, RefusesWhatTheParserChecks) {
    // The shared command line stops right after --minutes, so one more word completes it and the
    // cases built on it differ only in that word.
    const std::vector<std::string> start = {"auth",     "impersonate", "start", "--target",
                                            "T",        "--reason",    "R",     "--store-as",
                                            "P",        "--minutes"};
    // The vector is copied before the value is appended. The word "0" from one case therefore
    // cannot leak into the command line for "ten".
    auto with = [&](const char* minutes) {
        auto argv = start;
        argv.push_back(minutes);
        return argv;
    };
    // The two --minutes cases fail at different stages: "0" reads as a number but lies below the
    // range, while "ten" has no digits to read. The entries for --new-password, --code and
    // --push-token show that a secret cannot be typed on the command line. Those names are unknown
    // arguments, and they are not taken as short forms of the longer -file and -stdin options.
    expect_refusals({
        {with("0"),
         "error: invalid value '0' for '--minutes <N>': 0 is not in 1..=9223372036854775807"},
        {with("ten"),
         "error: invalid value 'ten' for '--minutes <N>': invalid digit found in string"},
        {{"auth", "impersonate", "start", "--target", "T", "--reason", "R"}, kMissing},
        {{"auth", "factors", "begin-totp"}, kMissing},
        {{"auth", "push", "register"}, kMissing},
        {{"auth", "closure", "request"}, kMissing},
        {{"auth", "register", "--email", "e"}, kMissing},
        {{"auth", "reset-password"}, kMissing},
        {{"auth", "password", "--new-password", "hunter2"},
         "error: unexpected argument '--new-password' found"},
        {{"auth", "factors", "confirm-totp", "--code", "123456"},
         "error: unexpected argument '--code' found"},
        {{"auth", "push", "remove", "--push-token", "t"},
         "error: unexpected argument '--push-token' found"},
        {{"auth", "logout", "--local", "--local"},
         "error: the argument '--local' cannot be used multiple times"},
    });
    // These groups do nothing on their own, so the bare group prints its help and counts as a
    // failure. factors and notifications are absent because they parse alone. For {"auth", "push"}
    // the expected usage is "harbrix auth push [OPTIONS] <COMMAND>".
    for (const auto& group : std::vector<std::vector<std::string>>{{"auth"},
                                                                   {"auth", "push"},
                                                                   {"auth", "closure"},
                                                                   {"auth", "impersonate"},
                                                                   {"auth", "picture"}}) {
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
}

// dispatch_facts returns a pair: first whether the command reads --company, then whether it needs
// an account. Both are properties of the parsed subcommand, so the option values here are
// placeholders that only have to satisfy the parser.
TEST(AuthCommand, OnlyImpersonationReadsTheCompanyAndTheSessionlessNeedNoAccount) {
    EXPECT_EQ(dispatch_facts({"auth", "impersonate", "start", "--target", "T", "--reason", "R",
                              "--store-as", "P"}),
              std::make_pair(true, true));
    EXPECT_EQ(dispatch_facts({"auth", "impersonate", "status"}), std::make_pair(true, true));
    // stop does not read the company although start and status do, so the first fact is settled by
    // each subcommand and not by the impersonate group.
    EXPECT_EQ(dispatch_facts({"auth", "impersonate", "stop"}), std::make_pair(false, true));
    EXPECT_EQ(dispatch_facts({"auth", "factors"}), std::make_pair(false, true));
    // Registering and the two password recovery commands are for people who have no session yet,
    // so the second fact is false for them. Turning it true would demand an account from someone
    // who is trying to get one.
    EXPECT_EQ(dispatch_facts({"auth", "register", "--name", "n", "--email", "e"}),
              std::make_pair(false, false));
    EXPECT_EQ(dispatch_facts({"auth", "forgot-password", "--email", "e"}),
              std::make_pair(false, false));
    EXPECT_EQ(dispatch_facts({"auth", "reset-password", "--email", "e"}),
              std::make_pair(false, false));
    // logout needs no account either, whereas verify-email on the next line does, although both
    // are typed without any argument.
    EXPECT_EQ(dispatch_facts({"auth", "logout"}), std::make_pair(false, false));
    EXPECT_EQ(dispatch_facts({"auth", "verify-email"}), std::make_pair(false, true));
}

TEST(SecretConnectionCommand, EverySubcommandIntoItsRecord) {
    // Positional arguments are filled from left to right: the environment first, then the
    // connection where a subcommand has one. The values "e" and "c" differ so that swapped fields
    // would show up.
    EXPECT_EQ(record_of<secret_connection::List>({"secret-connection", "list", "e"}).environment,
              "e");
    auto show = record_of<secret_connection::Show>({"secret-connection", "show", "e", "c"});
    EXPECT_EQ(show.environment, "e");
    EXPECT_EQ(show.connection, "c");
    EXPECT_EQ(record_of<secret_connection::Preview>({"secret-connection", "preview", "e", "c"})
                  .connection,
              "c");
    EXPECT_EQ(record_of<secret_connection::Test>({"secret-connection", "test", "e", "c"}).connection,
              "c");
    EXPECT_EQ(record_of<secret_connection::Sync>({"secret-connection", "sync", "e", "c"}).connection,
              "c");
    EXPECT_EQ(
        record_of<secret_connection::Revoke>({"secret-connection", "revoke", "e", "c"}).connection,
        "c");
    EXPECT_EQ(
        record_of<secret_connection::Remove>({"secret-connection", "remove", "e", "c"}).connection,
        "c");

    // Any provider kind and any endpoint scheme: the handler sends them unchanged.
    auto add = record_of<secret_connection::Add>(
        {"secret-connection", "add", "e", "--provider", "P", "--endpoint", "http://vault.local",
         "--project-id", "I", "--remote-environment", "S", "--client-id", "C"});
    EXPECT_EQ(add.environment, "e");
    // The add record has two nested parts: target says where the remote values live, and identity
    // says who reads them. rotate carries the same identity part, so a change to those options
    // touches both commands.
    EXPECT_EQ(add.target.provider, "P");
    EXPECT_EQ(add.target.endpoint, "http://vault.local");
    EXPECT_EQ(add.target.project_id, "I");
    EXPECT_EQ(add.target.remote_environment, "S");
    // --ca-file is optional, and so are both secret sources checked below. --client-id is
    // required, as the refusals further down show.
    EXPECT_EQ(add.target.ca_file, std::nullopt);
    EXPECT_EQ(add.identity.client_id, "C");
    EXPECT_EQ(add.identity.client_secret_file, std::nullopt);
    EXPECT_FALSE(add.identity.client_secret_stdin);

    // rotate names an existing connection and supplies a new identity. Here the secret source is
    // the stdin switch, so the file field must stay empty.
    auto rotate = record_of<secret_connection::Rotate>(
        {"secret-connection", "rotate", "e", "c", "--client-id", "X", "--client-secret-stdin"});
    EXPECT_EQ(rotate.connection, "c");
    EXPECT_EQ(rotate.identity.client_id, "X");
    EXPECT_TRUE(rotate.identity.client_secret_stdin);
    EXPECT_EQ(rotate.identity.client_secret_file, std::nullopt);
    // Both secret sources pass the parser; the handler refuses them.
    rotate = record_of<secret_connection::Rotate>({"secret-connection", "rotate", "e", "c",
                                                   "--client-id", "X", "--client-secret-stdin",
                                                   "--client-secret-file", "s"});
    EXPECT_EQ(rotate.identity.client_secret_file, std::filesystem::path("s"));

    // The name belongs to the local side of the mapping, the path and the key to the remote side.
    // Three different values make sure that none of them lands in another's field.
    auto link = record_of<secret_connection::Link>({"secret-connection", "link", "e", "c",
                                                    "--name", "DB_PASSWORD", "--remote-path", "/db",
                                                    "--remote-key", "password"});
    EXPECT_EQ(link.link.name, "DB_PASSWORD");
    EXPECT_EQ(link.link.remote_path, "/db");
    EXPECT_EQ(link.link.remote_key, "password");
    // unlink takes three positional arguments, and the third one is the reference. With only two
    // of them the line is refused as incomplete.
    EXPECT_EQ(record_of<secret_connection::Unlink>({"secret-connection", "unlink", "e", "c", "r"})
                  .reference,
              "r");
}

// Both pages are compared character for character, including order, wording and column spacing.
// Adding, renaming or moving a subcommand or an option therefore means updating the expected text
// here as well.
TEST(SecretConnectionCommand, HelpListsTheSubcommandsAndAddsOptionsInOrder) {
    platform::MapEnvironment env;
    // Cuts the page at the heading of the global options, so a change to those does not disturb
    // this test. The newline before the heading is cut too, which leaves one line break after the
    // last option. If the heading were absent, find would return npos and substr would keep the
    // whole page.
    auto own = [&](const Command& command) {
        std::string help = render_help(command, false, env);
        return help.substr(0, help.find("\nGlobal options:\n"));
    };
    // The lookup result is dereferenced at once, so the name given here has to exist in the
    // command tree. The same holds for "add" below.
    const Command& group = *cases::tree().find_subcommand("secret-connection");
    // Descriptions start two spaces after the longest name. "preview" has seven letters and gets
    // two spaces, so "add" with three letters gets six.
    EXPECT_EQ(own(group),
              "An environment's connections to a customer's own secret manager\n"
              "\n"
              "Usage: harbrix secret-connection [OPTIONS] <COMMAND>\n"
              "\n"
              "Commands:\n"
              "  list     The environment's connections and the providers it may use\n"
              "  show     One connection as it stands\n"
              "  preview  Which mapped names a refresh would reach, and from where\n"
              "  test     Prove the identity can reach the folder and read its keys\n"
              "  add      Connect a secret manager, with the identity read from a private file or "
              "stdin\n"
              "  link     Map a remote key onto a declared secret name\n"
              "  unlink   Stop supplying one mapped name\n"
              "  sync     Refresh every mapping now\n"
              "  rotate   Replace the machine identity, keeping the connection and its mappings\n"
              "  revoke   Stop serving new values. Values already loaded are retained\n"
              "  remove   Delete the connection, its mappings and our copy of the identity\n"
              "\n"
              "Options:\n"
              "  -h, --help  Print help (see more with '--help')\n");
    // The usage line spells out the required options in their order, then the positional argument.
    // Optional ones such as --ca-file are covered by [OPTIONS] and appear only in the list. The
    // description column is set by the widest entries: "--remote-environment <SLUG>" and
    // "--client-secret-file <PATH>" have 27 characters each, followed by two spaces.
    EXPECT_EQ(own(*group.find_subcommand("add")),
              "Connect a secret manager, with the identity read from a private file or stdin\n"
              "\n"
              "Usage: harbrix secret-connection add [OPTIONS] --provider <KIND> --endpoint <URL> "
              "--project-id <ID> --remote-environment <SLUG> --client-id <ID> <ENVIRONMENT>\n"
              "\n"
              "Arguments:\n"
              "  <ENVIRONMENT>  The environment the connection is made on\n"
              "\n"
              "Options:\n"
              "      --provider <KIND>            The secret manager kind. Infisical is "
              "supported\n"
              "      --endpoint <URL>             The provider's API base address. HTTPS "
              "only\n"
              "      --project-id <ID>            The provider project the values live in\n"
              "      --remote-environment <SLUG>  The provider's own environment slug, such "
              "as production\n"
              "      --ca-file <PATH>             A public CA certificate for a "
              "customer-hosted instance, read from a private file\n"
              "      --client-id <ID>             The machine identity's client id\n"
              "      --client-secret-file <PATH>  The private file holding the machine "
              "identity's client secret\n"
              "      --client-secret-stdin        Read the client secret from standard input "
              "instead of a file\n"
              "  -h, --help                       Print help (see more with '--help')\n");
}

// The cases fall on both sides of the argument count: list takes one positional, so a second is
// unexpected, while show needs two and gets one. The add case lacks only --client-id and the link
// case only --remote-key. --client-secret is unknown, because the secret enters through a file or
// standard input.
TEST(SecretConnectionCommand, RefusesWhatTheParserChecks) {
    expect_refusals({
        {{"secret-connection", "list", "e", "c"}, "error: unexpected argument 'c' found"},
        {{"secret-connection", "unlink", "e", "c"}, kMissing},
        {{"secret-connection", "show", "e"}, kMissing},
        {{"secret-connection", "add", "e", "--provider", "P", "--endpoint", "U", "--project-id",
          "I", "--remote-environment", "S"},
         kMissing},
        {{"secret-connection", "rotate", "e", "c", "--client-id", "X", "--client-secret", "s"},
         "error: unexpected argument '--client-secret' found"},
        {{"secret-connection", "link", "e", "c", "--name", "N", "--remote-path", "p"}, kMissing},
    });
    expect_help_as_failure({"secret-connection"}, "harbrix secret-connection [OPTIONS] <COMMAND>");
}

// Several fields are called template_ with a trailing underscore because template is a reserved
// word in C++. Which positional ends up in uuid depends on the subcommand: for template show it is
// the template itself, for template preview and apply it is the second argument.
TEST(DnsCommand, EverySubcommandIntoItsRecord) {
    EXPECT_EQ(record_of<dns::Zone>({"dns", "zone", "d"}).uuid, "d");
    EXPECT_EQ(record_of<dns::Export>({"dns", "export", "d"}).uuid, "d");
    EXPECT_EQ(record_of<dns::Enable>({"dns", "enable", "d"}).uuid, "d");
    EXPECT_EQ(leaf_of({"dns", "template", "list"}), "dns template list");
    EXPECT_EQ(record_of<dns::templates::Show>({"dns", "template", "show", "t"}).uuid, "t");
    auto preview = record_of<dns::templates::Preview>({"dns", "template", "preview", "t", "d"});
    EXPECT_EQ(preview.template_, "t");
    EXPECT_EQ(preview.uuid, "d");
    auto apply = record_of<dns::templates::Apply>({"dns", "template", "apply", "t", "d"});
    EXPECT_EQ(apply.template_, "t");
    EXPECT_EQ(apply.uuid, "d");
    // The positional template is optional for save: without it template_ is std::nullopt, and with
    // "t" it holds that value. --file is needed either way.
    auto fresh = record_of<dns::templates::Save>({"dns", "template", "save", "--file", "t.json"});
    EXPECT_EQ(fresh.template_, std::nullopt);
    EXPECT_EQ(fresh.file, "t.json");
    EXPECT_EQ(record_of<dns::templates::Save>({"dns", "template", "save", "t", "--file", "t.json"})
                  .template_,
              "t");
    EXPECT_EQ(record_of<dns::templates::Delete>({"dns", "template", "delete", "t"}).template_, "t");
    // --description was not typed, so the record carries no value instead of an empty text.
    auto copied =
        record_of<dns::templates::FromZone>({"dns", "template", "from-zone", "d", "--name", "N"});
    EXPECT_EQ(copied.uuid, "d");
    EXPECT_EQ(copied.name, "N");
    EXPECT_EQ(copied.description, std::nullopt);

    auto set = record_of<dns::record::Set>({"dns", "record", "set", "d", "--file", "r.json"});
    EXPECT_EQ(set.file, "r.json");
    // A record is singled out by name and type together, and leaving out --type is refused. "@"
    // passes through unchanged, and the type is stored in record_type.
    auto removed = record_of<dns::record::Remove>(
        {"dns", "record", "remove", "d", "--name", "@", "--type", "TXT"});
    EXPECT_EQ(removed.name, "@");
    EXPECT_EQ(removed.record_type, "TXT");

    // The mode is the first positional and the domain the second. Both accepted words are tried,
    // and each must be stored as typed.
    for (const char* mode : {"signed", "unsigned"}) {
        auto dnssec = record_of<dns::Dnssec>({"dns", "dnssec", mode, "d"});
        EXPECT_EQ(dnssec.mode, mode);
        EXPECT_EQ(dnssec.uuid, "d");
    }
    EXPECT_EQ(record_of<dns::Handover>({"dns", "handover", "d"}).uuid, "d");
    // preview and apply take the same shape, a domain and a --file. The file value is kept as the
    // text "z".
    auto review = record_of<dns::imports::Preview>({"dns", "import", "preview", "d", "--file", "z"});
    EXPECT_EQ(review.uuid, "d");
    EXPECT_EQ(review.file, "z");
    EXPECT_EQ(record_of<dns::imports::Apply>({"dns", "import", "apply", "d", "--file", "z"}).file,
              "z");
}

// The mode is matched exactly, so "Signed" is refused although "signed" is accepted. A valid mode
// with no domain after it is a missing argument, not a bad value. A second --file is an error, so
// the last one does not quietly win.
TEST(DnsCommand, RefusesWhatTheParserChecks) {
    expect_refusals({
        // The mode comes first, so a domain in its place is a mode the parser does not know.
        {{"dns", "dnssec", "d", "signed"}, "error: invalid value 'd' for '<MODE>'"},
        {{"dns", "dnssec", "Signed", "d"}, "error: invalid value 'Signed' for '<MODE>'"},
        {{"dns", "dnssec", "signed"}, kMissing},
        {{"dns", "record", "remove", "d", "--name", "www"}, kMissing},
        {{"dns", "template", "save"}, kMissing},
        {{"dns", "template", "preview", "t"}, kMissing},
        {{"dns", "import", "apply", "d"}, kMissing},
        {{"dns", "zone", "d", "e"}, "error: unexpected argument 'e' found"},
        {{"dns", "record", "set", "d", "--file", "a", "--file", "b"},
         "error: the argument '--file <PATH>' cannot be used multiple times"},
    });
    // None of these four groups has an action of its own, so each prints its help and fails when
    // typed bare.
    for (const auto& group : std::vector<std::vector<std::string>>{
             {"dns"}, {"dns", "template"}, {"dns", "record"}, {"dns", "import"}}) {
        expect_help_as_failure(group, "harbrix " + cases::joined(group) + " [OPTIONS] <COMMAND>");
    }
}

}  // namespace
}  // namespace auth_secret_connection_dns_commands_test
}  // namespace harbrix::cli
