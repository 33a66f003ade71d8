#include "http/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace harbrix::http {
namespace url_test {
namespace {

TEST(RedactUrl, UserInformationIsRemovedAndTheRestKeptAsGiven) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"https://user:password@host/api/v1", "https://host/api/v1"},
        {"http://user@127.0.0.1:8000/api/v1", "http://127.0.0.1:8000/api/v1"},
        {"https://:pw@host", "https://host"},
        {"https://us%40er:p@ss@Host.Example:8443/a?b=c#d", "https://Host.Example:8443/a?b=c#d"},
        {"https://user:pw@[::1]:8000/x", "https://[::1]:8000/x"},
        {"HTTP:/user:pw@host/x", "HTTP:/host/x"},
        {"https:\\\\user:pw\\@host/x", "https:\\\\host/x"},
        {"user:secret@host/api", "host/api"},
        {"https://host/api/v1", "https://host/api/v1"},
        {"https://host/people/a@b.example?to=c@d#e@f", "https://host/people/a@b.example?to=c@d#e@f"},
        {"https://host?x=a@b", "https://host?x=a@b"},
        {"not a url", "not a url"},
        {"", ""},
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(redact_url(given), shown) << given;
}

TEST(RedactUrl, NoByteOfAPasswordIsShownWhateverItHolds) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"https://ada:pa/ss@host/api/v1", "https://host/api/v1"},
        {"https://ada:pa?ss@host/api/v1", "https://host/api/v1"},
        {"https://ada:pa#ss@host/api/v1", "https://host/api/v1"},
        {"https://ada:pa@ss@host/api/v1", "https://host/api/v1"},
        {"https://ada:pa:ss@host:8443/api/v1", "https://host:8443/api/v1"},
        {"https://ada@host/api/v1", "https://host/api/v1"},
        {"ada:pa/ss@host/api", "host/api"},
        {"https://host:8443/api/v1?q=1#f", "https://host:8443/api/v1?q=1#f"},
        // Text no parser reads: once a ":" has opened what may be a password, every later "@" may
        // end it, so a path holding one is cut with it rather than risk showing a password.
        {"https://ada:pa/ss@host:8443/people/a@b.example", "https://b.example"},
        {"http://h.example:80a/x@y/api/v1", "http://y/api/v1"},
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(redact_url(given), shown) << given;
}

TEST(RedactUrl, AUrlThatParsesIsShownAsItIsReadWithoutItsUserInformation) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        // The host, port and path the request goes to, whatever "@" and ":" the path or query holds.
        {"http://h.example:8080/x@y/api/v1", "http://h.example:8080/x@y/api/v1"},
        {"http://h.example/a:b@c/api/v1", "http://h.example/a:b@c/api/v1"},
        {"http://a:b@h.example:8080/x@y/api/v1?to=c@d#e@f", "http://h.example:8080/x@y/api/v1?to=c@d#e@f"},
        {"https://host:8443/people/a@b.example", "https://host:8443/people/a@b.example"},
        {"https://host/at?t=12:00&to=a@b.example", "https://host/at?t=12:00&to=a@b.example"},
        {"HTTPS://U:P@HOST/x", "HTTPS://HOST/x"},
        {"http:///user:pw@host/", "http:///host/"},
        {"http://u;auth=x:pw@host/", "http://host/"},
        // The parser reads the text before "/", "?" or "#" as a host and port, not as a login:
        // that host is where the request would go, and the text holds no password it would send.
        {"https://ada:12/ss@host/api/v1", "https://ada:12/ss@host/api/v1"},
        {"http://ada:12?ss@127.0.0.1:8000", "http://ada:12?ss@127.0.0.1:8000"},
        {"https://a/b:pw@host/x", "https://a/b:pw@host/x"},
        {"https://ada:/?#@:x@host/api/v1?q=1#f", "https://ada:/?#@:x@host/api/v1?q=1#f"},
    };
    for (const auto& [given, shown] : cases) {
        ASSERT_TRUE(parse_url(given)) << given;
        EXPECT_EQ(redact_url(given), shown) << given;
    }
}

