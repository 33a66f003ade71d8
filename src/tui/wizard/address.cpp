/*
 * Turns the text a user pastes as an old host's address into a connection kind, user, host, port
 * and path, or into one typed error, and words that error for the form. The parser cuts from the
 * left, first the scheme, then the path and the user, and leaves the host and port for last. The
 * first failure ends the parse with nothing of the partial result, so a later mistake shows only
 * once the earlier one is corrected. The helpers keep no state between calls.
 */
#include "tui/wizard/address.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "platform/ip_address.hpp"

namespace harbrix::tui {
namespace wizard_address {
namespace {

using Error = OldHostAddressError;

struct SchemeWord {
    std::string_view word;
    OldHostKind kind;
};

// Two words may share a kind, as sftp and ssh do. The lookup compares whole words, so their order
// does not matter, but each must be in lower case because the typed scheme is lowered first.
constexpr std::array<SchemeWord, 7> kSchemes{{
    {"sftp", kOldHostKindSftp},
    {"ssh", kOldHostKindSftp},
    {"ftps", kOldHostKindFtps},
    {"ftp", kOldHostKindFtp},
    {"webdav", kOldHostKindWebdav},
    {"davs", kOldHostKindWebdav},
    {"s3", kOldHostKindS3},
}};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Four numbers from 0 to 255 joined by dots, without leading zeros (which some resolvers read
// as octal).
bool is_ipv4(std::string_view text) {
    if (text.size() > 15) {
        return false;
    }
    int parts = 0;
    while (true) {
        // With no dot left, find gives npos and substr takes the whole rest as the last part. A
        // trailing dot leaves an empty part, so 1.2.3.4. fails on the next turn.
        std::size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) {
            return false;
        }
        // At most three digits get this far, so the value stays within 999 and cannot overflow.
        int value = 0;
        for (char c : part) {
            if (!is_digit(c)) {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value > 255) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    return parts == 4;
}

// Expects letters already lowered, as an upper-case one fails the character test. Takes up to 253
// characters in labels of 1 to 63; a lone label such as localhost will do. Empty labels fail, and
// with them doubled and trailing dots.
bool is_domain(std::string_view lowered) {
    if (lowered.empty() || lowered.size() >= 254) {
        return false;
    }
    std::string_view last;
    while (true) {
        std::size_t dot = lowered.find('.');
        std::string_view label = lowered.substr(0, dot);
        if (label.empty() || label.size() > 63) {
            return false;
        }
        if (label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!((c >= 'a' && c <= 'z') || is_digit(c) || c == '-')) {
                return false;
            }
        }
        last = label;
        if (dot == std::string_view::npos) {
            break;
        }
        lowered.remove_prefix(dot + 1);
    }
    for (char c : last) {
        if (!is_digit(c)) {
            return true;
        }
    }
    return false;
}

// An IPv4 address is kept as typed, while a domain is kept lowered, so Files.Example.com and
// files.example.com compare equal. The error quotes the host as typed.
std::variant<OldHostName, Error> check_host(std::string_view host) {
    if (host.empty()) {
        return Error{Error::Kind::NoHost, {}};
    }
    if (is_ipv4(host)) {
        return OldHostName{OldHostName::Kind::Ipv4, std::string(host)};
    }
    std::string lowered = ascii_lowercase(host);
    if (is_domain(lowered)) {
        return OldHostName{OldHostName::Kind::Domain, lowered};
    }
    return Error{Error::Kind::BadHost, std::string(host)};
}

std::variant<std::uint16_t, Error> check_port(std::string_view text) {
    bool digits = !text.empty();
    unsigned value = 0;
    for (char c : text) {
        if (!is_digit(c)) {
            digits = false;
            break;
        }
        // Capped so that a long run of digits cannot wrap round into range.
        value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 65536u);
    }
    // For 70000 the cap holds the value at 65536, which fails here, as does 0. Leading zeros do
    // not matter: 0022 gives 22.
    if (!digits || value < 1 || value > 65535) {
        return Error{Error::Kind::BadPort, std::string(text)};
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace
}  // namespace wizard_address

// The brackets keep the address's own colons apart from one that introduces a port.
std::string display_old_host(const OldHostName& host) {
    if (host.kind == OldHostName::Kind::Ipv6) {
        return "[" + host.text + "]";
    }
    return host.text;
}

OldHostAddressParse parse_old_host_address(std::string_view text) {
    using namespace wizard_address;
    ParsedOldHostAddress parsed;
    std::string_view rest = utf8::trim_white_space(text);
    if (rest.empty()) {
        return Error{Error::Kind::Empty, {}};
    }

    if (std::size_t marker = rest.find("://"); marker != std::string_view::npos) {
        std::string_view scheme = rest.substr(0, marker);
        std::string lowered = ascii_lowercase(scheme);
        auto known = std::find_if(kSchemes.begin(), kSchemes.end(),
                                  [&](const SchemeWord& entry) { return entry.word == lowered; });
        if (known == kSchemes.end()) {
            return Error{Error::Kind::UnknownScheme, std::string(scheme)};
        }
        parsed.kind = known->kind;
        rest.remove_prefix(marker + 3);
    }

    // The path goes before the search for @ and colons, so a folder name may contain either.
    std::string_view authority = rest;
    if (std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        authority = rest.substr(0, slash);
        std::string_view path = rest.substr(slash);
        if (path != "/") {
            parsed.path = std::string(path);
        }
    }

    std::string_view host_part = authority;
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        std::string_view user = authority.substr(0, at);
        host_part = authority.substr(at + 1);
        // This error carries no text, so its message cannot repeat the password on the screen.
        if (user.find(':') != std::string_view::npos) {
            return Error{Error::Kind::PasswordInAddress, {}};
        }
        if (!user.empty()) {
            parsed.user = std::string(user);
        }
    }
    if (host_part.empty()) {
        return Error{Error::Kind::NoHost, {}};
    }

    // Unset means no port was typed. A bare colon after the host sets it to an empty text, which
    // check_port refuses.
    std::optional<std::string_view> port_text;
    if (host_part.front() == '[') {
        std::size_t close = host_part.find(']');
        if (close == std::string_view::npos) {
            return Error{Error::Kind::BadHost, std::string(host_part)};
        }
        std::string_view inside = host_part.substr(1, close - 1);
        auto canonical = platform::canonical_ipv6(inside);
        if (!canonical) {
            return Error{Error::Kind::BadHost, std::string(inside)};
        }
        parsed.host = OldHostName{OldHostName::Kind::Ipv6, *canonical};
        std::string_view remainder = host_part.substr(close + 1);
        if (!remainder.empty()) {
            port_text = remainder.front() == ':' ? remainder.substr(1) : remainder;
        }
    } else {
        // Without brackets, two or more colons leave the split open: in 2001:db8::1:22 the 22
        // could be a port or the last group of the address.
        std::size_t colons = std::count(host_part.begin(), host_part.end(), ':');
        if (colons >= 2) {
            return Error{Error::Kind::UnbracketedIpv6, {}};
        }
        std::string_view host = host_part;
        if (colons == 1) {
            std::size_t colon = host_part.find(':');
            host = host_part.substr(0, colon);
            port_text = host_part.substr(colon + 1);
        }
        auto checked = check_host(host);
        if (auto* error = std::get_if<Error>(&checked)) {
            return *error;
        }
        parsed.host = std::get<OldHostName>(std::move(checked));
    }

    if (port_text) {
        auto checked = check_port(*port_text);
        if (auto* error = std::get_if<Error>(&checked)) {
            return *error;
        }
        parsed.port = std::get<std::uint16_t>(checked);
    }
    return parsed;
}

std::string describe_old_host_address_error(const OldHostAddressError& error) {
    using namespace wizard_address;
    switch (error.kind) {
        case Error::Kind::Empty:
            return fmt::format("Paste the old host's address, for example {}", kExampleHostName);
        case Error::Kind::UnknownScheme:
            return fmt::format(
                "\"{}://\" is not a file connection this step knows; use sftp://, ftps://, "
                "ftp://, davs:// or s3://, or leave it off",
                error.text);
        case Error::Kind::PasswordInAddress:
            return "Leave the password out of the address and type it in the password box, "
                   "where it stays hidden";
        case Error::Kind::NoHost:
            return "The address has no host name in it";
        case Error::Kind::UnbracketedIpv6:
            return "Put an IPv6 address in square brackets, for example [2001:db8::1]:22";
        case Error::Kind::BadHost:
            return fmt::format(
                "\"{}\" is not a host name or IP address; it should look like {} or 203.0.113.7",
                error.text, kExampleHostName);
        case Error::Kind::BadPort:
            return fmt::format("\"{}\" is not a port; a port is a number from 1 to 65535",
                               error.text);
    }
    // The switch covers every listed kind, so this is reached only by a value outside the enum.
    return {};
}

}  // namespace harbrix::tui
