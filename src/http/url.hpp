#pragma once
// URL parsing for the few decisions the program makes about URLs: where the sign-in endpoints
// are, whether a download link shares the API's origin, and whether a URL may carry a token.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "http/http_client.hpp"

namespace harbrix::http {

struct ParsedUrl {
    std::string scheme;  // lower case
    std::string host;    // as parsed; IPv6 hosts in brackets
    // The explicit port, else the scheme's default; absent for a scheme without one.
    std::optional<std::uint16_t> port;
    // Whether the port is the scheme's default (written out or not).
    bool default_port = false;
    // The user information as written (still percent-encoded); absent when the URL has none,
    // empty when it is written empty ("http://@host", "http://:@host").
    std::optional<std::string> user;
    std::optional<std::string> password;
    // The path exactly as it is sent: percent-encoding and dot segments left as written, "/"
    // for an empty one.
    std::string path;
    std::optional<std::string> query;     // without '?'; empty for a bare "?"
    std::optional<std::string> fragment;  // without '#'; empty for a bare "#"
};

// Reads an absolute URL the way the transport will send it, so that what is checked here is
// what goes out. Nothing for a relative reference or text that is no URL.
std::optional<ParsedUrl> parse_url(std::string_view text);

// A proxy's URL as libcurl reads one (a missing scheme guessed from the host, any scheme taken
// here and judged by the library when it connects): its URL without the user information, and
// that user information decoded, which libcurl sends as the proxy's login. A URL whose user name
// or password decodes to a control character cannot be used, as one that does not parse.
struct ProxyUrl {
    struct Login {
        std::string user;
        std::string password;
    };
    std::string url;
    std::optional<Login> login;
};
// The ProxyUrl, or why the text cannot be used as one: libcurl cannot read it as a URL, or its
// login does not decode.
std::variant<ProxyUrl, std::string> read_proxy_url(std::string_view text);

// The URL with its path replaced and its query and fragment removed; nothing when the text
// is not a URL.
std::optional<std::string> replace_url_path(std::string_view text, std::string_view path);

// Whether the scheme's URLs have an origin of scheme, host and port (http, https, ws, wss,
// ftp); every other URL has an opaque origin that equals nothing.
bool has_tuple_origin(const ParsedUrl& url);
bool same_origin(const ParsedUrl& a, const ParsedUrl& b);
// scheme "://" host, and ":" port when the port is not the scheme's default; "null" for an
// opaque origin.
std::string serialize_origin(const ParsedUrl& url);

// 127.0.0.0/8, ::1 and localhost.
bool is_loopback_host(std::string_view host);

// True for every https URL and for http URLs whose host is a loopback address: the only places
// a bearer token, refresh token, password or code may be sent.
bool may_carry_credentials(std::string_view url);

// Whether the URL holds a user name or password, which the transport sends as a Basic
// authorization: a credential like any other. Text that does not parse as a URL counts when it
// reads as having user information, since the transport may still send it with a guessed scheme.
bool has_user_credentials(std::string_view url);

// Where the host of a URL as written begins: past "scheme:" and its slashes, and past the user
// information when there is some. For a URL that parse_url reads, its user information is what
// the parser reads as such. A password may hold any byte ("/", "?", "#" and "@" too), which makes
// the text no URL the parser reads; for such text, once a ":" may have opened a password, the
// user information runs to the text's last "@": a path or query holding an "@" after a ":" is
// taken for user information rather than risk showing a password.
std::size_t host_start(std::string_view text);

// The URL without its user information ("user:password@") and otherwise as given, as every
// message and answer shows it. Text that does not parse as a URL is treated alike, so a password
// typed into a malformed URL is not echoed either. Only for showing: what is sent keeps the
// parser's reading.
std::string redact_url(std::string_view text);

// A signed link grants what it names to whoever holds it: a credential, followed only where
// may_carry_credentials allows. The GET for it, without the user information it may hold (which
// would go out as a login) and marked as carrying a credential, so that the transport holds the
// same rule; nothing when the link may not be followed.
std::optional<Request> signed_link_get(std::string_view link);

}  // namespace harbrix::http
