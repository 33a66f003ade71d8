/*
 * Checks the steps around a request that work on text alone: filling path templates, preparing
 * base URLs, deciding whether a URL may carry credentials, and taking a media type apart. Most
 * cases are tables of inputs with the exact text or refusal expected. No server is involved:
 * clients are built, but the single operation called is turned down before it sends anything.
 */
#include <gtest/gtest.h>

#include "api/client/api_client.hpp"
#include "api/client/frame.hpp"
#include "api/client/media_type.hpp"
#include "api/client/paths.hpp"
#include "api/operations/auth.hpp"

namespace harbrix {
namespace paths_test {
namespace {

// Folds both outcomes of fill_api_path into one string, with "refused: " in front of a refusal, so
// a table row needs just one expected value. The span only views the caller's list, which lives
// through the call.
std::string filled(std::string_view path_template, std::initializer_list<std::string_view> args,
                   SegmentBytes kept = SegmentBytes::Unreserved) {
    auto path = fill_api_path(path_template, std::span(args.begin(), args.size()), kept);
    if (auto* refused = std::get_if<PathRefusal>(&path)) return "refused: " + refused->reason;
    return std::get<std::string>(path);
}

TEST(ApiPaths, SegmentEncoders) {
    struct Case {
        std::string text;
        // Expected when only unreserved characters are kept, both from the encoder itself and from
        // a filled template.
        std::string generated;
        // Expected when ":" and "@" are kept as well; the two columns differ only in the
        // user@host:22 row.
        std::string raw;
    };
    // A slash in a value becomes %2F and so cannot open a new segment. Other text is encoded byte
    // by byte, the two bytes of the accented letter giving %C3%A9. A percent sign is itself
    // encoded, so a value that already holds escapes would be escaped again.
    const Case cases[] = {
        {"a/b", "a%2Fb", "a%2Fb"},
        {"a b", "a%20b", "a%20b"},
        {"caf\xc3\xa9", "caf%C3%A9", "caf%C3%A9"},
        {"~*", "~%2A", "~%2A"},
        {"user@host:22", "user%40host%3A22", "user@host:22"},
        {"A-z_0.9", "A-z_0.9", "A-z_0.9"},
        {"%", "%25", "%25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percent_encode_path_segment(c.text), c.generated) << c.text;
        EXPECT_EQ(filled("/x/{id}", {c.text}), "/x/" + c.generated) << c.text;
        EXPECT_EQ(filled("/x/{id}", {c.text}, SegmentBytes::UnreservedColonAt), "/x/" + c.raw) << c.text;
    }
}

// Every placeholder takes the next argument as exactly one segment; an argument that is empty,
// "." or ".." refuses the whole path, whichever placeholder it fills and whichever bytes are kept.
TEST(ApiPaths, TemplatesAreFilledSegmentBySegment) {
    struct Case {
        std::string_view path_template;
        // An initializer_list does not own its elements. The arrays live as long as `cases`
        // because each member is initialised directly from a braced list; a copied Case would
        // still point at the same arrays.
        std::initializer_list<std::string_view> args;
        std::string expected;
    };
    const std::string dot_dot = "refused: \"..\" cannot name an API object";
    // Only an exact "." or ".." is refused, so "..." and ".hidden" pass as ordinary names. The
    // last row gives one argument for two placeholders, and the one left over is treated like an
    // empty identifier.
    const Case cases[] = {
        {"/me/profile-picture", {}, "/me/profile-picture"},
        {"/c/{company}/logo", {"acme co"}, "/c/acme%20co/logo"},
        {"/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source/uploads",
         {"acme", "e/1", "a?b"},
         "/c/acme/hosting/environments/e%2F1/applications/a%3Fb/source/uploads"},
        {"/c/{company}/things/{thingUuid}", {"acme", "..."}, "/c/acme/things/..."},
        {"/c/{company}/things/{thingUuid}", {"acme", ".hidden"}, "/c/acme/things/.hidden"},
        {"/c/{company}/things/{thingUuid}", {"acme", ".."}, dot_dot},
        {"/c/{company}/things/{thingUuid}", {"..", "t"}, dot_dot},
        {"/c/{company}/things/{thingUuid}", {"acme", "."}, "refused: \".\" cannot name an API object"},
        {"/c/{company}/things/{thingUuid}", {"", "t"}, "refused: an empty identifier cannot name an API object"},
        {"/c/{company}/things/{thingUuid}", {"acme"}, "refused: an empty identifier cannot name an API object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path_template));
        EXPECT_EQ(filled(c.path_template, c.args), c.expected);
        if (c.expected.starts_with("refused")) {
            EXPECT_EQ(filled(c.path_template, c.args, SegmentBytes::UnreservedColonAt), c.expected);
        }
    }
}

TEST(ApiClientBuilding, BaseUrlsAndEndpoints) {
    // All trailing slashes go, not just one, so a path that starts with "/" can be appended
    // without doubling it. A string of nothing but slashes ends up empty.
    EXPECT_EQ(trim_trailing_slashes("https://h/api/v1///"), "https://h/api/v1");
    EXPECT_EQ(trim_trailing_slashes("///"), "");
    // A query or fragment never ends up in front of an operation's path.
    EXPECT_EQ(request_base_url("https://h/api/v1/?debug=1#top"), "https://h/api/v1");
    EXPECT_EQ(request_base_url("https://h/api/v1#x"), "https://h/api/v1");
    // Nor is a "?" or "#" of a password taken for one: the redacted URL must still find the
    // user information in the base to remove it.
    EXPECT_EQ(request_base_url("https://ada:pa?ss@h/api/v1/?debug=1"), "https://ada:pa?ss@h/api/v1");
    EXPECT_EQ(request_base_url("https://ada:pa#ss@h/api/v1#x"), "https://ada:pa#ss@h/api/v1");

    // The new path replaces the whole path of the base, /api/v1 included. User information and
    // port are kept, query and fragment are dropped.
    auto token_url = api_url_with_path("https://u@api.example.test:8443/api/v1?x=1#f", "/oauth/token");
    ASSERT_TRUE(token_url);
    EXPECT_EQ(*token_url, "https://u@api.example.test:8443/oauth/token");
    auto bad = api_url_with_path("not a url", "/oauth/token");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.failure().message, "--api-url is not a valid URL");
}

TEST(ApiClientBuilding, BearerTokensOnlyTravelOverHttpsOrToThisMachine) {
    for (const char* url : {"https://api.example.test/api/v1", "http://127.0.0.1:9/api/v1",
                            "http://127.3.4.5/api/v1", "http://localhost:8000/api/v1",
                            "http://[::1]:8000/api/v1"}) {
        EXPECT_TRUE(may_carry_credentials(url)) << url;
        EXPECT_TRUE(build_api_client(ApiAccess{url, "t", std::nullopt})) << url;
    }
    for (const char* url : {"http://api.example.test/api/v1", "http://127.0.0.1.example.test/",
                            "http://10.0.0.1/api/v1", "ftp://127.0.0.1/", "nonsense"}) {
        EXPECT_FALSE(may_carry_credentials(url)) << url;
    }
    auto refused = build_api_client(ApiAccess{"http://api.example.test/api/v1", "t", std::nullopt});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message,
              "refusing to send the bearer token over plain http to http://api.example.test/api/v1; "
              "use an https API URL");
    // The space in the host makes the URL invalid. It starts with https, so the message about
    // plain http would mislead, and parsing failures have wording of their own.
    auto unparsed = build_api_client(ApiAccess{"https://a b.example.test/api/v1", "t", std::nullopt});
    ASSERT_FALSE(unparsed);
    EXPECT_EQ(unparsed.failure().message,
              "refusing to send the bearer token to https://a b.example.test/api/v1: it is not a valid URL");
    // A client without a token may aim at plain http, but a password in a body is a credential
    // all the same: the transport refuses it before anything is sent.
    auto anonymous = build_anonymous_api_client("http://api.example.test/api/v1");
    ASSERT_TRUE(anonymous);
    const api::RegisterAccountRequest body{"a@b", "Ada", "pw", "pw"};
    auto registered = client::call<operations::AuthRegister>(*anonymous, {}, {}, &body);
    ASSERT_FALSE(registered);
    // A call's failure is a variant, and get_if gives null when it holds something other than
    // NoAnswer, so the pointer is asserted before it is read.
    const auto* refusal = std::get_if<NoAnswer>(&registered.error().failure);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->cause, NoAnswerCause::RefusedLocally);
    EXPECT_EQ(refusal->detail, "credentials are only sent over https or plain http to this machine");
}

TEST(MediaType, Parsing) {
    struct Case {
        std::string text;
        // No value means the text must fail to parse. An empty string means it parses to an empty
        // essence, as empty and blank texts do.
        std::optional<std::string> essence;
        // Defaults to empty so that rows without parameters can leave it out. Names are expected
        // in lower case, values exactly as written.
        std::map<std::string, std::string> parameters = {};
    };
    // Inside quotes a semicolon does not end the value, spaces are kept and backslash escapes are
    // undone. Names are compared without case, so x and X are a duplicate, which fails the whole
    // text. So do a trailing semicolon, a parameter without a name or "=", an unclosed quote and a
    // quote in an unquoted value. A name followed by "=" and nothing else is accepted with an
    // empty value.
    const Case cases[] = {
        {"application/json", "application/json"},
        {"", ""},
        {"  \t ", ""},
        {" Application/JSON ; Charset = UTF-8 ", "application/json", {{"charset", "UTF-8"}}},
        {"text/plain;", std::nullopt},
        {"text/plain; flag", std::nullopt},
        {"text/plain; =x", std::nullopt},
        {"a/b; q=\"x;y\"", "a/b", {{"q", "x;y"}}},
        {"a/b; q=\"say \\\"hi\\\"\"", "a/b", {{"q", "say \"hi\""}}},
        {"a/b; q=\" keep \"", "a/b", {{"q", " keep "}}},
        {"a/b; x=1; X=2", std::nullopt},
        {"a/b; x=a\"b", std::nullopt},
        {"a/b; x=\"a\"b\"", std::nullopt},
        {"a/b; x=\"", std::nullopt},
        {"a\"/b", std::nullopt},
        {"a/b; x=", "a/b", {{"x", ""}}},
    };
    for (const Case& c : cases) {
        auto parsed = parse_media_type(c.text);
        // This has to stop the test on a mismatch, because c.essence is dereferenced below
        // whenever parsing succeeded.
        ASSERT_EQ(parsed.has_value(), c.essence.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->essence, *c.essence) << c.text;
            EXPECT_EQ(parsed->parameters, c.parameters) << c.text;
        }
    }
}

}  // namespace
}  // namespace paths_test
}  // namespace harbrix
