#include "commands/session/login.hpp"

#include <fmt/format.h>

#include <optional>

#include "api/client/api_client.hpp"
#include "api/raw.hpp"
#include "api/request_note.hpp"
#include "core/strings.hpp"
#include "http/url.hpp"
#include "oauth/installations.hpp"
#include "oauth/token.hpp"
#include "output/answer.hpp"
#include "output/failure_text.hpp"
#include "output/text.hpp"
#include "store/credentials.hpp"
#include "store/profile.hpp"
#include "store/profile_credential.hpp"
#include "store/tokens.hpp"

namespace harbrix {
namespace session_login {
namespace {

std::optional<std::string> trimmed_company(const std::optional<std::string>& given) {
    if (!given) return std::nullopt;
    std::string_view text = trim_ascii_whitespace(*given);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

std::uint64_t now_seconds(platform::Context& context) {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(context.clock.system_now().time_since_epoch()).count();
    return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

Result<std::string> choose_api_url(const GlobalOptions& globals) {
    if (globals.api_url && !globals.api_url->empty()) return *globals.api_url;
    if (auto fallback = oauth::default_api_url()) return *fallback;
    return make_unusable_failure("no API URL: pass --api-url; this build knows no installation to sign in to");
}

// A sign-in that failed once the token endpoint took its code: the code is spent, so only a
// new sign-in gets a credential, and the failure says so.
Text code_spent_text(std::string_view profile) {
    return text::format("The sign-in code was spent by this exchange; sign in again with `harbrix login --profile {}`.",
                        profile);
}

// What an end says while the exchange is out: the endpoint may have taken the code already.
Text code_maybe_spent_text(std::string_view profile) {
    return text::format(
        "The sign-in code may have been spent; sign in again with `harbrix login --profile {}`.",
        profile);
}

// The exchange of the code and all that follows it up to the stored credential, through
// `note`, which says from the exchange's sending on what it may have spent, and once the
// endpoint took the code, that it spent it.
Result<Credentials> exchange_and_store(platform::Context& context, const GlobalOptions& globals,
                                       const std::string& profile, PreparedProfileCredential& prepared,
                                       const std::string& token_url, const std::string& api_url,
                                       const std::string& client_id, oauth::AuthorizationCode authorization,
                                       RequestNote& note) {
    RequestEnding ending = RequestEnding::NotSent;
    auto exchanged = note.send(
        code_maybe_spent_text(profile),
        [&] {
            return oauth::exchange_authorization_code(
                token_url,
                {client_id, std::move(authorization.code), std::move(authorization.code_verifier)},
                &ending);
        },
        [&](const auto&) { return ending; },
        [&](const auto&) { return std::optional(code_spent_text(profile)); });
    HARBRIX_TRY(Tokens tokens, std::move(exchanged));
    HARBRIX_TRY(Credentials credentials,
                credentials_from_token_answer(api_url, client_id, tokens, std::nullopt, now_seconds(context)));
    credentials.company = trimmed_company(globals.company);
    note.parsed();

    // A profile never keeps a token the API has not accepted. The proof is a request of its
    // own, which a signal must be able to end: the note says then that the code is spent.
    note.let_signals_through();
    HARBRIX_TRY(ApiClient client, build_api_client({credentials.apiUrl, credentials.accessToken, std::nullopt}));
    HARBRIX_TRY(Json account, get_api_json(client, "/me"));
    (void)account;

    HARBRIX_CHECK(store_profile_credential(context, profile, prepared, credentials, note));
    return credentials;
}

}  // namespace
}  // namespace session_login

Status run_login_with(platform::Context& context, const GlobalOptions& globals, const cli::Login& args,
                      const oauth::SignInSettings& settings) {
    using namespace session_login;
    HARBRIX_TRY(std::string api_url, choose_api_url(globals));
    HARBRIX_TRY(std::string client_id, oauth::choose_client_id(args.client_id, api_url, oauth::known_installations()));
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    HARBRIX_TRY(std::string token_url, api_url_with_path(api_url, "/oauth/token"));
    // The code and its verifier are as good as a token to whoever reads them on the way.
    if (!may_carry_credentials(token_url)) {
        return make_unusable_failure(failure_format(
            "refusing to send the authorization code over plain http to {}; use an https API URL",
            http::redact_url(token_url)));
    }

    // The code is spent by the exchange: the credential's file is made ready first, before the
    // browser is even opened, so that a folder that cannot take it fails before the user signs
    // in for nothing, and never once the code is spent. The profile's lock is taken for the
    // write alone, so that the sign-in, the exchange and the proof keep no other command of the
    // profile waiting.
    HARBRIX_TRY(PreparedProfileCredential prepared, prepare_profile_credential(context, profile));
    HARBRIX_TRY(oauth::AuthorizationCode authorization,
                oauth::obtain_authorization_code(context, {api_url, client_id, args.no_browser}, settings));
    auto stored = through_request_note(context, globals.json, [&](RequestNote& note) {
        return exchange_and_store(context, globals, profile, prepared, token_url, api_url,
                                  client_id, std::move(authorization), note);
    });
    if (!stored) return std::move(stored).failure();
    const Credentials& credentials = *stored;
    // The same text with --json; a lost answer says the credential was stored.
    return print_answer(
        context, OutputMode::Text, Json(),
        credentials.company
            ? text::format("Signed in. Credential stored for profile {}; company commands use {} "
                           "unless --company names another.",
                           profile, *credentials.company)
            : text::format("Signed in. Credential stored for profile {}.", profile),
        CarriedOut::SessionStored);
}

Status run_login(platform::Context& context, const GlobalOptions& globals, const cli::Login& args) {
    return run_login_with(context, globals, args, oauth::SignInSettings{});
}

}  // namespace harbrix
