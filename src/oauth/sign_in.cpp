/*
 * Runs a sign-in from the API URL to an authorization code. The port is bound and the verifier and
 * state are drawn before anything is shown. Two detached threads then wait for the callback, one
 * on the listener and one on the pasted input, and both report into one channel. The calling
 * thread prints the address, may open a browser, and waits on the channel's receiver.
 */
#include "oauth/sign_in.hpp"

#include <fmt/format.h>

#include <system_error>
#include <thread>

#include "api/client/api_client.hpp"
#include "http/http_client.hpp"
#include "http/url.hpp"
#include "oauth/browser.hpp"
#include "oauth/callback_url.hpp"
#include "oauth/channel.hpp"
#include "oauth/random.hpp"
#include "output/terminal_text.hpp"

namespace harbrix::oauth {

std::string authorization_url(std::string_view authorize_endpoint, std::string_view client_id,
                              std::string_view state, std::string_view code_challenge) {
    return std::string(authorize_endpoint) + "?" +
           http::form_encode_pairs({{"client_id", std::string(client_id)},
                                    {"redirect_uri", std::string(kRedirectUri)},
                                    {"response_type", "code"},
                                    {"state", std::string(state)},
                                    {"code_challenge", std::string(code_challenge)},
                                    {"code_challenge_method", "S256"}});
}

Result<AuthorizationCode> obtain_authorization_code(platform::Context& context, const SignInRequest& request,
                                                    const SignInSettings& settings) {
    HARBRIX_TRY(std::string authorize_endpoint, api_url_with_path(request.api_url, "/oauth/authorize"));
    // Binding comes before any output, so a port that cannot be bound ends the sign-in before the
    // user is given an address.
    HARBRIX_TRY(platform::Fd listener, bind_callback_listener(settings.port));
    // 32 bytes encode to 43 characters, the shortest verifier PKCE allows, so a smaller count
    // would break the exchange.
    HARBRIX_TRY(std::string verifier, random_url_safe_text(32));
    std::string challenge = code_challenge_for(verifier);
    HARBRIX_TRY(std::string state, random_url_safe_text(16));
    // The address is shown to the user: never with a password from the API URL in it.
    std::string url = authorization_url(http::redact_url(authorize_endpoint), request.client_id, state, challenge);

    // The callback can arrive while the browser is still starting (or, for a launcher that
    // stays until the browser closes, long before it reports), so both readers listen first.
    auto [sender, receiver] = make_sign_in_channel();
    try {
        // The thread is detached and can outlive this call, so it owns the listener and has its
        // own copies of the state, sender and settings.
        std::thread([listener = std::move(listener), state, sender = OutcomeSender(sender),
                     listener_settings = settings.listener]() mutable {
            serve_sign_in_callback(std::move(listener), state, sender, listener_settings);
        }).detach();
        // The input and error streams are held by reference, so they must stay alive as long as
        // this thread may be reading, even after this function has returned.
        std::thread([&in = context.in, &err = context.err, state, sender = std::move(sender)] {
            read_pasted_callback(in, err, state, sender);
        }).detach();
    } catch (const std::system_error& error) {
        return make_unusable_failure(failure_format("the callback listener could not be started: {}", error.what()));
    }

    write_text(context.out, fmt::format("Open this URL to sign in:\n\n  {}\n\n", url));
    write_text(context.out,
               "After signing in, paste the complete 127.0.0.1 callback URL here.\n"
               "You may also request that URL with curl on this server.\n\nCallback URL > ");
    // With no_browser set, the launcher is not called at all. A browser that fails to open is only
    // reported, since the printed address still works.
    if (!request.no_browser && !open_in_browser(url, context)) {
        write_text(context.out, "\nA browser could not be opened automatically; use the URL above.\n");
    }

    HARBRIX_TRY(std::string code, receiver.wait_for(settings.wait));
    // The verifier travels with the code because the token exchange has to send both.
    return AuthorizationCode{std::move(code), std::move(verifier)};
}

}  // namespace harbrix::oauth
