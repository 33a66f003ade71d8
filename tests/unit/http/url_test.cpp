#include "http/url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace harbrix::http {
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
}  // namespace harbrix::http
