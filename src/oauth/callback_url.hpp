#pragma once
// The loopback redirect of the sign-in and the check of a callback URL, whether the browser
// brought it to the listener or the person pasted it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"

namespace harbrix::oauth {

// The redirect URI registered for the program's OAuth clients; it never changes.
inline constexpr std::string_view kRedirectUri = "http://127.0.0.1:8477/callback";
inline constexpr std::uint16_t kCallbackPort = 8477;
// A request line or a pasted URL of this many bytes or more is refused.
inline constexpr std::size_t kCallbackLineLimit = 8193;

// The parts of an absolute URL that decide whether it is our callback.
struct CallbackUrl {
    std::string scheme;  // lower case
    bool has_credentials = false;
    std::string host;  // lower case; empty for a URL without an authority
    // The written port, else the scheme's default; absent for other schemes.
    std::optional<std::uint16_t> port;
    std::string path;  // with "." and ".." segments resolved
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// Nothing when the text is not an absolute URL.
std::optional<CallbackUrl> parse_absolute_url(std::string_view text);

// A request target (origin form, absolute form or any relative reference) resolved against
// the redirect URI; nothing when the result is not a URL.
std::optional<CallbackUrl> resolve_callback_target(std::string_view target);

// The query's name-value pairs decoded as a form: "+" is a space, percent escapes decoded,
// invalid UTF-8 replaced.
std::vector<std::pair<std::string, std::string>> decode_form_pairs(std::string_view query);

// The authorization code the callback carries for this sign-in, or why it is not one.
Result<std::string> check_callback_url(const CallbackUrl& url, std::string_view expected_state);

}  // namespace harbrix::oauth
