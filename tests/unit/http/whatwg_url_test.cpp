#include "http/whatwg_url.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_harbrix.hpp"

namespace harbrix::http {
namespace whatwg_url_test {
namespace {

// Every input of the fixture, with what a browser's URL parser makes of it (whatwg_url_cases.mjs
// beside it writes the file).
TEST(WhatwgUrl, AcceptsAndSerializesAsABrowserDoes) {
    const auto path = testing::tests_source_dir() / "unit" / "http" / "whatwg_url_cases.json";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << path;
    const auto cases = nlohmann::json::parse(file);
    ASSERT_FALSE(cases.empty());
    for (const auto& entry : cases) {
        const auto input = entry["input"].get<std::string>();
        const auto got = normalize_whatwg_url(input);
        if (entry["href"].is_null()) {
            EXPECT_FALSE(got.has_value()) << input << " -> " << got.value_or("");
        } else {
            EXPECT_EQ(got.value_or("(refused)"), entry["href"].get<std::string>()) << input;
        }
    }
}

TEST(WhatwgUrl, ComponentsOfAParsedUrl) {
    auto url = parse_whatwg_url("HTTPS://u:p@[::1]:8443/a/b?c#d");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->username, "u");
    EXPECT_EQ(url->password, "p");
    EXPECT_EQ(url->host, "[::1]");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "c");
    EXPECT_EQ(url->fragment, "d");

    auto mail = parse_whatwg_url("mailto:x@y");
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->host.has_value());
    EXPECT_EQ(mail->path, "x@y");
    // A malformed byte reads as U+FFFD, which no host may hold.
    EXPECT_FALSE(parse_whatwg_url("http://a\xff/"));
    EXPECT_EQ(normalize_whatwg_url("http://h/\xff"), "http://h/%EF%BF%BD");
}

}  // namespace
}  // namespace whatwg_url_test
}  // namespace harbrix::http
