/*
 * Splits a URL's text into the parts of a CallbackUrl and judges whether those parts are the
 * sign-in's redirect. resolve_callback_target only builds absolute text and hands it to
 * parse_absolute_url, which cuts off fragment, query and authority in that order and resolves the
 * path last. check_callback_url then compares the address parts before it looks at the query,
 * which stays undecoded until decode_form_pairs splits it. The functions share no state, and the
 * results own their strings, so the text parsed need not outlive the call.
 */
#include "oauth/callback_url.hpp"

#include <fmt/format.h>

#include <vector>

#include "core/percent_encoding.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"

namespace harbrix::oauth {
namespace oauth_callback_url {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of a leading "scheme:" (without the colon), or 0 when there is none.
std::size_t scheme_length(std::string_view text) {
    // A scheme starts with a letter, so "/callback" and "8477:x" both give 0.
    if (text.empty() || !is_alpha(text[0])) return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return i;
        if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return std::nullopt;
}

// Hosts hold no white space, controls or the characters that delimit other parts.
bool is_host_text(std::string_view host) {
    for (char c : host) {
        // Unsigned, because where char is signed a byte from 0x80 up would be negative and fail
        // the control test below.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
        if (std::string_view("<>^|%\\/?#@[]").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// Reads "user:password@host:port" into url, whose scheme must already be set because the
// empty-host rule and the default port depend on it. After false, url may be partly filled and is
// to be discarded.
bool parse_authority(std::string_view authority, CallbackUrl& url) {
    auto at = authority.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view userinfo = authority.substr(0, at);
        url.has_credentials = !userinfo.empty() && userinfo != ":";
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host holds colons itself, so the port is looked for only after the bracket:
    // "[::1]:8477" gives host "[::1]", brackets kept, and port "8477".
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
        std::string_view inside = host.substr(1, host.size() - 2);
        if (inside.empty() || inside.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            return false;
        }
    } else {
        auto colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!is_host_text(host)) return false;
    }
    if ((url.scheme == "http" || url.scheme == "https") && host.empty()) return false;
    url.host = ascii_lowercase(host);
    if (port.empty()) {
        url.port = default_port(url.scheme);
        return true;
    }
    unsigned long value = 0;
    for (char c : port) {
        if (!is_digit(c)) return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Tested after each digit, so a port of any length stops before value can overflow: 65536
        // fails at its fifth digit.
        if (value > 65535) return false;
    }
    url.port = static_cast<std::uint16_t>(value);
    return true;
}

// "." and ".." segments resolved, as a browser does before it sends a path.
std::string remove_dot_segments(std::string_view path) {
    std::vector<std::string_view> segments;
    bool absolute = !path.empty() && path.front() == '/';
    if (absolute) path.remove_prefix(1);
    // A dot segment at the very end names a folder, so its slash is put back: "/a/b/.." drops "b"
    // and becomes "/a/".
    bool ends_in_folder = false;
    while (true) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        bool last = slash == std::string_view::npos;
        if (segment == ".") {
            ends_in_folder = last;
        } else if (segment == "..") {
            // With nothing left to drop, ".." is ignored: "/../callback" becomes "/callback".
            if (!segments.empty()) segments.pop_back();
            ends_in_folder = last;
        } else {
            segments.push_back(segment);
            ends_in_folder = false;
        }
        if (last) break;
        path.remove_prefix(slash + 1);
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) result += '/';
        result.append(segments[i]);
    }
    // The two emptiness tests prevent a doubled slash: "/.." is already "/", and "/a//." is
    // already "/a/" after the join.
    if (ends_in_folder && !segments.empty() && !segments.back().empty()) result += '/';
    return result;
}

std::string form_decode(std::string_view text) {
    // Escapes go first, since the bytes of one character may each be escaped: "%C3%A9" must become
    // two bytes before they can be read as UTF-8.
    return utf8::decode_lossy(percent_decode(text, SpaceAsPlus::Yes));
}

CommandFailure not_our_callback() {
    return make_unusable_failure(
        failure_format("the callback must be for {}, without credentials or a fragment", kRedirectUri));
}

}  // namespace
}  // namespace oauth_callback_url

