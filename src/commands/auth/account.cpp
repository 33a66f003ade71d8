// The account's own writes that the API answers with a message or the account: sign-up and the
// password-reset journey (no session), the password, another verification mail, and the name
// and address.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/auth.hpp"
#include "commands/auth/auth.hpp"
#include "commands/auth/common.hpp"
#include "commands/common/account_email.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace auth_account {
namespace {

// Keeps the created user beside the message for JSON readers; the text form of a registration
// shows the message alone.
Json registration_json(const api::RegistrationData& answer) {
    Json result = Json::object();
    result["message"] = answer.message;
    result["user"] = json::to_json_value(answer.user);
    return result;
}

// The flag is written whether true or false, so a script can test it without first checking that
// the key exists.
Json profile_updated_json(const api::ProfileUpdatedData& answer) {
    Json result = Json::object();
    result["requiresReauthentication"] = answer.requiresReauthentication;
    result["user"] = json::to_json_value(answer.user);
    return result;
}

// The second line appears only when the API sets requiresReauthentication; otherwise the answer is
// one line with the name and address that the API returned, not the ones that were typed.
Text profile_updated_text(const api::ProfileUpdatedData& answer) {
    Text text = text::format("Profile updated: {} <{}>.", answer.user.name, answer.user.email);
    if (answer.requiresReauthentication) text += "\n  The API asks you to sign in again.";
    return text;
}

// "name to \"Ada\" and email to ada@example.com"
std::string profile_change_words(const std::string& name, const std::string& email) {
    // An empty string means that the field is not being changed. Two empty strings would give an
    // empty phrase, so the caller refuses that case before building its description.
    std::string words;
    if (!name.empty()) words = fmt::format("name to \"{}\"", name);
    if (!email.empty()) {
        // The joining word is added only after a name, so an address alone gives "email to ..."
        // with nothing in front.
        if (!words.empty()) words += " and ";
        words += fmt::format("email to {}", email);
    }
    return words;
}

}  // namespace
}  // namespace auth_account

Status run_auth_register(platform::Context& context, const GlobalOptions& globals, const cli::auth::Register& args) {
    using namespace auth_account;
    // Each HARBRIX_TRY returns at once on failure, so an unresolved API address is reported before
    // a bad name or email.
    HARBRIX_TRY(ApiClient client, auth::open_sessionless_client(context, globals));
    // Trimming comes before the emptiness check, so a name made only of spaces is refused, and the
    // trimmed form is what is shown and sent.
    const std::string name = utf8::trimmed(args.name);
    if (name.empty()) return make_unusable_failure("--name must name the person the account belongs to.");
    HARBRIX_TRY(std::string email, require_account_email(args.email));
    // The gated write takes a description, a callback that sends, and a callback that prints the
    // outcome. The callbacks capture locals by reference, so they must not be kept beyond this
    // call.
    return run_gated_write(
        context, globals, text::format("Create the account {} for {}.", email, name),
        [&]() -> Result<api::RegistrationData> {
            // Read inside the sending callback so that a dry run never touches the password file
            // or standard input.
            HARBRIX_TRY(std::string password, cli::read_secret_input(context, "password", args.password_file,
                                                                     args.password_stdin, auth::kPasswordLimit));
            // The fields are filled by position and are all given strings, so a swapped order
            // would still compile. The password is read once and fills both of the last two
            // fields.
            const api::RegisterAccountRequest body{email, name, password, password};
            auto registered = client::call<operations::AuthRegister>(client, {}, {}, &body);
            if (!registered)
                return render_api_error(registered.error(), "the new account");
            return std::move(*registered);
        },
        [&](const WriteOutcome<api::RegistrationData>& outcome) {
            // Registration does not use auth::print_message_outcome, because its JSON result also
            // carries the user.
            return print_write_outcome(
                context, output_mode(globals.json), outcome, registration_json,
                [](const api::RegistrationData& answer) { return Text::value(answer.message); });
        });
}

Status run_auth_forgot_password(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::ForgotPassword& args) {
    HARBRIX_TRY(ApiClient client, auth::open_sessionless_client(context, globals));
    // The address returned by the check, not the raw argument, goes into both the description and
    // the request.
    HARBRIX_TRY(std::string email, require_account_email(args.email));
    return run_gated_write(
        context, globals, text::format("Ask for a password reset mail for {}.", email),
        [&]() -> Result<api::MessageData> {
            const api::ForgotPasswordRequest body{email};
            auto asked = client::call<operations::AuthForgotPassword>(client, {}, {}, &body);
            if (!asked) return render_api_error(asked.error(), "the password reset mail");
            return std::move(*asked);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_outcome(context, globals, outcome);
        });
}

