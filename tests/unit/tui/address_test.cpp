// The old host's address grammar: what users paste and what each mistake is told.

#include "tui/wizard/address.hpp"

#include <gtest/gtest.h>

namespace harbrix::tui {
namespace address_test {
namespace {

using Kind = OldHostName::Kind;
using ErrorKind = OldHostAddressError::Kind;

ParsedOldHostAddress address(std::uint8_t kind, std::optional<std::string> user, Kind host_kind,
                             std::string host, std::optional<std::uint16_t> port,
                             std::optional<std::string> path) {
    return {kind, std::move(user), OldHostName{host_kind, std::move(host)}, port, std::move(path)};
}

TEST(OldHostAddress, ParsesWhatUsersPaste) {
    const std::vector<std::pair<std::string, ParsedOldHostAddress>> cases = {
        {"example.com", address(255, {}, Kind::Domain, "example.com", {}, {})},
        {"  \texample.com\xc2\xa0\n", address(255, {}, Kind::Domain, "example.com", {}, {})},
        {"SFTP://Alice@Files.Example.COM:2222/public_html",
         address(0, "Alice", Kind::Domain, "files.example.com", 2222, "/public_html")},
        {"ssh://h.example", address(0, {}, Kind::Domain, "h.example", {}, {})},
        {"ftps://h.example", address(1, {}, Kind::Domain, "h.example", {}, {})},
        {"ftp://h.example", address(2, {}, Kind::Domain, "h.example", {}, {})},
        {"webdav://h.example", address(3, {}, Kind::Domain, "h.example", {}, {})},
        {"DAVS://h.example", address(3, {}, Kind::Domain, "h.example", {}, {})},
        {"s3://bucket.h.example", address(4, {}, Kind::Domain, "bucket.h.example", {}, {})},
        {"a@b@h.example", address(255, "a@b", Kind::Domain, "h.example", {}, {})},
        {"@h.example", address(255, {}, Kind::Domain, "h.example", {}, {})},
        {"[2001:DB8::1]:22", address(255, {}, Kind::Ipv6, "2001:db8::1", 22, {})},
        {"[::1]", address(255, {}, Kind::Ipv6, "::1", {}, {})},
        {"[::1]2022", address(255, {}, Kind::Ipv6, "::1", 2022, {})},
        {"1.2.3.4:65535", address(255, {}, Kind::Ipv4, "1.2.3.4", 65535, {})},
        {"h.example:0022", address(255, {}, Kind::Domain, "h.example", 22, {})},
        {"h.example/", address(255, {}, Kind::Domain, "h.example", {}, {})},
        {"h.example//www/", address(255, {}, Kind::Domain, "h.example", {}, "//www/")},
        {"x-1.a1", address(255, {}, Kind::Domain, "x-1.a1", {}, {})},
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = parse_old_host_address(text);
        ASSERT_TRUE(std::holds_alternative<ParsedOldHostAddress>(parsed)) << text;
        EXPECT_EQ(std::get<ParsedOldHostAddress>(parsed), expected) << text;
    }
}

TEST(OldHostAddress, RefusesWithTheMessageThatHelps) {
    const std::vector<std::tuple<std::string, ErrorKind, std::string>> cases = {
        {"", ErrorKind::Empty, "Paste the old host's address, for example files.example.com"},
        {" \t ", ErrorKind::Empty, "Paste the old host's address, for example files.example.com"},
        {"http://h.example", ErrorKind::UnknownScheme,
         "\"http://\" is not a file connection this step knows; use sftp://, ftps://, ftp://, "
         "davs:// or s3://, or leave it off"},
        {"HTTP://h.example", ErrorKind::UnknownScheme,
         "\"HTTP://\" is not a file connection this step knows; use sftp://, ftps://, ftp://, "
         "davs:// or s3://, or leave it off"},
        {"://h.example", ErrorKind::UnknownScheme,
         "\"://\" is not a file connection this step knows; use sftp://, ftps://, ftp://, "
         "davs:// or s3://, or leave it off"},
        {"sftp://alice:s3cret@h.example", ErrorKind::PasswordInAddress,
         "Leave the password out of the address and type it in the password box, where it "
         "stays hidden"},
        {"alice@", ErrorKind::NoHost, "The address has no host name in it"},
        {"sftp:///folder", ErrorKind::NoHost, "The address has no host name in it"},
        {":22", ErrorKind::NoHost, "The address has no host name in it"},
        {"2001:db8::1", ErrorKind::UnbracketedIpv6,
         "Put an IPv6 address in square brackets, for example [2001:db8::1]:22"},
        {"[::1", ErrorKind::BadHost,
         "\"[::1\" is not a host name or IP address; it should look like files.example.com or "
         "203.0.113.7"},
        {"[not-v6]:22", ErrorKind::BadHost,
         "\"not-v6\" is not a host name or IP address; it should look like files.example.com "
         "or 203.0.113.7"},
        {"1.2.3.256", ErrorKind::BadHost,
         "\"1.2.3.256\" is not a host name or IP address; it should look like "
         "files.example.com or 203.0.113.7"},
        {"123", ErrorKind::BadHost,
         "\"123\" is not a host name or IP address; it should look like files.example.com or "
         "203.0.113.7"},
        {"h.example:0", ErrorKind::BadPort,
         "\"0\" is not a port; a port is a number from 1 to 65535"},
        {"h.example:", ErrorKind::BadPort,
         "\"\" is not a port; a port is a number from 1 to 65535"},
    };
    for (const auto& [text, kind, message] : cases) {
        auto parsed = parse_old_host_address(text);
        ASSERT_TRUE(std::holds_alternative<OldHostAddressError>(parsed)) << text;
        const auto& error = std::get<OldHostAddressError>(parsed);
        EXPECT_EQ(error.kind, kind) << text;
        EXPECT_EQ(describe_old_host_address_error(error), message) << text;
    }
}

TEST(OldHostAddress, HostAndPortEdges) {
    const std::vector<std::pair<std::string, ErrorKind>> refused = {
        {"-a.example", ErrorKind::BadHost},
        {"a-.example", ErrorKind::BadHost},
        {"a..example", ErrorKind::BadHost},
        {"example.com.", ErrorKind::BadHost},
        {"under_score.example", ErrorKind::BadHost},
        {"bücher.example", ErrorKind::BadHost},
        {"01.2.3.4", ErrorKind::BadHost},
        {std::string(64, 'a') + ".example", ErrorKind::BadHost},
        {"h.example:65536", ErrorKind::BadPort},
        {"h.example:+22", ErrorKind::BadPort},
        {"h.example:99999999999999999999", ErrorKind::BadPort},
        {"h.example:2 2", ErrorKind::BadPort},
        {"bad host:22", ErrorKind::BadHost},  // the host is judged before the port
        // Not the address before the NUL: the whole text is judged.
        {std::string("[::1\0:22]", 9), ErrorKind::BadHost},
    };
    for (const auto& [text, kind] : refused) {
        auto parsed = parse_old_host_address(text);
        ASSERT_TRUE(std::holds_alternative<OldHostAddressError>(parsed)) << text;
        EXPECT_EQ(std::get<OldHostAddressError>(parsed).kind, kind) << text;
    }
    std::string longest = std::string(63, 'a') + "." + std::string(63, 'b') + "." +
                          std::string(63, 'c') + "." + std::string(61, 'd');  // 253 characters
    EXPECT_TRUE(std::holds_alternative<ParsedOldHostAddress>(parse_old_host_address(longest)));
    EXPECT_FALSE(
        std::holds_alternative<ParsedOldHostAddress>(parse_old_host_address(longest + "d")));
}

TEST(OldHostAddress, DisplaysHostsForRequests) {
    EXPECT_EQ(display_old_host({Kind::Domain, "h.example"}), "h.example");
    EXPECT_EQ(display_old_host({Kind::Ipv4, "203.0.113.7"}), "203.0.113.7");
    EXPECT_EQ(display_old_host({Kind::Ipv6, "2001:db8::1"}), "[2001:db8::1]");
}

}  // namespace
}  // namespace address_test
}  // namespace harbrix::tui
