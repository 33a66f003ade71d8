/*
 * Tests the sign-in from its building blocks up to the login command. The blocks are the random
 * texts and their challenge, the authorization URL, the choice of a client id, and the channel on
 * which senders post and one receiver waits. The login tests then run the command until it fails,
 * once because nobody calls back and once for want of an API URL, so no code is ever exchanged.
 */
#include "oauth/sign_in.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "commands/session/login.hpp"
#include "oauth/channel.hpp"
#include "oauth/installations.hpp"
#include "oauth/random.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_context.hpp"

namespace harbrix::oauth {
namespace sign_in_test {
namespace {

using namespace std::chrono_literals;

TEST(SignInSecrets, RandomTextsAndTheChallenge) {
    // The example of the PKCE standard.
    EXPECT_EQ(code_challenge_for("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

    const std::regex url_safe("[A-Za-z0-9_-]*");
    auto state = random_url_safe_text(16);
    auto verifier = random_url_safe_text(32);
    ASSERT_TRUE(state && verifier);
    // The argument counts random bytes and each character carries 6 bits: 16 bytes are 128 bits
    // and need 22 characters, 32 bytes are 256 bits and need 43, without padding.
    EXPECT_EQ(state->size(), 22u);
    EXPECT_EQ(verifier->size(), 43u);
    EXPECT_TRUE(std::regex_match(*state, url_safe));
    EXPECT_TRUE(std::regex_match(*verifier, url_safe));
    // Two draws of 256 bits practically never agree, so equal texts would mean the source repeats
    // itself.
    EXPECT_NE(*random_url_safe_text(32), *verifier);
}

TEST(SignInUrl, QueryMembersInTheirOrder) {
    // An exact comparison fixes both order and form encoding: "client 1" becomes client+1, and the
    // colons and slashes of the redirect become %3A and %2F. The redirect is not an argument, so
    // it comes from the function itself.
    EXPECT_EQ(authorization_url("https://api.example.test/oauth/authorize", "client 1", "st", "ch"),
              "https://api.example.test/oauth/authorize?client_id=client+1&redirect_uri=http%3A%2F%2F127.0.0.1%3A"
              "8477%2Fcallback&response_type=code&state=st&code_challenge=ch&code_challenge_method=S256");
}

TEST(KnownInstallations, ChoosingTheClient) {
    // The rows are passed in, so the result does not depend on the installations a build knows.
    const std::vector<KnownInstallation> rows = {
        {"https://api.one.example.test/api/v1", "11111111-1111-1111-1111-111111111111"},
        {"https://api.two.example.test/api/v1", "22222222-2222-2222-2222-222222222222"},
    };
    struct Case {
        std::optional<std::string> given;
        std::string api_url;
        std::string outcome;
    };
    // Trailing slashes, letter case and the default port 443 do not matter when a URL is looked
    // up, but the path does, so /api/v2 is unknown. A blank client id counts as not given; any
    // other is used untouched, spaces included, even for an unknown URL.
    const Case cases[] = {
        {std::nullopt, "https://api.two.example.test/api/v1//", "22222222-2222-2222-2222-222222222222"},
        {std::nullopt, "HTTPS://API.one.example.test:443/api/v1", "11111111-1111-1111-1111-111111111111"},
        {"  \t", "https://api.one.example.test/api/v1", "11111111-1111-1111-1111-111111111111"},
        {" mine ", "https://api.one.example.test/api/v1", " mine "},
        {"mine", "http://127.0.0.1:9/api/v1", "mine"},
        {std::nullopt, "https://api.three.example.test/api/v1",
         "https://api.three.example.test/api/v1 is not an installation this CLI knows; pass --client-id with "
         "its first-party client id"},
        {std::nullopt, "https://api.one.example.test/api/v2",
         "https://api.one.example.test/api/v2 is not an installation this CLI knows; pass --client-id with "
         "its first-party client id"},
    };
    for (const Case& c : cases) {
        auto chosen = choose_client_id(c.given, c.api_url, rows);
        EXPECT_EQ(chosen ? *chosen : chosen.failure().message, c.outcome) << c.api_url;
    }
}

TEST(SignInChannel, TheFirstOutcomeDecides) {
    auto [sender, receiver] = make_sign_in_channel();
    OutcomeSender second(sender);
    // Joining before the next post makes the order certain, and posting from another thread
    // exercises the channel as the listener uses it.
    std::thread([sender = std::move(second)] { sender.post(std::string("first")); }).join();
    sender.post(make_unusable_failure("too late"));
    // Both posts are done, so a zero wait suffices, and the later failure must not have replaced
    // the first outcome.
    EXPECT_EQ(*receiver.wait_for(0ms), "first");
}

TEST(SignInChannel, AWaitEndsWhenTimeRunsOutOrEverySenderHasGone) {
    auto [sender, receiver] = make_sign_in_channel();
    // The sender is still alive here, so only time can end this wait. The message says five
    // minutes whatever duration was passed.
    auto waited = receiver.wait_for(20ms);
    EXPECT_EQ(waited.failure().message, "no callback arrived within five minutes");
    EXPECT_EQ(waited.failure().exit_kind, ExitKind::Unusable);
    // The last sender moves into the thread and is destroyed with it, so after the join nobody can
    // post.
    std::thread([gone = std::move(sender)] {}).join();
    // Having no senders ends the wait at once, with its own message, instead of using up the ten
    // seconds.
    EXPECT_EQ(receiver.wait_for(10s).failure().message, "the callback listeners stopped before a code arrived");
}

// The whole sign-in with a free port and a short wait: nobody calls back. The credential's
// file is made ready in its folder before the sign-in starts, and goes again.
TEST(Login, GivesUpWhenNoCallbackArrives) {
    // The paste reader is left running, as in the program, so its streams must outlive it.
    static testing::TestContext context;
    const testing::TempDir config;
    GlobalOptions globals;
    globals.api_url = "http://127.0.0.1:9/api/v1";
    // Points the configuration at the temporary folder, which keeps the user's own files out of
    // the test and lets the checks below look for leftovers.
    context.env().set("HARBRIX_CONFIG_HOME", config.str());
    auto status = run_login_with(context.context(), globals,
                                 cli::Login{.client_id = "client-1", .no_browser = true},
                                 SignInSettings{.port = 0, .wait = 50ms});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().message, "no callback arrived within five minutes");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
    std::smatch shown;
    // The sign-in address keeps the origin of the API URL and drops /api/v1. The redirect names
    // port 8477 although the listener got a free port. State and challenge are random, so only
    // their alphabet and their lengths of 22 and 43 are matched.
    ASSERT_TRUE(std::regex_match(
        context.out(), shown,
        std::regex("Open this URL to sign in:\n\n  http://127\\.0\\.0\\.1:9/oauth/authorize\\?client_id=client-1&"
                   "redirect_uri=http%3A%2F%2F127\\.0\\.0\\.1%3A8477%2Fcallback&response_type=code&"
                   "state=[A-Za-z0-9_-]{22}&code_challenge=[A-Za-z0-9_-]{43}&code_challenge_method=S256\n\n"
                   "After signing in, paste the complete 127\\.0\\.0\\.1 callback URL here\\.\n"
                   "You may also request that URL with curl on this server\\.\n\nCallback URL > ")))
        << context.out();
    // A sign-in that failed must leave neither a credential nor the temporary file prepared for
    // it.
    EXPECT_FALSE(std::filesystem::exists(config.path() / "default.json"));
    EXPECT_EQ(testing::temporaries_in(config.path()), std::vector<std::string>{});
}

TEST(Login, WithoutAnApiUrlUsesTheBuiltInInstallation) {
    if (default_api_url()) GTEST_SKIP() << "this build knows an installation";
    testing::TestContext context;
    auto status = run_login_with(context.context(), GlobalOptions{}, cli::Login{},
                                 SignInSettings{.port = 0});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().message, "no API URL: pass --api-url; this build knows no installation to sign in to");
    // Nothing is printed, so the missing URL is noticed before a sign-in address is shown.
    EXPECT_EQ(context.out(), "");
}

}  // namespace
}  // namespace sign_in_test
}  // namespace harbrix::oauth