Status run_auth_reset_password(platform::Context& context, const GlobalOptions& globals,
                               const cli::auth::ResetPassword& args) {
    HARBRIX_TRY(ApiClient client, auth::open_sessionless_client(context, globals));
    HARBRIX_TRY(std::string email, require_account_email(args.email));
    return run_gated_write(
        context, globals, text::format("Reset the password for {}.", email),
        [&]() -> Result<api::MessageData> {
            // The reset token comes from the root's token options: a --token value never counts,
            // because a secret is never taken from an argument.
            HARBRIX_TRY(std::string token, cli::read_secret_input(context, "token", globals.token_file,
                                                                  globals.token_stdin, auth::kTokenLimit));
            // The token is read first, so a failure there returns before the password source is
            // opened.
            HARBRIX_TRY(std::string password, cli::read_secret_input(context, "password", args.password_file,
                                                                     args.password_stdin, auth::kPasswordLimit));
            // The order here is address, password twice, then token. All are strings, so the
            // compiler would not notice a token put in a password's place.
            const api::ResetPasswordRequest body{email, password, password, token};
            auto reset = client::call<operations::AuthResetPassword>(client, {}, {}, &body);
            if (!reset) return render_api_error(reset.error(), "the password reset");
            return std::move(*reset);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_outcome(context, globals, outcome);
        });
}

Status run_auth_password(platform::Context& context, const GlobalOptions& globals, const cli::auth::Password& args) {
    // Unlike the sign-up and reset verbs, this one needs the signed-in client, and it fails here,
    // before the gate, if none can be made.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Change the account's password.",
        [&]() -> Result<api::MessageData> {
            // The current password is read before the new one; a failure on either returns without
            // sending a request.
            HARBRIX_TRY(std::string current,
                        cli::read_secret_input(context, "current-password", args.current_password_file,
                                               args.current_password_stdin, auth::kPasswordLimit));
            HARBRIX_TRY(std::string password,
                        cli::read_secret_input(context, "new-password", args.new_password_file,
                                               args.new_password_stdin, auth::kPasswordLimit));
            // The current password goes first, then the new one twice. The new password is not
            // asked for a second time, so a typing slip in its source is not caught here.
            const api::ChangePasswordRequest body{current, password, password};
            auto changed = client::call<operations::AuthChangePassword>(client, {}, {}, &body);
            if (!changed) return render_api_error(changed.error(), "the account's password");
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_outcome(context, globals, outcome);
        });
}

Status run_auth_verify_email(platform::Context& context, const GlobalOptions& globals,
                             const cli::auth::VerifyEmail&) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Ask the API to send another verification mail.",
        [&]() -> Result<api::MessageData> {
            // The request has no body and the verb's arguments go unused; the account is the one
            // the client is signed in as.
            auto asked = client::call<operations::AuthSendVerificationNotification>(client, {});
            if (!asked) return render_api_error(asked.error(), "another verification mail");
            return std::move(*asked);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return auth::print_message_outcome(context, globals, outcome);
        });
}

Status run_auth_profile(platform::Context& context, const GlobalOptions& globals, const cli::auth::Profile& args) {
    using namespace auth_account;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // A missing option and a blank one both become an empty string, which means "leave this field
    // alone". So --name "  " cannot clear the name; given by itself it is refused below.
    const std::string name = args.name ? utf8::trimmed(*args.name) : std::string();
    const std::string email = args.email ? utf8::trimmed(*args.email) : std::string();
    // This check must stay ahead of the description, which has no words for an update that changes
    // nothing.
    if (name.empty() && email.empty()) return make_unusable_failure("Pass --name, --email, or both.");
    return run_gated_write(
        context, globals,
        text::format("Update the account's {}.", profile_change_words(name, email)),
        [&]() -> Result<api::ProfileUpdatedData> {
            // The update carries both fields, so the one not named is read back first.
            auto account = client::call<operations::AuthMe>(client, {});
            // Stopping here matters, since without the account there is no value for a field that
            // was not named. The read is part of the sending callback, so it happens before any
            // password is read.
            if (!account) return render_api_error(account.error(), "the account's profile");
            // With only --name Ada given, email is empty, so the body takes account->email and the
            // name Ada. With only --email given, the stored name is kept instead.
            api::UpdateProfileRequest body{{}, email.empty() ? account->email : email,
                                           name.empty() ? account->name : name};
            // The current password is optional for this verb: with neither source given, nothing
            // is read and the body's currentPassword is not assigned.
            if (args.current_password_file || args.current_password_stdin) {
                HARBRIX_TRY(std::string current,
                            cli::read_secret_input(context, "current-password", args.current_password_file,
                                                   args.current_password_stdin, auth::kPasswordLimit));
                body.currentPassword = std::move(current);
            }
            auto updated = client::call<operations::AuthUpdateProfile>(client, {}, {}, &body);
            if (!updated) return render_api_error(updated.error(), "the account's profile");
            return std::move(*updated);
        },
        [&](const WriteOutcome<api::ProfileUpdatedData>& outcome) {
            // The text shows the account as the API returned it, including a field that was
            // carried over unchanged.
            return print_write_outcome(context, output_mode(globals.json), outcome, profile_updated_json,
                                       profile_updated_text);
        });
}

}  // namespace harbrix
