// Requests the program refuses to send, and URLs whose user information must never be shown,
// watched from outside: the fake API expects nothing unless a test says so.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace {

std::string with_user_information(const FakeApi& api) {
    std::string url = api.api_url();
    return url.insert(url.find("://") + 3, "user:secret@");
}

void expect_nothing_of_the_user_information(const RunResult& run) {
    for (const char* part : {"secret", "user:", "user@"}) {
        EXPECT_EQ(run.out.find(part), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find(part), std::string::npos) << run.err;
    }
}

TEST(UserInformation, NeverShownInAFailure) {
    auto refused = run_harbrix({"whoami", "--api-url", "http://user:secret@example.com/api/v1", "--token", "t"});
    EXPECT_EQ(refused.err,
              "harbrix: refusing to send the bearer token over plain http to http://example.com/api/v1; use an "
              "https API URL\n");
    EXPECT_EQ(refused.status, 2);
    expect_nothing_of_the_user_information(refused);

    FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(401, R"({"message":"Unauthenticated."})");
    auto answered = run_harbrix({"--api-url", with_user_information(api), "--token", "t", "whoami"});
    EXPECT_EQ(answered.err, "harbrix: the API refused GET " + api.api_url() + "/me with 401: Unauthenticated.\n");
    EXPECT_EQ(answered.status, 1);
    expect_nothing_of_the_user_information(answered);
}

TEST(UserInformation, NeverShownInAnAnswer) {
    TempDir config;
    std::string path = config.str() + "/default.json";
    std::ofstream(path) << "{\"apiUrl\":\"https://user:secret@api.example.test/api/v1\",\"clientId\":\"cli\","
                           "\"refreshToken\":\"r\",\"accessToken\":\"a\",\"expiresAt\":1800000000}";
    ::chmod(path.c_str(), 0600);
    auto run = run_harbrix({"status"}, {.config_home = config.str()});
    EXPECT_EQ(run.out, "profile default\ncredential " + path +
                           "\napi https://api.example.test/api/v1\nclient cli\nexpires 1800000000\n");
    EXPECT_EQ(run.status, 0) << run.err;
    expect_nothing_of_the_user_information(run);
}

TEST(LocalRefusals, ReadAsRefusalsAndSendNothing) {
    FakeApi api;
    TempDir files;
    std::string token_file = files.str() + "/token";
    std::ofstream(token_file) << "t\rX-Injected: 1\n";
    const std::string header_reason = "the request carries a header value with a line break or NUL";
    struct Case {
        std::vector<std::string> argv;
        RunOptions options;
        std::string err;
    };
    const Case cases[] = {
        {{"--api-url", api.api_url(), "--token", "t", "--company", "..", "environments"}, {},
         "harbrix: refusing to request the company environments: \"..\" cannot name an API object; nothing "
         "was sent\n"},
        {{"--api-url", api.api_url(), "--token", "t", "--company", ".", "environments"}, {},
         "harbrix: refusing to request the company environments: \".\" cannot name an API object; nothing "
         "was sent\n"},
        {{"--api-url", api.api_url(), "--token-file", token_file, "--company", "acme", "environments"}, {},
         "harbrix: refusing to request the company environments: " + header_reason + "; nothing was sent\n"},
        {{"--api-url", api.api_url(), "--company", "acme", "environments"},
         {.env = {{"HARBRIX_TOKEN", "t\nX-Injected: 1"}}},
         "harbrix: refusing to request the company environments: " + header_reason + "; nothing was sent\n"},
        {{"--api-url", api.api_url(), "--token-file", token_file, "whoami"}, {},
         "harbrix: refusing to request GET " + api.api_url() + "/me: " + header_reason + "; nothing was sent\n"},
    };
    for (const Case& c : cases) {
        auto run = run_harbrix(c.argv, c.options);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
    }
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace harbrix::testing
