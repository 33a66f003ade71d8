#pragma once
// URLs as browsers read them: the WHATWG URL parser, for an absolute URL without a base, and
// its serializer. Used where the program must hand the platform a page address in the one form
// a browser would request (lower-case scheme and host, no default port, "/" for an empty path,
// the host through IDNA, the percent-encoding the standard asks for). `parse_url` in url.hpp
// stays the program's own light reading of its configured addresses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace harbrix::http {

struct WhatwgUrl {
    std::string scheme;  // lower case, without ':'
    std::string username;
    std::string password;
    // Serialized: a domain in ASCII, an IPv4 address in dotted decimal, an IPv6 address in
    // brackets, or an opaque host; absent for a URL without authority ("mailto:x").
    std::optional<std::string> host;
    std::optional<std::uint16_t> port;  // absent when none or the scheme's default
    std::string path;                   // serialized: "/a/b", or the opaque path as it stands
    std::optional<std::string> query;     // without '?'
    std::optional<std::string> fragment;  // without '#'
};

// Parses `text` (UTF-8; a malformed byte reads as U+FFFD) as an absolute URL; nothing when the
// parser refuses it.
std::optional<WhatwgUrl> parse_whatwg_url(std::string_view text);

// The URL's serialization, fragment included (the `href` a browser shows).
std::string serialize_whatwg_url(const WhatwgUrl& url);

// `text` parsed and serialized again; nothing when it is not an absolute URL.
std::optional<std::string> normalize_whatwg_url(std::string_view text);

}  // namespace harbrix::http
