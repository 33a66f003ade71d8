/*
 * Tests the rules by which a sign-in callback URL is judged. A text is first parsed, either as an
 * absolute URL or as a request target resolved against the redirect address, and only a parsed URL
 * goes on to check_callback_url, which gives the code or a failure with a message and an exit
 * kind. The tables hold the code or the message in one text column, which describe() makes
 * comparable. Form decoding is tested by itself.
 */
#include "oauth/callback_url.hpp"

#include <gtest/gtest.h>

namespace harbrix::oauth {
namespace callback_url_test {

// The comparison is exact, so S-1 with a capital letter is refused.
constexpr std::string_view kState = "s-1";

struct Case {
    std::string url;
    std::string outcome;  // the code, or the failure's message
    // Looked at only when the check fails. The default fits malformed or foreign callbacks; an
    // error pair with the right state gives Refused instead.
    ExitKind kind = ExitKind::Unusable;
};

std::string describe(const Result<std::string>& result) { return result ? *result : result.failure().message; }

TEST(CheckCallbackUrl, AcceptsOnlyThisSignInsCallback) {
    const std::string must_be_for =
        "the callback must be for http://127.0.0.1:8477/callback, without credentials or a fragment";
    const Case cases[] = {
        {"http://127.0.0.1:8477/callback?code=c-1&state=s-1", "c-1"},
        {"HTTP://127.0.0.1:8477/callback?state=s-1&other=x&code=c-1", "c-1"},
        {"http://127.0.0.1:8477/x/../callback?code=c-1&state=s-1", "c-1"},
        // "%2B" is a plus sign; a plain "+" is a space.
        {"http://127.0.0.1:8477/callback?code=a%2Bb+c&state=s-1", "a+b c"},
        {"http://localhost:8477/callback?code=c&state=s-1", must_be_for},
        {"https://127.0.0.1:8477/callback?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1/callback?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1:8478/callback?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1:8477/callback/?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1:8477/callback?code=c&state=s-1#top", must_be_for},
        {"http://127.0.0.1:8477/callback?code=c&state=s-1#", must_be_for},
        {"http://user@127.0.0.1:8477/callback?code=c&state=s-1", must_be_for},
        {"http://:pass@127.0.0.1:8477/callback?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1:8477/callback?code=c&state=s-1&state=s-1", "the callback repeated code or state"},
        {"http://127.0.0.1:8477/callback?code=c&code=d&state=s-1", "the callback repeated code or state"},
        {"http://127.0.0.1:8477/callback?code=c", "the callback carried no state"},
        {"http://127.0.0.1:8477/callback?code=c&state=S-1", "the callback state did not match this sign-in"},
        // The state is checked before an error pair is believed.
        {"http://127.0.0.1:8477/callback?error=access_denied&state=other",
         "the callback state did not match this sign-in"},
        {"http://127.0.0.1:8477/callback?error=access_denied&state=s-1",
         "authorization was refused; nothing was exchanged", ExitKind::Refused},
        {"http://127.0.0.1:8477/callback?error&code=c&state=s-1", "authorization was refused; nothing was exchanged",
         ExitKind::Refused},
        {"http://127.0.0.1:8477/callback?state=s-1", "the callback carried no code"},
        {"http://127.0.0.1:8477/callback?code=&state=s-1", "the callback carried no code"},
    };
    for (const Case& c : cases) {
        auto url = parse_absolute_url(c.url);
        // Each of these texts must parse, so a failure further down comes from the check and not
        // from the parser.
        ASSERT_TRUE(url) << c.url;
        auto result = check_callback_url(*url, kState);
        EXPECT_EQ(describe(result), c.outcome) << c.url;
        if (!result) {
            EXPECT_EQ(result.failure().exit_kind, c.kind) << c.url;
        }
    }
}

TEST(ResolveCallbackTarget, ResolvesRequestTargetsAgainstTheRedirect) {
    struct Target {
        std::string target;
        std::optional<std::string> outcome;  // nothing: not a URL
    };
    const std::string must_be_for =
        "the callback must be for http://127.0.0.1:8477/callback, without credentials or a fragment";
    const Target targets[] = {
        {"/callback?code=c&state=s-1", "c"},
        {"?code=c&state=s-1", "c"},
        {"callback?code=c&state=s-1", "c"},
        {"http://127.0.0.1:8477/callback?code=c&state=s-1", "c"},
        {"//127.0.0.1:8477/callback?code=c&state=s-1", "c"},
        {"//evil.example/callback?code=c&state=s-1", must_be_for},
        {"/other?code=c&state=s-1", must_be_for},
        {"http://127.0.0.1:99999/callback", std::nullopt},
        {"http://[::1/callback", std::nullopt},
        {"http:///callback", std::nullopt},
    };
    for (const Target& t : targets) {
        auto url = resolve_callback_target(t.target);
        // Stops on a mismatch, so a resolved URL is certain to have an expected outcome to
        // dereference.
        ASSERT_EQ(url.has_value(), t.outcome.has_value()) << t.target;
        if (url) {
            EXPECT_EQ(describe(check_callback_url(*url, kState)), *t.outcome) << t.target;
        }
    }
}

TEST(ParseAbsoluteUrl, RefusesTextWithoutAScheme) {
    for (std::string text : {"127.0.0.1:8477/callback?code=c", "/callback?code=c", "no url here", ""}) {
        EXPECT_FALSE(parse_absolute_url(text)) << text;
    }
}

TEST(DecodeFormPairs, DecodesLikeAForm) {
    // The empty piece between the two ampersands gives no pair. In "%41%zz+x", %41 becomes A, the
    // invalid %zz stays as it is and the plus becomes a space. A missing "=" gives an empty value,
    // an empty name is kept, and the byte FF, which is not UTF-8, becomes U+FFFD.
    auto pairs = decode_form_pairs("a=1&&b=%41%zz+x&c&=v&%FF=");
    std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "1"}, {"b", "A%zz x"}, {"c", ""}, {"", "v"}, {"\xEF\xBF\xBD", ""}};
    EXPECT_EQ(pairs, expected);
}

}  // namespace callback_url_test
}  // namespace harbrix::oauth
