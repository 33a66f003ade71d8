#pragma once
// The grammar of an old host's address as users paste it from a control panel or a welcome
// e-mail: a bare host name, host:port, user@host, a URL with a scheme and a folder, or an IPv6
// address in brackets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace harbrix::tui {

// Connection kinds as the address's scheme names them; the numbers are the wizard's choice
// values.
enum OldHostKind : std::uint8_t {
    kOldHostKindSftp = 0,
    kOldHostKindFtps = 1,
    kOldHostKindFtp = 2,
    kOldHostKindWebdav = 3,
    kOldHostKindS3 = 4,
    kOldHostKindUnnamed = 255,  // no scheme
};

// The example host name shown in the address messages (from the documentation range).
inline constexpr std::string_view kExampleHostName = "files.example.com";

struct OldHostName {
    enum class Kind : std::uint8_t { Domain, Ipv4, Ipv6 };
    Kind kind = Kind::Domain;
    // A domain in lower case, an IPv4 address in dotted form, an IPv6 address in its
    // canonical text form without brackets.
    std::string text;
    friend bool operator==(const OldHostName&, const OldHostName&) = default;
};

// A domain unchanged, an IPv4 address dotted, an IPv6 address in square brackets.
[[nodiscard]] std::string display_old_host(const OldHostName& host);

struct ParsedOldHostAddress {
    std::uint8_t kind = kOldHostKindUnnamed;
    std::optional<std::string> user;  // absent when missing or empty
    OldHostName host;
    std::optional<std::uint16_t> port;  // 1 to 65535
    std::optional<std::string> path;    // from its first "/"; absent when missing or just "/"
    friend bool operator==(const ParsedOldHostAddress&, const ParsedOldHostAddress&) = default;
};

struct OldHostAddressError {
    enum class Kind : std::uint8_t {
        Empty = 0,
        UnknownScheme = 1,
        PasswordInAddress = 2,
        NoHost = 3,
        UnbracketedIpv6 = 4,
        BadHost = 5,
        BadPort = 6,
    };
    Kind kind = Kind::Empty;
    // The scheme as typed, the host text or the port text, for the kinds that quote one.
    std::string text;
    friend bool operator==(const OldHostAddressError&, const OldHostAddressError&) = default;
};

using OldHostAddressParse = std::variant<ParsedOldHostAddress, OldHostAddressError>;

[[nodiscard]] OldHostAddressParse parse_old_host_address(std::string_view text);
// The message shown under the address field.
[[nodiscard]] std::string describe_old_host_address_error(const OldHostAddressError& error);

}  // namespace harbrix::tui
