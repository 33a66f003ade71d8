// The error bodies of the site-insight operations: the generic message and validation shapes,
// named after each operation as the API names them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/operations/environment_site_insights.hpp"
#include "json/read_record.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace site_report_error_bodies_test {
namespace {

using record_checks::FailureCase;
using record_checks::read_outcome;

using Recheck401 = record_checks::ErrorBodyOf<operations::HostingSiteInsightsRequestPageRecheck, 401>;
using Recheck422 = record_checks::ErrorBodyOf<operations::HostingSiteInsightsRequestPageRecheck, 422>;
using ShowSearch403 = record_checks::ErrorBodyOf<operations::HostingSiteInsightsShowSearch, 403>;
using Connect422 = record_checks::ErrorBodyOf<operations::HostingSiteInsightsConnectSearch, 422>;
using Fix401 = record_checks::ErrorBodyOf<operations::HostingSiteInsightsFix, 401>;

TEST(SiteReportErrorBodies, TakeTheirNamesFromTheOperation) {
    // The expected name is the operation's name, then `Response`, then the status code. Failure
    // messages quote this name, so a change to the scheme also breaks the expected texts in the
    // table below.
    EXPECT_EQ(Recheck401::name, "HostingSiteInsightsRequestPageRecheckResponse401");
    EXPECT_EQ(ShowSearch403::name, "HostingSiteInsightsShowSearchResponse403");
    EXPECT_EQ(Connect422::name, "HostingSiteInsightsConnectSearchResponse422");
    // The type of the nested `errors` member adds `Errors` to the body's name. Giving a number
    // where the object belongs brings that name out in the message.
    EXPECT_EQ(read_outcome<Connect422>(R"({"errors":5,"message":"m"})"),
              "invalid type: integer `5`, expected struct HostingSiteInsightsConnectSearchResponse422Errors");
    EXPECT_EQ(Fix401::name, "HostingSiteInsightsFixResponse401");
}

// Unknown members are skipped whatever their nesting, but a repeated known member such as
// `message` is an error. In the two-element array form `errors` comes before `message`, and the
// same order decides which missing member is named: `{"extra":1}` lacks both and reports `errors`.
// Text after a complete value is refused for objects and arrays alike.
const FailureCase bodies[] = {
    {R"({"trace":{"a":[1,{"b":null}]},"message":"Unauthenticated.","code":7})", read_outcome<Recheck401>, "ok"},
    {R"({"message":"A","message":"B"})", read_outcome<Recheck401>, "duplicate field `message`"},
    {R"({"hint":"x"})", read_outcome<Fix401>, "missing field `message`"},
    {R"(["Forbidden."])", read_outcome<ShowSearch403>, "ok"},
    {R"([])", read_outcome<ShowSearch403>,
     "invalid length 0, expected struct HostingSiteInsightsShowSearchResponse403 with 1 element"},
    {R"(["Forbidden.","again"])", read_outcome<ShowSearch403>, "trailing characters"},
    {R"(7)", read_outcome<Fix401>, "invalid type: integer `7`, expected struct HostingSiteInsightsFixResponse401"},
    {R"({"message":"No."} x)", read_outcome<Fix401>, "trailing characters"},
    {R"({"errors":{"url":"Not on the site."},"message":"Invalid."})", read_outcome<Recheck422>,
     R"(invalid type: string "Not on the site.", expected a sequence)"},
    {R"({"errors":{"url":[]}})", read_outcome<Recheck422>, "missing field `message`"},
    {R"({"extra":1})", read_outcome<Recheck422>, "missing field `errors`"},
    {R"([{}])", read_outcome<Connect422>,
     "invalid length 1, expected struct HostingSiteInsightsConnectSearchResponse422 with 2 elements"},
    {R"([{"property":["Unknown."]},"Invalid."])", read_outcome<Connect422>, "ok"},
};

TEST(SiteReportErrorBodies, ReadByTheGenericShapes) { record_checks::expect_outcomes(bodies); }

TEST(SiteReportErrorBodies, FieldErrorsAreKeptInNameOrderAndALaterNameWins) {
    // `b` is given first and again last, with `a` in between, so input order, name order and the
    // handling of repeats can be told apart. Repeats are allowed here because these names are
    // data, unlike the declared member `message`, whose repetition fails in the table above.
    auto body = record_checks::read_body<Connect422>(
        R"({"errors":{"b":["one"],"a":["first","second"],"b":["replaced"]},"message":"Invalid.","more":{}})");
    ASSERT_TRUE(body) << body.failure().message;
    std::vector<std::string> names;
    // Walks the container in its own order, so the comparison below checks the ordering as well as
    // which names are present.
    for (const auto& [name, messages] : body->errors) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(body->errors.at("a"), (std::vector<std::string>{"first", "second"}));
    // The later list replaces the earlier one and is not appended to it, so `one` is gone.
    EXPECT_EQ(body->errors.at("b"), (std::vector<std::string>{"replaced"}));
    EXPECT_EQ(body->message, "Invalid.");
}

}  // namespace
}  // namespace site_report_error_bodies_test
}  // namespace harbrix
