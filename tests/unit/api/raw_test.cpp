/*
 * Runs get_api_json against a fake API on this machine and calls read_error_body_text and
 * check_download_link_origin directly. A request case queues its answers first, then builds a
 * client from the fake's URL and reads either a JSON value or a failure with a message and an exit
 * kind. A refusal by status has the exit kind Refused, while a body that is not JSON or a link
 * that must not be followed has Unusable.
 */
#include "api/raw.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"

namespace harbrix {
namespace raw_test {
namespace {

using testing::FakeApi;

// The extra slash shows that a base URL ending in "/" does no harm: "/me" is still expected at
// /api/v1/me, not behind a double slash.
ApiClient raw_client(const FakeApi& api) {
    auto client = build_api_client({api.api_url() + "/", "tok", std::nullopt});
    EXPECT_TRUE(client);
    return std::move(client).value();
}

TEST(GetApiJson, ReturnsAnyJsonValueAndSendsOnlyTokenAndAccept) {
    FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(200, R"({"b":1,"a":[true]})");
    api.expect("GET", "/api/v1/nothing").respond_json(200, "null");
    ApiClient client = raw_client(api);
    auto me = get_api_json(client, "/me");
    ASSERT_TRUE(me);
    // The key b still comes before a, so the value keeps the order of the answer; a JSON type that
    // sorts its keys would print a first.
    EXPECT_EQ(me->dump(), R"({"b":1,"a":[true]})");
    auto nothing = get_api_json(client, "/nothing");
    // A bare null is valid JSON, so the call succeeds with a null value and is not taken for a
    // missing answer.
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->is_null());
    auto sent = api.requests().at(0);
    // The exact count is what catches a header added by accident. The comparisons below also fix
    // the position and the letter case of the names.
    ASSERT_EQ(sent.headers.size(), 3u);
    EXPECT_EQ(sent.headers[1], (std::pair<std::string, std::string>{"authorization", "Bearer tok"}));
    EXPECT_EQ(sent.headers[2], (std::pair<std::string, std::string>{"Accept", "application/json"}));
}

TEST(GetApiJson, Failures) {
    FakeApi api;
    api.expect("GET", "/api/v1/a").respond_json(404, R"({"message":"  No such\tthing "})");
    api.expect("GET", "/api/v1/b").respond(404, "");
    api.expect("GET", "/api/v1/c").respond(200, "<html>");
    // The redirect is not followed, although its target exists on the fake: the 301 itself is
    // reported as the refusal.
    api.expect("GET", "/api/v1/d").respond(301, "", {{"Location", "/api/v1/a"}});
    api.expect("GET", "/api/v1/e").respond(500, std::string(9 * 1024 * 1024, 'x'));
    ApiClient client = raw_client(api);
    std::string base = api.api_url();

    auto a = get_api_json(client, "/a");
    ASSERT_FALSE(a);
    // The message is trimmed and the tab inside it becomes a single space, so an answer cannot
    // break up the line.
    EXPECT_EQ(a.failure().message, "the API refused GET " + base + "/a with 404: No such thing");
    EXPECT_EQ(a.failure().exit_kind, ExitKind::Refused);
    EXPECT_EQ(get_api_json(client, "/b").failure().message, "the API refused GET " + base + "/b with 404");
    auto c = get_api_json(client, "/c");
    // Just the beginning is compared, which leaves the detail of the parse error after the colon
    // open.
    EXPECT_TRUE(c.failure().message.starts_with("the API answered " + base + "/c with a body that is not JSON: "));
    EXPECT_EQ(c.failure().exit_kind, ExitKind::Unusable);
    EXPECT_EQ(get_api_json(client, "/d").failure().message, "the API refused GET " + base + "/d with 301");
    // A huge error body is only read in part and is not a transport failure.
    EXPECT_EQ(get_api_json(client, "/e").failure().message, "the API refused GET " + base + "/e with 500");
}

TEST(GetApiJson, Unreachable) {
    int port = 0;
    {
        // The inner block destroys the fake before the request is made, leaving a port number on
        // which it no longer listens.
        FakeApi gone;
        port = gone.port();
    }
    auto client = build_api_client({"http://127.0.0.1:" + std::to_string(port) + "/api/v1", "t", std::nullopt});
    ASSERT_TRUE(client);
    auto result = get_api_json(*client, "/me");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.failure().message.starts_with(
        "the API at http://127.0.0.1:" + std::to_string(port) + "/api/v1/me could not be reached: "));
}

TEST(ErrorBodyText, KeepsTheFirst8192BytesAsText) {
    EXPECT_EQ(read_error_body_text(std::string(100000, 'a')), std::string(8192, 'a'));
    EXPECT_EQ(read_error_body_text(""), "");
    // A character cut at the boundary becomes a replacement character.
    std::string cut = std::string(8191, 'a') + "\xc3\xa9";
    // The limit counts the bytes read, not the bytes returned. 8191 letters and the first byte of
    // a two-byte character make 8192; that half character turns into three bytes, so the result is
    // 8194 long.
    EXPECT_EQ(read_error_body_text(cut), std::string(8191, 'a') + "\xef\xbf\xbd");
}

TEST(DownloadLinks, OnlyTheApisOriginGetsTheToken) {
    const std::string base = "https://api.example.test/api/v1";
    // An origin is scheme, host and port. 443 is the default for https, so naming it changes
    // nothing, and host names are compared without case.
    EXPECT_TRUE(check_download_link_origin("https://api.example.test:443/files/x.zip", base));
    EXPECT_TRUE(check_download_link_origin("https://API.example.test/files/x.zip", base));
    struct Case {
        std::string link;
        std::string message;
    };
    // The first three links each differ from the base in one part of the origin: a subdomain, the
    // scheme, the port. The last has no origin at all, and it is refused instead of being resolved
    // against the base.
    const Case refused[] = {
        {"https://cdn.api.example.test/x",
         "the API offered a download link on another origin (https://cdn.api.example.test); the "
         "bearer is only sent to https://api.example.test"},
        {"http://api.example.test/x",
         "the API offered a download link on another origin (http://api.example.test); the bearer "
         "is only sent to https://api.example.test"},
        {"https://api.example.test:8443/x",
         "the API offered a download link on another origin (https://api.example.test:8443); the "
         "bearer is only sent to https://api.example.test"},
        {"/files/x.zip", "the API offered a download link that is not a URL; refusing to follow it"},
    };
    for (const Case& c : refused) {
        auto result = check_download_link_origin(c.link, base);
        ASSERT_FALSE(result) << c.link;
        EXPECT_EQ(result.failure().message, c.message);
        EXPECT_EQ(result.failure().exit_kind, ExitKind::Unusable);
    }
    // The link is fine here, but without a valid base there is no origin to compare it with.
    EXPECT_EQ(check_download_link_origin("https://api.example.test/x", "::").failure().message,
              "the API base :: is not a URL");
}

}  // namespace
}  // namespace raw_test
}  // namespace harbrix