std::optional<CallbackUrl> parse_absolute_url(std::string_view text) {
    using namespace oauth_callback_url;
    std::size_t length = scheme_length(text);
    if (length == 0) return std::nullopt;
    CallbackUrl url;
    url.scheme = ascii_lowercase(text.substr(0, length));
    std::string_view rest = text.substr(length + 1);

    // The fragment is cut before the query because a "?" after "#" belongs to the fragment:
    // "#x?code=1" carries no query. A bare "#" still leaves a fragment, an empty one.
    auto hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    auto question = rest.find('?');
    if (question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // Query and fragment are already gone, so the authority runs to the first slash or to the
        // end.
        auto slash = rest.find('/');
        if (!parse_authority(rest.substr(0, slash), url)) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    } else if (url.scheme == "http" || url.scheme == "https") {
        // A web URL always names a host.
        return std::nullopt;
    }
    url.path = remove_dot_segments(rest);
    if (url.path.empty() && !url.host.empty()) url.path = "/";
    return url;
}

std::optional<CallbackUrl> resolve_callback_target(std::string_view target) {
    using namespace oauth_callback_url;
    if (scheme_length(target) > 0) return parse_absolute_url(target);
    // Tested before the single slash: "//other/callback" names the host "other" and must not pass
    // as a path on our own origin.
    if (target.starts_with("//")) return parse_absolute_url("http:" + std::string(target));
    constexpr std::string_view kOrigin = "http://127.0.0.1:8477";
    constexpr std::string_view kBasePath = "/callback";
    if (target.starts_with("/")) return parse_absolute_url(std::string(kOrigin) + std::string(target));
    // These keep the whole base path: "?code=a" becomes "/callback?code=a".
    if (target.empty() || target.starts_with("?") || target.starts_with("#")) {
        return parse_absolute_url(std::string(kOrigin) + std::string(kBasePath) + std::string(target));
    }
    // A relative path replaces the last segment of the base path.
    return parse_absolute_url(std::string(kOrigin) + "/" + std::string(target));
}

std::vector<std::pair<std::string, std::string>> decode_form_pairs(std::string_view query) {
    using namespace oauth_callback_url;
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) continue;
        // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value. Only
        // the first "=" divides: "code=ab==" gives "ab==", and a piece without one gets an empty
        // value.
        auto equals = piece.find('=');
        std::string_view name = piece.substr(0, equals);
        std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        pairs.emplace_back(form_decode(name), form_decode(value));
    }
    return pairs;
}

Result<std::string> check_callback_url(const CallbackUrl& url, std::string_view expected_state) {
    using namespace oauth_callback_url;
    // An absent port differs from any number, and a fragment counts even when empty. The path is
    // compared with its escapes as written.
    if (url.scheme != "http" || url.host != "127.0.0.1" || url.port != kCallbackPort ||
        url.path != "/callback" || url.has_credentials || url.fragment) {
        return not_our_callback();
    }
    std::optional<std::string> code;
    std::optional<std::string> state;
    bool refused = false;
    // The pairs own their text, so they outlive the temporary string value_or makes, and a value
    // can be moved out of them.
    for (auto& [name, value] : decode_form_pairs(url.query.value_or(""))) {
        if (name == "code" || name == "state") {
            auto& slot = name == "code" ? code : state;
            // Even an equal repeat is refused, so there is no choice between two values. Names are
            // compared decoded, so "c%6Fde" counts as code.
            if (slot) return make_unusable_failure("the callback repeated code or state");
            slot = std::move(value);
        } else if (name == "error") {
            refused = true;
        }
    }
    // State is settled before anything else is believed: "error=x&state=wrong" reports a mismatch,
    // not a refusal. With the right state, an error outweighs a code sent beside it.
    if (!state) return make_unusable_failure("the callback carried no state");
    if (*state != expected_state) return make_unusable_failure("the callback state did not match this sign-in");
    if (refused) return make_refused_failure("authorization was refused; nothing was exchanged");
    if (!code || code->empty()) return make_unusable_failure("the callback carried no code");
    return std::move(*code);
}

}  // namespace harbrix::oauth
