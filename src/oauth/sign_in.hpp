#pragma once
// The browser part of a sign-in: listen on the loopback callback, show and open the
// authorization page, and wait for the code to come back by the browser or by a paste.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "oauth/callback_listener.hpp"
#include "oauth/callback_url.hpp"
#include "platform/io.hpp"

namespace harbrix::oauth {

struct SignInSettings {
    // The port to listen on; the registered redirect is fixed, tests pick a free port.
    std::uint16_t port = kCallbackPort;
    // How long the person has to sign in.
    std::chrono::milliseconds wait = std::chrono::minutes(5);
    ListenerSettings listener;
};

struct SignInRequest {
    // The API base URL, as given.
    std::string api_url;
    std::string client_id;
    bool no_browser = false;
};

struct AuthorizationCode {
    std::string code;
    // The PKCE verifier whose challenge the authorization page was given.
    std::string code_verifier;
};

// The authorization endpoint with its six query members in the order the platform expects.
std::string authorization_url(std::string_view authorize_endpoint, std::string_view client_id,
                              std::string_view state, std::string_view code_challenge);

// Everything up to a code: binds the listener (before printing anything), prints the URL and
// the paste prompt, opens the browser unless told not to, and takes the first outcome.
Result<AuthorizationCode> obtain_authorization_code(platform::Context& context, const SignInRequest& request,
                                                    const SignInSettings& settings = {});

}  // namespace harbrix::oauth
