#include "http/url.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "core/strings.hpp"
#include "http/curl_library.hpp"
#include "http/http_client.hpp"

namespace harbrix::http {
namespace http_url {
namespace {

// Only reached through a parsed URL, so the library is open.
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { detail::curl_library()->url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

struct CurlStringDeleter {
    void operator()(char* text) const { detail::curl_library()->free(text); }
};

// Without libcurl no URL parses, and nothing could be sent to one either. Dot segments stay as
// written, as the transport sends them. `code` says why the text did not parse.
CurlUrl parse(std::string_view text, unsigned int flags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS,
              CURLUcode* code = nullptr) {
    CURLUcode ignored = CURLUE_OK;
    CURLUcode& why = code != nullptr ? *code : ignored;
    why = CURLUE_MALFORMED_INPUT;
    const detail::CurlLibrary* curl = detail::curl_library();
    if (curl == nullptr || text.find('\0') != std::string_view::npos) return nullptr;
    CurlUrl url(curl->url());
    if (!url) {
        why = CURLUE_OUT_OF_MEMORY;
        return nullptr;
    }
    std::string owned(text);
    why = curl->url_set(url.get(), CURLUPART_URL, owned.c_str(), flags);
    if (why != CURLUE_OK) return nullptr;
    return url;
}

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned int flags = 0, CURLUcode* code = nullptr) {
    char* raw = nullptr;
    const CURLUcode got = detail::curl_library()->url_get(url, which, &raw, flags);
    if (code != nullptr) *code = got;
    if (got != CURLUE_OK || raw == nullptr) return std::nullopt;
    std::unique_ptr<char, CurlStringDeleter> owned(raw);
    return std::string(raw);
}

struct SchemePort {
    std::string_view scheme;
    std::uint16_t port;
};
constexpr std::array<SchemePort, 5> kTupleOrigins = {
    SchemePort{"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}, {"ftp", 21}};

std::optional<std::uint16_t> default_port_of(std::string_view scheme) {
    for (const auto& entry : kTupleOrigins) {
        if (entry.scheme == scheme) return entry.port;
    }
    return std::nullopt;
}

// Where the authority of a URL written as "scheme:" plus at least one slash begins; 0 for any
// other text.
std::size_t authority_start(std::string_view text) {
    std::size_t i = 0;
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.')) {
        ++i;
    }
    if (i == text.size() || text[i] != ':') return 0;
    std::size_t slashes = i + 1;
    while (slashes < text.size() && (text[slashes] == '/' || text[slashes] == '\\')) ++slashes;
    return slashes == i + 1 ? 0 : slashes;
}

// How much of an authority (and what follows it) is its user information with its "@", as a URL
// parser reads it: the authority ends at the first "/", "?" or "#" and its user information at
// its last "@". A backslash does not end it here, so "user:pass\\@host" loses its password too.
std::size_t authority_login_end(std::string_view rest) {
    const auto at = rest.substr(0, rest.find_first_of("/?#")).rfind('@');
    return at == std::string_view::npos ? 0 : at + 1;
}

// What a text that no parser reads may hide: a password may hold any byte ("/", "?", "#" and
// "@" too), so once a ":" may have opened one, the user information runs to the text's last
// "@", a path or query holding an "@" after a ":" being taken for user information rather than
// risk showing a password. Purely textual, so that the rest is shown exactly as given.
std::size_t textual_host_start(std::string_view text, std::size_t start) {
    const auto colon = text.find(':', start);
    const auto last_at = text.rfind('@');
    if (colon != std::string_view::npos && last_at != std::string_view::npos && last_at > colon) return last_at + 1;
    // Without a password only a user name can come before the host, and that ends with the
    // authority, at its last "@".
    return start + authority_login_end(text.substr(start));
}

constexpr std::string_view kUserDoesNotDecode = "its user name decodes to a control character";
constexpr std::string_view kPasswordDoesNotDecode = "its password decodes to a control character";

}  // namespace
}  // namespace http_url

std::optional<ParsedUrl> parse_url(std::string_view text) {
    using namespace http_url;
    CurlUrl url = parse(text);
    if (!url) return std::nullopt;
    ParsedUrl parsed;
    auto scheme = part(url.get(), CURLUPART_SCHEME);
    if (!scheme) return std::nullopt;
    parsed.scheme = *scheme;
    parsed.scheme = ascii_lowercase(parsed.scheme);
    // Hosts compare as the URL standard leaves them: international names in their ASCII
    // form, letters in lower case.
    auto host = part(url.get(), CURLUPART_HOST, CURLU_PUNYCODE);
    if (!host) host = part(url.get(), CURLUPART_HOST);
    parsed.host = host.value_or("");
    parsed.host = ascii_lowercase(parsed.host);
    std::optional<std::uint16_t> fallback = default_port_of(parsed.scheme);
    if (auto port = part(url.get(), CURLUPART_PORT)) {
        parsed.port = static_cast<std::uint16_t>(std::stoul(*port));
    } else {
        parsed.port = fallback;
    }
    parsed.default_port = parsed.port.has_value() && parsed.port == fallback;
    parsed.user = part(url.get(), CURLUPART_USER);
    parsed.password = part(url.get(), CURLUPART_PASSWORD);
    parsed.path = part(url.get(), CURLUPART_PATH).value_or("/");
    parsed.query = part(url.get(), CURLUPART_QUERY);
    // The parser forgets an empty fragment, but a "#" can only ever open one.
    if (auto hash = text.find('#'); hash != std::string_view::npos) {
        parsed.fragment = std::string(text.substr(hash + 1));
    }
    return parsed;
}

namespace http_url {
namespace {

// Whether `without` is `parsed` read again with nothing but its user information gone.
bool reads_as_without_login(const ParsedUrl& parsed, std::string_view without) {
    auto again = parse_url(without);
    return again && !again->user && !again->password && again->scheme == parsed.scheme &&
           again->host == parsed.host && again->port == parsed.port && again->path == parsed.path &&
           again->query == parsed.query && again->fragment == parsed.fragment;
}

}  // namespace
}  // namespace http_url

std::variant<ProxyUrl, std::string> read_proxy_url(std::string_view text) {
    using namespace http_url;
    CURLUcode code = CURLUE_OK;
    CurlUrl url = parse(text, CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME, &code);
    if (!url) {
        const detail::CurlLibrary* curl = detail::curl_library();
        return curl != nullptr ? std::string(curl->url_strerror(code)) : detail::curl_library_failure();
    }
    ProxyUrl proxy{.url = std::string(text)};
    CURLUcode user_code = CURLUE_OK;
    CURLUcode password_code = CURLUE_OK;
    auto user = part(url.get(), CURLUPART_USER, CURLU_URLDECODE, &user_code);
    auto password = part(url.get(), CURLUPART_PASSWORD, CURLU_URLDECODE, &password_code);
    // The decoding refuses a control character (NUL included), which no login may carry. libcurl
    // would go straight to the host past a proxy whose login it cannot read, so such a value is
    // one that cannot be used, and says which half of the login is at fault.
    const detail::CurlLibrary& curl = *detail::curl_library();
    if (!user && user_code != CURLUE_NO_USER) {
        return user_code == CURLUE_URLDECODE ? std::string(kUserDoesNotDecode) : curl.url_strerror(user_code);
    }
    if (!password && password_code != CURLUE_NO_PASSWORD) {
        return password_code == CURLUE_URLDECODE ? std::string(kPasswordDoesNotDecode)
                                                 : curl.url_strerror(password_code);
    }
    if (!user && !password) return proxy;
    if (curl.url_set(url.get(), CURLUPART_USER, nullptr, 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_OPTIONS, nullptr, 0) != CURLUE_OK) {
        return proxy;
    }
    auto without_login = part(url.get(), CURLUPART_URL);
    if (!without_login) return proxy;
    proxy.url = std::move(*without_login);
    proxy.login = ProxyUrl::Login{user.value_or(""), password.value_or("")};
    return proxy;
}

std::optional<std::string> replace_url_path(std::string_view text, std::string_view path) {
    using namespace http_url;
    CurlUrl url = parse(text);
    if (!url) return std::nullopt;
    std::string owned_path(path);
    const detail::CurlLibrary& curl = *detail::curl_library();
    if (curl.url_set(url.get(), CURLUPART_PATH, owned_path.c_str(), 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    return part(url.get(), CURLUPART_URL);
}

bool has_tuple_origin(const ParsedUrl& url) {
    using namespace http_url;
    return default_port_of(url.scheme).has_value();
}

bool same_origin(const ParsedUrl& a, const ParsedUrl& b) {
    if (!has_tuple_origin(a) || !has_tuple_origin(b)) return false;
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

std::string serialize_origin(const ParsedUrl& url) {
    if (!has_tuple_origin(url)) return "null";
    std::string text = url.scheme + "://" + url.host;
    if (url.port && !url.default_port) text += ":" + std::to_string(*url.port);
    return text;
}

bool is_loopback_host(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // A dotted IPv4 address in 127.0.0.0/8 (as the parser normalises it).
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

bool may_carry_credentials(std::string_view url) {
    auto parsed = parse_url(url);
    if (!parsed) return false;
    if (parsed->scheme == "https") return true;
    return parsed->scheme == "http" && is_loopback_host(parsed->host);
}

bool has_user_credentials(std::string_view url) {
    if (auto parsed = parse_url(url)) {
        // "http://@host" and "http://:@host" name nobody and hold nothing.
        return !parsed->user.value_or("").empty() || !parsed->password.value_or("").empty();
    }
    return redact_url(url) != url;
}

std::size_t host_start(std::string_view text) {
    using namespace http_url;
    const std::size_t start = authority_start(text);
    if (auto parsed = parse_url(text)) {
        // The parser's authority ends at the first "/", "?" or "#" and holds at most one "@", so
        // what comes before that "@" is the whole of its user information. Taken only when the
        // text without it reads as the same URL with no user information, so that what is shown
        // is exactly the parser's reading.
        const std::size_t host = start + authority_login_end(text.substr(start));
        std::string without(text.substr(0, start));
        without.append(text.substr(host));
        if (reads_as_without_login(*parsed, without)) return host;
    }
    return textual_host_start(text, start);
}

std::string redact_url(std::string_view text) {
    using namespace http_url;
    const std::size_t start = authority_start(text);
    std::string redacted(text.substr(0, start));
    redacted.append(text.substr(host_start(text)));
    return redacted;
}

std::optional<Request> signed_link_get(std::string_view link) {
    using namespace http_url;
    if (!may_carry_credentials(link)) return std::nullopt;
    // The link parses, so the parser's reading of its authority is the one the transport sends.
    const std::size_t start = authority_start(link);
    std::string url(link.substr(0, start));
    url.append(link.substr(start + authority_login_end(link.substr(start))));
    return Request{.method = "GET", .url = std::move(url), .carries_credentials = true};
}

}  // namespace harbrix::http