// What libcurl is handed for a proxy holds no login: that goes apart, decoded, and a value that
// cannot be used (the library cannot read it, or its login does not decode) says why without
// repeating it.
TEST(ReadProxyUrl, TheLoginIsTakenOutDecodedAndAnUnreadableValueSaysWhy) {
    struct Case {
        std::string text;
        std::string url;  // or the reason it cannot be read
        std::optional<std::pair<std::string, std::string>> login;
    };
    const Case cases[] = {
        {"http://ops:Secr3t@proxy.example:3128", "http://proxy.example:3128/", std::pair{"ops", "Secr3t"}},
        {"ops:Secr3t@proxy.example:3128", "http://proxy.example:3128/", std::pair{"ops", "Secr3t"}},
        {"socks5h://op%40s:Se%3Acr%2F3t@proxy.example:1080/x", "socks5h://proxy.example:1080/x",
         std::pair{"op@s", "Se:cr/3t"}},
        {"http://ops@proxy.example", "http://proxy.example/", std::pair{"ops", ""}},
        {"http://:Secr3t@proxy.example", "http://proxy.example/", std::pair{"", "Secr3t"}},
        {"http://proxy.example:3128", "http://proxy.example:3128", std::nullopt},
        {"ftp://ops:Secr3t@proxy.example", "ftp://proxy.example/", std::pair{"ops", "Secr3t"}},
        // A login that decodes to a control character cannot be sent: the value cannot be used.
        {"http://op%0As:x@proxy.example", "its user name decodes to a control character", std::nullopt},
        {"http://op%01s@proxy.example", "its user name decodes to a control character", std::nullopt},
        {"http://ops:Secr%0Dt@proxy.example", "its password decodes to a control character", std::nullopt},
        {"ops:Secr%00t@proxy.example:3128", "its password decodes to a control character", std::nullopt},
        // The decoding refuses the controls below a space only: DEL goes to the proxy as any byte.
        {"http://ops:Secr%7Ft@proxy.example", "http://proxy.example/", std::pair{"ops", "Secr\x7Ft"}},
        {"http://ops:Secr3t@proxy.example:99999", "Port number was not a decimal number between 0 and 65535",
         std::nullopt},
        {"http://ops:Secr3t@[::1:1", "Bad IPv6 address", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_proxy_url(c.text);
        if (const auto* why = std::get_if<std::string>(&read)) {
            EXPECT_EQ(*why, c.url);
            EXPECT_FALSE(c.login);
            continue;
        }
        const auto& proxy = std::get<ProxyUrl>(read);
        EXPECT_EQ(proxy.url, c.url);
        ASSERT_EQ(proxy.login.has_value(), c.login.has_value());
        if (c.login) {
            EXPECT_EQ(proxy.login->user, c.login->first);
            EXPECT_EQ(proxy.login->password, c.login->second);
        }
    }
}

TEST(ParseUrl, PartsAreReadAsTheTransportSendsThem) {
    struct Case {
        std::string text;
        std::optional<std::string> user;
        std::optional<std::string> password;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };
    const Case cases[] = {
        {"https://host/api/v1/x?sig=a%2Fb&e=1", {}, {}, "/api/v1/x", "sig=a%2Fb&e=1", {}},
        {"http://host", {}, {}, "/", {}, {}},
        {"http://host/a/../b%2fc", {}, {}, "/a/../b%2fc", {}, {}},
        {"http://host/p?#", {}, {}, "/p", "", ""},
        {"http://host/p#top", {}, {}, "/p", {}, "top"},
        {"http://@host/p", "", {}, "/p", {}, {}},
        {"http://u:@host/p", "u", "", "/p", {}, {}},
        {"http://:pw@host/p", "", "pw", "/p", {}, {}},
    };
    for (const auto& c : cases) {
        auto parsed = parse_url(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->user, c.user) << c.text;
        EXPECT_EQ(parsed->password, c.password) << c.text;
        EXPECT_EQ(parsed->path, c.path) << c.text;
        EXPECT_EQ(parsed->query, c.query) << c.text;
        EXPECT_EQ(parsed->fragment, c.fragment) << c.text;
    }
    for (const char* relative : {"/bare/path", "host/path", "mailto:x"}) EXPECT_FALSE(parse_url(relative)) << relative;
}

}  // namespace
}  // namespace url_test
}  // namespace harbrix::http
