// Requests the program refuses to send (or to send by way of a proxy), and URLs whose user
// information must never be shown, watched from outside: the fake API expects nothing unless a
// test says so.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace local_refusals_test {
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

TEST(UserInformation, APasswordHoldingUrlDelimitersIsNotShownInPart) {
    // Such a password makes the text no URL the transport reads; the refusal still names the
    // host the user meant, and nothing of the password.
    for (const std::string password : {"pa/ss", "pa?ss", "pa#ss", "p@:/?#ss"}) {
        auto refused =
            run_harbrix({"--api-url", "https://ada:" + password + "@api.example.test/api/v1", "--token", "t", "whoami"});
        EXPECT_EQ(refused.err,
                  "harbrix: refusing to send the bearer token to https://api.example.test/api/v1: it is not a valid "
                  "URL\n")
            << password;
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.find("ada"), std::string::npos);
    }
}

TEST(UserInformation, AnAtSignInThePathLeavesTheHostShownAsGiven) {
    for (const std::string url : {"http://h.example:8080/x@y/api/v1", "http://ada:pw@h.example:8080/x@y/api/v1"}) {
        auto refused = run_harbrix({"--api-url", url, "--token", "T", "whoami"});
        EXPECT_EQ(refused.err,
                  "harbrix: refusing to send the bearer token over plain http to http://h.example:8080/x@y/api/v1; "
                  "use an https API URL\n")
            << url;
        EXPECT_EQ(refused.status, 2);
    }
}

// On a system without libcurl a command that needs the API says so, and sends nothing; one that
// sends nothing works as ever.
TEST(LocalRefusals, WithoutLibcurlACommandThatSendsSaysSo) {
    FakeApi api;
    RunOptions missing{.env = {{"HARBRIX_TEST_CURL_LIBRARY", "libcurl-absent.so.4"}}};
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "whoami"}, missing);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "harbrix: libcurl could not be loaded: libcurl-absent.so.4: cannot open shared object "
              "file: No such file or directory\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(api.requests().empty());

    auto help = run_harbrix({"whoami", "--help"}, missing);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("Show the account and capabilities the current token grants"))
        << help.out;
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

TEST(LocalRefusals, SecretsGoOverPlainHttpOnlyToThisMachine) {
    // The fake API stands in for a proxy on the way to a host elsewhere: whatever reaches it has
    // crossed the network in the clear.
    FakeApi proxy;
    const RunOptions through_proxy{.env = {{"http_proxy", proxy.base_url()}}};
    TempDir files;
    const std::string password = files.str() + "/password";
    const std::string token = files.str() + "/token";
    std::ofstream(password) << "s3cret\n";
    std::ofstream(token) << "reset-tok\n";
    const std::string elsewhere = "http://example.invalid/api/v1";
    struct Case {
        std::vector<std::string> argv;
        std::string subject;
    };
    const Case cases[] = {
        {{"--api-url", elsewhere, "--confirm", "auth", "register", "--name", "Ada", "--email", "a@b",
          "--password-file", password},
         "the new account"},
        {{"--api-url", elsewhere, "--token-file", token, "--confirm", "auth", "reset-password", "--email", "a@b",
          "--password-file", password},
         "the password reset"},
        {{"--api-url", elsewhere, "--token-file", token, "--confirm", "mailbox", "recovery", "verify"},
         "the recovery token"},
        {{"--api-url", elsewhere, "--token-file", token, "--confirm", "mailbox", "recovery", "reset",
          "--password-file", password},
         "the mailbox password"},
        // No secret in the body, but the URL's user information goes out as a Basic authorization.
        {{"--api-url", "http://ada:pw@example.invalid/api/v1", "--confirm", "auth", "forgot-password", "--email",
          "a@b"},
         "the password reset mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        auto run = run_harbrix(c.argv, through_proxy);
        EXPECT_EQ(run.err, "harbrix: refusing to request " + c.subject +
                               ": credentials are only sent over https or plain http to this machine; nothing was "
                               "sent\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
    }
    EXPECT_TRUE(proxy.requests().empty());

    // A body without a secret still goes the same way.
    proxy.expect("POST", elsewhere + "/auth/forgot-password")
        .body(R"({"email":"a@b"})")
        .respond_json(202, R"({"message":"Sent."})");
    auto open = run_harbrix({"--api-url", elsewhere, "--confirm", "auth", "forgot-password", "--email", "a@b"},
                            through_proxy);
    EXPECT_EQ(open.err, "");
    EXPECT_EQ(open.out, "Ask for a password reset mail for a@b.\nSent.\n");
    EXPECT_EQ(open.status, 0);
}

TEST(LocalRefusals, RequestsToThisMachineNeverGoThroughAProxy) {
    // Whatever reaches the stand-in proxy has left this machine's own road, bearer token and all.
    FakeApi proxy;
    const RunOptions through_proxy{.env = {{"http_proxy", proxy.base_url()},
                                           {"HTTP_PROXY", proxy.base_url()},
                                           {"https_proxy", proxy.base_url()},
                                           {"ALL_PROXY", proxy.base_url()},
                                           {"all_proxy", proxy.base_url()}}};
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        FakeApi api;
        api.expect("GET", "/api/v1/me").header("authorization", "Bearer T").respond_json(200, R"({"uuid":"u"})");
        api.expect("GET", "/api/v1/me/capabilities")
            .header("authorization", "Bearer T")
            .respond_json(200, R"({"companies":[]})");
        const std::string api_url = "http://" + host + ":" + std::to_string(api.port()) + "/api/v1";
        auto run = run_harbrix({"--json", "--api-url", api_url, "--token", "T", "whoami"}, through_proxy);
        EXPECT_EQ(run.out, "{\n  \"account\": {\n    \"uuid\": \"u\"\n  },\n  \"capabilities\": {\n"
                           "    \"companies\": []\n  }\n}\n")
            << host;
        EXPECT_EQ(run.err, "") << host;
        EXPECT_EQ(run.status, 0) << host;
    }
    EXPECT_TRUE(proxy.requests().empty());
}

}  // namespace
}  // namespace local_refusals_test
}  // namespace harbrix::testing
