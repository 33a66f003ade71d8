// Impersonation sessions and the token a session start hands back.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/impersonation.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace operator_impersonation_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The first session has no stop reason and the second has one, so both states of the optional pass
// through print and reading back. The -5 shows that remaining seconds may fall below zero and are
// not cut off at it.
TEST(OperatorImpersonation, APageReadsAndPrintsInDeclaredOrder) {
    auto page = golden::expect_golden<record_checks::read_body<api::ImpersonationPageData>>("impersonation_page");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->items.at(0).stopReason);
    EXPECT_EQ(page->items.at(1).stopReason, "operator");
    EXPECT_EQ(page->items.at(1).remainingSeconds, -5);
}

// A complete object, used for both the operator and the target of a session.
const std::string user = R"({"email":"e","emailVerified":true,"name":"n","uuid":"u"})";
// Built from `user`, so it must stay below it: these strings are initialised in the order they are
// defined. The optional stop members are left out, and the text reads as it stands.
const std::string session = R"({"active":true,"companySlug":"acme","expiresAt":"x","operator":)" + user +
                            R"(,"reason":"r","remainingSeconds":60,"startedAt":"s","target":)" + user +
                            R"(,"uuid":"u"})";

// First a good body must give the token unchanged, then bodies that are refused must not show it
// in their message.
TEST(OperatorImpersonation, TheTokenIsReadButNeverQuoted) {
    auto token = json::parse_json_body<api::ImpersonationTokenData>(R"({"expiresIn":3600,"session":)" + session +
                                                R"(,"accessToken":"eyJ.secret.sig"})");
    ASSERT_TRUE(token) << token.failure().message;
    EXPECT_EQ(token->accessToken.text, "eyJ.secret.sig");
    EXPECT_EQ(token->expiresIn, 3600);
    EXPECT_EQ(token->session.companySlug, "acme");

    // For this record a wrong kind is named without its value: `"3600"` gives "invalid type:
    // string, expected i64", where other records quote the string. That holds for `expiresIn` too,
    // not just for the token member.
    const struct {
        std::string body;
        std::string_view expected;
    } cases[] = {
        {R"({"accessToken":"eyJ.secret.sig","expiresIn":3600})", "missing field `session`"},
        {R"({"expiresIn":3600,"session":)" + session + "}", "missing field `accessToken`"},
        {R"({"accessToken":"eyJ.secret.sig","expiresIn":"3600","session":)" + session + "}",
         "invalid type: string, expected i64"},
        {R"({"accessToken":["eyJ.secret.sig"],"expiresIn":3600,"session":)" + session + "}",
         "invalid type: sequence, expected a string"},
    };
    for (const auto& c : cases) {
        const std::string outcome = record_checks::read_outcome<api::ImpersonationTokenData>(c.body);
        EXPECT_EQ(outcome, c.expected) << c.body;
        // Checked apart from the exact wording, so an expected text changed to include the token
        // would still fail here.
        EXPECT_EQ(outcome.find("eyJ"), std::string::npos);
    }
}

// Replaces or adds one member of the session. The value is JSON text, so a string needs its own
// quotes, as in `"expired"` with them. A null is stored as a null and does not remove the member.
std::string with(std::string_view member, std::string_view value) {
    auto body = json::Json::parse(session);
    body[std::string(member)] = json::Json::parse(value);
    return read_outcome<ImpersonationSessionData>(body.dump());
}

TEST(OperatorImpersonation, SessionsRefuseWhatTheRulesRefuse) {
    // The unchanged session must read, so that the refusals below can be laid to the one member
    // each of them changes.
    EXPECT_EQ(read_outcome<ImpersonationSessionData>(session), "ok");
    EXPECT_EQ(with("stopReason", R"("expired")"), "ok");
    EXPECT_EQ(with("stoppedAt", "null"), "ok");
    EXPECT_EQ(with("operator", "null"), "invalid type: null, expected struct UserData");
    EXPECT_EQ(with("target", R"({"email":"e","emailVerified":true,"name":"n"})"), "missing field `uuid`");
    EXPECT_EQ(with("remainingSeconds", "12.5"), "invalid type: floating point `12.5`, expected i64");
    EXPECT_EQ(with("remainingSeconds", "0"), "ok");
    EXPECT_EQ(with("active", "1"), "invalid type: integer `1`, expected a boolean");
    // The two nulls hold the places of the empty stop members. The array has ten values and ends
    // with the target, one short of eleven.
    EXPECT_EQ(read_outcome<ImpersonationSessionData>(
                  R"([true,"acme","x",)" + user + R"(,"r",60,"s",null,null,)" + user + "]"),
              "invalid length 10, expected struct ImpersonationSessionData with 11 elements");
    EXPECT_EQ(read_outcome<ImpersonationPageData>(R"({"items":[]})"), "missing field `meta`");
}

}  // namespace
}  // namespace operator_impersonation_test
}  // namespace harbrix
