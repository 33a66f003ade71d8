/*
 * Builds the `auth` branch of the command tree: a leaf pairs a record type with the arguments, if
 * it has any, that fill the record's fields, and with the handler that runs it. Control enters at
 * declare_auth, which wraps the bare Command, opens its subcommand group and hands the nested
 * groups to the declare_* helpers. Those take a Group by value and return nothing, so a Group
 * works as a handle on the tree being built. Small Arg builders keep ids, flag names and value
 * names alike where several commands take the same input. Nothing here reads a secret or calls the
 * API; that is left to the handlers.
 */
#include "cli/tree/auth.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/auth/auth.hpp"

namespace harbrix::cli {
namespace {

// The first line repeats the short about text of `profile` with a full stop added, so the two have
// to be edited together. The pieces are adjacent literals joined into one string, which is why
// each piece that runs on ends in its own space.
constexpr const char* kProfileLongAbout =
    "Change the account's own name or address.\n"
    "\n"
    "The API asks for the current password once the address changes, so both secret sources "
    "carry it; the read of the fields that were not named happens inside the send, so "
    "`--dry-run` never spends one.";

// Explains why `reset-password` declares no token argument of its own. Its first line also repeats
// that command's short about text.
constexpr const char* kResetPasswordLongAbout =
    "Finish the password-reset journey with the token from the mail. Needs no session.\n"
    "\n"
    "The token comes from the global --token-file or --token-stdin: a local argument with that "
    "identifier would take over the global one's identifier and bind it. There is no bearer "
    "token on this command for it to be confused with: it sends none.";

// The id is the argument's internal name, written with underscores, and the long name is what the
// user types, written with hyphens: `code_file` is given as `--code-file`. The option is left not
// required, because the commands using it also offer a stdin flag as the other source. Callers
// that pass no help text get an empty one.
Arg file_path_option(std::string_view id, std::string_view long_name, std::string_view value_name,
                     std::string_view help = {}) {
    return option(id, long_name).value_name(value_name).help(help);
}

// Required, because the `out` fields it fills are plain paths with no way to say "not given". Both
// users, begin-totp and recovery-codes, save secrets there.
Arg out_option() {
    return option("out", "out").value_name("OUT").required();
}

// The value lands in a plain string field, so the parse keeps the path as typed and leaves opening
// the JSON file to the handler.
Arg request_file_option(std::string_view help = {}) {
    return option("file", "file").value_name("FILE").required().help(help);
}

// Shared with current_password_stdin by `password` and `profile`. The `current_` prefix keeps the
// id apart from `new_password_file`, which `password` declares beside it.
Arg current_password_file() {
    return file_path_option("current_password_file", "current-password-file", "PATH",
                            "The current password, read from a private file");
}

Arg current_password_stdin() {
    return flag("current_password_stdin", "current-password-stdin")
        .help("Read the current password from stdin, so it never reaches argv");
}

// Only the help text varies: `register` reads a first password and `reset-password` a new one,
// both under the same id and flag.
Arg password_stdin(const char* help) {
    return flag("password_stdin", "password-stdin").help(help);
}

// For commands that cannot work without an address. `profile` declares its own `--email` instead,
// since there the address is optional.
Arg address_option(const char* help) {
    return option("email", "email").value_name("ADDRESS").required().help(help);
}

// The using directive stays inside each helper because record names repeat between the nested
// namespaces: `Remove` exists in both push and picture, and one directive for both at file level
// would make the name ambiguous.
void declare_factors(Group choice) {
    using namespace auth::factors;
    choice.add<BeginTotp>("begin-totp")
        .about("Begin TOTP enrolment, saving its secret and provisioning URI only in this new file")
        .arg(&BeginTotp::out, out_option())
        .runs<run_auth_factors_begin_totp>();
    // Neither source is marked required and nothing ties the two together, so the parse accepts
    // none, one or both. The handler receives code_file and code_stdin as they came and has to
    // settle on one.
    choice.add<ConfirmTotp>("confirm-totp")
        .about("Verify TOTP enrolment with a one-use code from a private file or stdin")
        .arg(&ConfirmTotp::code_file, file_path_option("code_file", "code-file", "CODE_FILE"))
        .arg(&ConfirmTotp::code_stdin, flag("code_stdin", "code-stdin"))
        .runs<run_auth_factors_confirm_totp>();
    choice.add<RemoveTotp>("remove-totp")
        .about("Remove this account's authenticator app")
        .runs<run_auth_factors_remove_totp>();
    choice.add<RecoveryCodes>("recovery-codes")
        .about("Replace recovery codes, saving them only in this new file")
        .arg(&RecoveryCodes::out, out_option())
        .runs<run_auth_factors_recovery_codes>();
    choice.add<RemovePasskey>("remove-passkey")
        .about("Remove one passkey from this account, identified by its public UUID")
        .arg(&RemovePasskey::passkey, positional("passkey").value_name("PASSKEY").required())
        .runs<run_auth_factors_remove_passkey>();
}

void declare_push(Group choice) {
    using namespace auth::push;
    choice.add<Register>("register")
        .about("Register a push token using its generated JSON request (no value on argv)")
        .arg(&Register::file, request_file_option("JSON request: token"))
        .runs<run_auth_push_register>();
    // The `push-` prefix matters: the root already has --token-file and --token-stdin, and a local
    // argument reusing their identifiers would bind in their place. The token to remove would then
    // be confused with the credential the command signs in with.
    choice.add<Remove>("remove")
        .about("Remove a push token read from a private file or stdin")
        .arg(&Remove::push_token_file,
             file_path_option("push_token_file", "push-token-file", "PUSH_TOKEN_FILE"))
        .arg(&Remove::push_token_stdin, flag("push_token_stdin", "push-token-stdin"))
        .runs<run_auth_push_remove>();
}

void declare_closure(Group choice) {
    using namespace auth::closure;
    // The reviewed inventory and the password proof travel inside the request file, so neither
    // appears as an argument.
    choice.add<Request>("request")
        .about("Close the signed-in account against its reviewed inventory and password proof")
        .arg(&Request::file, request_file_option())
        .runs<run_auth_closure_request>();
    choice.add<Show>("show")
        .about("The closure review, if a closure has been requested")
        .runs<run_auth_closure_show>();
}

void declare_notifications(Group choice) {
    using namespace auth::notifications;
    choice.add<Read>("read")
        .about("Mark one notification read")
        .arg(&Read::notification, positional("notification")
                                      .value_name("NOTIFICATION")
                                      .required()
                                      .help("The notification to mark read"))
        .runs<run_auth_notifications_read>();
    // Takes no argument and has its own name, so leaving the identifier off `read` is a parse
    // error and cannot turn into marking everything.
    choice.add<ReadAll>("read-all").about("Mark every notification read").runs<run_auth_notifications_read_all>();
}

void declare_impersonate(Group choice) {
    using namespace auth::impersonate;
    // Starting and reading an impersonation name the company it happens in, which the session
    // records; nothing else here is about a company.
    choice.add<Start>("start")
        .about("Begin impersonating a user, storing the token in a profile of its own")
        .reads_company(true)
        .arg(&Start::target, option("target", "target")
                                 .value_name("UUID")
                                 .required()
                                 .help("The user to act as"))
        .arg(&Start::reason,
             option("reason", "reason")
                 .value_name("TEXT")
                 .required()
                 .help("Why the impersonation is happening; the API records it on the session"))
        .arg(&Start::minutes,
             option("minutes", "minutes")
                 .value_name("N")
                 .kind(make_at_least_one_parser())
                 .help("How long the session lasts; the platform's own bound applies"))
        .arg(&Start::store_as, option("store_as", "store-as")
                                   .value_name("NAME")
                                   .required()
                                   .help("The profile the impersonation token is stored under"))
        .runs<run_auth_impersonate_start>();
    // `status` and `stop` take no argument because they concern the session in use. `end` needs an
    // identifier because it can name another of the account's sessions, such as one shown by
    // `list`.
    choice.add<Status>("status")
        .about("What this session is impersonating, or that it is not")
        .reads_company(true)
        .runs<run_auth_impersonate_status>();
    choice.add<Stop>("stop")
        .about("End the impersonation this session holds, and remove its local profile")
        .runs<run_auth_impersonate_stop>();
    choice.add<List>("list").about("Every session this account holds").runs<run_auth_impersonate_list>();
    choice.add<End>("end")
        .about("End one recorded session by its uuid")
        .arg(&End::session,
             positional("session").value_name("SESSION").required().help("The session to end"))
        .runs<run_auth_impersonate_end>();
}

void declare_picture(Group choice) {
    using namespace auth::picture;
    // `--image-file` is not marked required, so a bare `auth picture set` parses, leaves
    // image_file empty and still reaches the handler.
    choice.add<Set>("set")
        .about("Upload a JPEG, PNG or WebP image, which replaces whatever picture is there")
        .arg(&Set::image_file,
             option("image_file", "image-file").value_name("PATH").help("The image to upload"))
        .runs<run_auth_picture_set>();
    choice.add<Remove>("remove")
        .about("Remove the picture, leaving the account with none")
        .runs<run_auth_picture_remove>();
}

}  // namespace

void declare_auth(Command& top) {
    // The wrapper ties the existing node to the Auth record; the node itself belongs to the
    // caller.
    Declare<Auth> command(top);
    using namespace auth;
    // Required means a bare `harbrix auth` has nothing to run, which is why no runs<> is set on
    // the command itself. The table row at the end states the same rule, and the two should change
    // together.
    auto choice = command.subcommands(SubcommandRule::Required);

    // A node that is both a command and a group: it has a record and a handler, so `auth factors`
    // alone lists, and its subcommands are Optional so that this bare form parses. `notifications`
    // below follows the same pattern.
    auto factors = choice.add<Factors>("factors");
    factors.about("Factors held by the signed-in account, without secrets or code values")
        .runs<run_auth_factors>();
    declare_factors(factors.subcommands(SubcommandRule::Optional));

    // add_group makes a node with no record and no handler, so `auth push` needs an act after it.
    // Its about text is set directly on the underlying command.
    auto push = choice.add_group("push");
    push.command().about = "Register or remove a device notification token";
    declare_push(push);

    auto closure = choice.add_group("closure");
    closure.command().about = "Closing the account";
    declare_closure(closure);

    auto notifications = choice.add<Notifications>("notifications");
    notifications
        .about("The account's notifications, and the two writes that mark one or all of them read")
        .runs<run_auth_notifications>();
    declare_notifications(notifications.subcommands(SubcommandRule::Optional));

    // The filter arguments are declared by add_sent_email_filter_args and fill the nested
    // `filters` record, so a new filter belongs in that function and its record. `sent-email-show`
    // is built the same way.
    choice.add<SentEmail>("sent-email")
        .about("Every email this account was sent, newest first, narrowed by whatever is named")
        .include(&SentEmail::filters, add_sent_email_filter_args, "SentEmailFilters")
        .runs<run_auth_sent_email>();
    choice.add<SentEmailShow>("sent-email-show")
        .about("One archived email this account was sent, with the wording it was sent with")
        .include(&SentEmailShow::email, add_sent_email_show_args, "SentEmailShowArgs")
        .runs<run_auth_sent_email_show>();

    auto impersonate = choice.add_group("impersonate");
    impersonate.command().about = "The impersonation sessions this account holds";
    declare_impersonate(impersonate);

    auto picture = choice.add_group("picture");
    picture.command().about =
        "The account's profile picture, which is the image a person is shown by";
    declare_picture(picture);

    // Two secrets, each with its own file and stdin form, so the sources can be mixed: the current
    // password from a file with `--current-password-file`, the new one through
    // `--new-password-stdin`.
    choice.add<Password>("password")
        .about("Change the account's password, which revokes every credential it holds")
        .arg(&Password::current_password_file, current_password_file())
        .arg(&Password::current_password_stdin, current_password_stdin())
        .arg(&Password::new_password_file,
             file_path_option("new_password_file", "new-password-file", "PATH",
                              "The new password, read from a private file"))
        .arg(&Password::new_password_stdin,
             flag("new_password_stdin", "new-password-stdin")
                 .help("Read the new password from stdin, so it never reaches argv"))
        .runs<run_auth_password>();
    // No argument is required, since the password is needed only when the address changes:
    // `--name` alone is a complete request. The parse cannot express that condition.
    choice.add<Profile>("profile")
        .about("Change the account's own name or address")
        .long_about(kProfileLongAbout)
        .arg(&Profile::name,
             option("name", "name").value_name("NAME").help("The name the account should carry"))
        .arg(&Profile::email, option("email", "email")
                                  .value_name("ADDRESS")
                                  .help("The address the account should sign in with"))
        .arg(&Profile::current_password_file, current_password_file())
        .arg(&Profile::current_password_stdin, current_password_stdin())
        .runs<run_auth_profile>();

    // Signing up and resetting a password happen before there is a session; signing out must
    // work with whatever credential is left.
    choice.add<Register>("register")
        .about("Create an account. Needs no session")
        .needs_account(false)
        .arg(&Register::name, option("name", "name")
                                  .value_name("NAME")
                                  .required()
                                  .help("The name the account belongs to"))
        .arg(&Register::email, address_option("The address the account signs in with"))
        .arg(&Register::password_file,
             file_path_option("password_file", "password-file", "PATH",
                              "The password, read from a private file"))
        .arg(&Register::password_stdin,
             password_stdin("Read the password from stdin, so it never reaches argv"))
        .runs<run_auth_register>();
    choice.add<ForgotPassword>("forgot-password")
        .about("Start the password-reset journey. Needs no session")
        .needs_account(false)
        .arg(&ForgotPassword::email, address_option("The address to send a reset link to"))
        .runs<run_auth_forgot_password>();
    choice.add<ResetPassword>("reset-password")
        .about("Finish the password-reset journey with the token from the mail. Needs no session")
        .long_about(kResetPasswordLongAbout)
        .needs_account(false)
        .arg(&ResetPassword::email, address_option("The address the reset mail was sent to"))
        .arg(&ResetPassword::password_file,
             file_path_option("password_file", "password-file", "PATH",
                              "The new password, read from a private file"))
        .arg(&ResetPassword::password_stdin,
             password_stdin("Read the new password from stdin, so it never reaches argv"))
        .runs<run_auth_reset_password>();
    // Unlike its neighbours this one keeps the account requirement, because the mail goes to the
    // signed-in account and no address is taken.
    choice.add<VerifyEmail>("verify-email")
        .about("Ask for another verification mail on the signed-in account")
        .runs<run_auth_verify_email>();
    choice.add<Logout>("logout")
        .about("Revoke this machine's session at the API and remove its stored credential")
        .needs_account(false)
        .arg(&Logout::local,
             flag("local", "local")
                 .help("Remove the stored credential without asking the API to revoke the "
                       "token"))
        .runs<run_auth_logout>();
}

// The values are positional, and the two adjacent booleans would still compile if swapped. The
// extern declaration in the header gives this const object external linkage; without it the table
// could not refer to it.
const TopLevelCommand kAuthCommand{"auth", "The account itself, separate from any company",
                                   SubcommandRule::Required, false, true, declare_auth};

}  // namespace harbrix::cli
