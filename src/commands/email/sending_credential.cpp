/*
 * Lists, issues, rotates and revokes the sending credentials of one sender domain. Each command
 * first opens the company's client, and a failure there ends it before a request is built. The
 * list prints what it read directly, while add and rotate hand their request as a closure to
 * write_secret, which pairs it with the JSON and text forms that carry the token. Revoke has no
 * token to show, so it takes the ordinary write path and answers with a fixed sentence.
 */
#include "commands/email/sending_credential.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_sending_addresses.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sending_credential {
namespace {

using api::EmailSendingCredentialData;
using api::EmailSendingCredentialSecretData;

// The token goes beside the credential's own object, not inside it, so a script finds it at the
// same level as the credential field.
Json secret_json(const EmailSendingCredentialSecretData& secret) {
    Json value = Json::object();
    value["credential"] = json::to_json_value(secret.credential);
    value["token"] = secret.token;
    return value;
}

// The only place the token is ever shown.
Text render_secret(const EmailSendingCredentialSecretData& secret) {
    return text::format("  {}: {}\n  This is the only time it is shown.", secret.credential.name,
                       secret.token);
}

// Add and rotate differ in description, failure subject and request, so both renderers are fixed
// here and cannot drift apart. Call is a template parameter because every lambda has its own type;
// it is passed on here, not called.
template <typename Call>
Status write_secret(platform::Context& context, const GlobalOptions& globals, Text description,
                    const FailureMessage& subject, Call&& call) {
    return email::run_email_secret_write(
        context, globals, std::move(description), subject, std::forward<Call>(call), secret_json,
        render_secret);
}

}  // namespace
}  // namespace email_sending_credential

Status run_email_sending_credential_list(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::sending_credential::List& args) {
    using namespace email_sending_credential;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailSendingCredentialListData list,
                email::answer_or_failure(client::call<operations::EmailSendingCredentialsIndex>(
                                             open.client, {open.company, args.domain}),
                                         "listing sending credentials"));
    Json credentials = Json::array();
    Text text;
    for (const auto& credential : list.credentials) {
        credentials.push_back(json::to_json_value(credential));
        // The break goes before every row but the first, so the text never ends in an empty line.
        if (!text.empty()) text += "\n";
        text += text::format("  {}  {}", credential.uuid, credential.name);
    }
    // Each row starts with two spaces, so the text can be empty only when the list had no
    // credentials. The JSON form then carries an empty array instead of this sentence.
    if (text.empty()) text = "  No sending credentials.";
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-credentials", "credentials", std::move(credentials)),
                             std::move(text));
}

Status run_email_sending_credential_add(platform::Context& context, const GlobalOptions& globals,
                                        const cli::email::sending_credential::Add& args) {
    using namespace email_sending_credential;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The name is trimmed before it is tested, so a blank --name is refused like a missing one and
    // no request is sent.
    const std::optional<std::string> name = trim_to_optional_text(args.name);
    if (!name) return make_unusable_failure("--name is required.");
    const api::StoreEmailSendingCredentialRequest body{*name};
    // The closure borrows open, args and body by reference, so it has to run before this function
    // returns.
    return write_secret(context, globals, text::format("Issue sending credential for sender {}.", args.domain),
                        "issuing a sending credential", [&] {
                            return client::call<operations::EmailSendingCredentialsStore>(
                                open.client, {open.company, args.domain}, {}, &body);
                        });
}

Status run_email_sending_credential_rotate(platform::Context& context, const GlobalOptions& globals,
                                           const cli::email::sending_credential::Rotate& args) {
    using namespace email_sending_credential;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Rotation sends no body: company, domain and credential identify the target. The reply still
    // has to fit secret_json and render_secret, since a rotation also yields a token.
    return write_secret(
        context, globals,
        text::format("Rotate sending credential {} for sender {}.", args.credential, args.domain),
        "rotating a sending credential", [&] {
            return client::call<operations::EmailSendingCredentialsRotate>(
                open.client, {open.company, args.domain, args.credential});
        });
}

Status run_email_sending_credential_revoke(platform::Context& context, const GlobalOptions& globals,
                                           const cli::email::sending_credential::Revoke& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals,
        text::format("Revoke sending credential {} for sender {}.", args.credential, args.domain),
        [&]() -> Result<std::string> {
            auto revoked = client::call<operations::EmailSendingCredentialsDestroy>(
                open.client, {open.company, args.domain, args.credential});
            // Success carries nothing this command prints, so only the error is looked at and a
            // fixed sentence stands in for the reply. Both renderers below take that sentence.
            if (!revoked) return render_api_error(revoked.error(), "revoking a sending credential");
            return std::string("Sending credential revoked.");
        },
        [](const std::string& message) { return write_message_data_json(message); },
        [](const std::string& message) { return Text::value(message); });
}

}  // namespace harbrix
