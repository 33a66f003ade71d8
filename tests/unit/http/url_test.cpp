#include "http/url.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace harbrix::http
