/*
 * Checks the authorization code exchange against a fake endpoint: the form it posts, the tokens it
 * reads back, and the failure it returns when it is refused, cannot read the answer, cannot
 * connect or will not send. Where an answer is needed, the test first sets an expectation on a
 * FakeApi, then calls the exchange with the shared kGrant. Failure messages are compared by their
 * wording, so a reworded message must change here too.
 */
#include "oauth/token.hpp"

#include <gtest/gtest.h>

#include "support/fake_api.hpp"

namespace harbrix::oauth {
namespace token_test {
namespace {

using testing::FakeApi;

// A bare plus sign in a form body reads as a space, so this code has to arrive as code%2B1.
const AuthorizationCodeGrant kGrant{"client-1", "code+1", "verifier-1"};

TEST(TokenExchange, SendsTheGrantAsAFormAndReadsTheTokens) {
    FakeApi api;
    api.expect("POST", "/oauth/token")
        .header("content-type", "application/x-www-form-urlencoded")
        .body("grant_type=authorization_code&client_id=client-1&redirect_uri=http%3A%2F%2F127.0.0.1%3A8477%2F"
              "callback&code=code%2B1&code_verifier=verifier-1")
        .respond_json(200, R"({"access_token":"a-1","refresh_token":"r-1","expires_in":3600,"token_type":"Bearer"})");
    auto tokens = exchange_authorization_code(api.base_url() + "/oauth/token", kGrant);
    ASSERT_TRUE(tokens) << tokens.failure().message;
    EXPECT_EQ(tokens->access_token, "a-1");
    EXPECT_EQ(tokens->refresh_token, "r-1");
    EXPECT_EQ(tokens->expires_in, 3600u);
    auto sent = api.requests().at(0);
    EXPECT_FALSE(sent.header("authorization"));
    EXPECT_FALSE(sent.header("accept"));
}

TEST(TokenExchange, RefusalsAndUnreadableAnswers) {
    struct Case {
        int status;
        std::string body;
        std::string message;
        ExitKind kind;
    };
    const std::string exact = R"({"access_token":"a","expires_in":1,"pad":")";
    // The prefix, this fill and the closing quote and brace (the 2) make exactly 65536 bytes. The
    // oversized case adds one more p, giving 65537 bytes of still valid JSON, so only its length
    // can fail it.
    const std::string fill(65536 - exact.size() - 2, 'p');
    // The message quotes invalid_grant but not made_up, for which it gives only the status. With
    // 400 and 401 the quoted code stands alone; with 403 the status is named as well.
    const Case cases[] = {
        {401, R"({"error":"invalid_grant"})", "the token endpoint refused the exchange (invalid_grant)", ExitKind::Refused},
        {400, R"({"error":"invalid_grant"})", "the token endpoint refused the exchange (invalid_grant)", ExitKind::Refused},
        {403, R"({"error":"invalid_grant"})", "the token endpoint refused the exchange with 403 (invalid_grant)",
         ExitKind::Refused},
        {400, R"({"error":"made_up"})", "the token endpoint refused the exchange with 400", ExitKind::Refused},
        {500, "<html>down</html>", "the token endpoint refused the exchange with 500", ExitKind::Refused},
        {200, R"({"access_token":"a"})", "the token endpoint answered with an unexpected body", ExitKind::Unusable},
        {200, "not json", "the token endpoint answered with an unexpected body", ExitKind::Unusable},
        {200, exact + fill + "p\"}", "the token answer exceeded its size limit", ExitKind::Unusable},
    };
    for (const Case& c : cases) {
        FakeApi api;
        api.expect("POST", "/oauth/token").respond_json(c.status, c.body);
        auto tokens = exchange_authorization_code(api.base_url() + "/oauth/token", kGrant);
        ASSERT_FALSE(tokens) << c.body.substr(0, 80);
        EXPECT_EQ(tokens.failure().message, c.message);
        EXPECT_EQ(tokens.failure().exit_kind, c.kind);
        // The HTTP status appears in the message at most; this field stays 0 even after a 401.
        EXPECT_EQ(tokens.failure().status, 0);
        EXPECT_FALSE(tokens.failure().request_id);
    }
    // Exactly the limit is still read.
    FakeApi api;
    api.expect("POST", "/oauth/token").respond_json(200, exact + fill + "\"}");
    ASSERT_EQ((exact + fill + "\"}").size(), 65536u);
    EXPECT_TRUE(exchange_authorization_code(api.base_url() + "/oauth/token", kGrant));
}

TEST(TokenExchange, AnUnreachableEndpoint) {
    std::string url;
    {
        // The fake is destroyed at the end of this block, so its address is well formed but no
        // longer served when the exchange runs.
        FakeApi gone;
        url = gone.base_url() + "/oauth/token";
    }
    auto tokens = exchange_authorization_code(url, kGrant);
    ASSERT_FALSE(tokens);
    EXPECT_TRUE(tokens.failure().message.starts_with("the token endpoint could not be reached: "))
        << tokens.failure().message;
    EXPECT_EQ(tokens.failure().exit_kind, ExitKind::Unusable);
}

TEST(TokenExchange, ACodeNeverTravelsOverPlainHttpToAnotherMachine) {
    // The .invalid domain never resolves, so an attempt to connect would fail with a different
    // message; the exact text below shows that the refusal came first.
    auto tokens = exchange_authorization_code("http://api.harbrix.invalid/oauth/token", kGrant);
    ASSERT_FALSE(tokens);
    EXPECT_EQ(tokens.failure().message,
              "refusing to request the token endpoint: credentials are only sent over https or plain http to "
              "this machine; nothing was sent");
    EXPECT_EQ(tokens.failure().exit_kind, ExitKind::Unusable);
}

}  // namespace
}  // namespace token_test
}  // namespace harbrix::oauth
