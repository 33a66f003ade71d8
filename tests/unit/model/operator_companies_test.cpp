// The platform's companies and users as an operator lists them, and a user's role set.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/companies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_companies_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// Each page goes through expect_golden, which reads the answer file, compares its print with the
// golden document and reads that back. The checks below look at the record read from the answer.
// ASSERT_TRUE has to come first: a refused answer gives back a failed result, and reaching into
// its items would be invalid.
TEST(OperatorCompanies, PagesReadAndPrintInDeclaredOrder) {
    auto companies = golden::expect_golden<record_checks::read_body<api::PlatformCompanyPageData>>("platform_company_page");
    ASSERT_TRUE(companies);
    // A negative count is kept as sent; reading does not limit the range.
    EXPECT_EQ(companies->items.at(1).memberCount, -1);
    auto users = golden::expect_golden<record_checks::read_body<api::PlatformUserPageData>>("platform_user_page");
    ASSERT_TRUE(users);
    // Role words outside the set a change may send are held as the platform words them.
    EXPECT_EQ(users->items.at(0).platformRoles, (std::vector<std::string>{"Super Admin", "Auditor"}));
    // An empty optional role tests as false, while the company entry itself stays in the list.
    EXPECT_FALSE(users->items.at(0).companies.at(1).role);
}

// The closing brace is left off so that read_company can add members after `slug`. With nothing
// added but the brace, the object has what the record requires.
const std::string company =
    R"({"admins":[],"createdAt":"2026-01-01T00:00:00Z","environmentCount":3,"memberCount":1,"name":"Acme","slug":"acme")";

// Text added here starts with a comma to add a member, or with `}` to end the object early. For `}
// {}` the body becomes `{...} {}}`, so a whole record is followed by more text and the outcome is
// "trailing characters".
std::string read_company(std::string_view more) {
    return record_checks::read_outcome<api::PlatformCompanyData>(company + std::string(more) + "}");
}

// Each row holds an input, the function that reads it and the expected outcome, "ok" included. A
// repeated `admins` is refused as a duplicate although its second value is null. `Slug` does not
// count as `slug`, since names are matched by case. In the array form a null still fills a place:
// `["Acme",null]` has length 2 of the 3 needed.
const FailureCase cases[] = {
    {R"(,"uuid":"skipped")", read_company, "ok"},
    {R"(} {})", read_company, "trailing characters"},
    {R"(,"admins":null)", read_company, "duplicate field `admins`"},
    {R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":1,"total":0}})", read_outcome<PlatformCompanyPageData>, "ok"},
    {R"({"items":[]})", read_outcome<PlatformCompanyPageData>, "missing field `meta`"},
    {R"({"admins":null,"createdAt":"c","environmentCount":3,"memberCount":1,"name":"n","slug":"s"})", read_outcome<PlatformCompanyData>, "invalid type: null, expected a sequence"},
    {R"({"admins":[{"email":"e","name":"n"}],"createdAt":"c","environmentCount":3,"memberCount":1,"name":"n","slug":"s"})", read_outcome<PlatformCompanyData>, "missing field `uuid`"},
    {R"({"admins":[],"createdAt":"c","environmentCount":3.0,"memberCount":1,"name":"n","slug":"s"})", read_outcome<PlatformCompanyData>, "invalid type: floating point `3.0`, expected i64"},
    {R"({"admins":[],"createdAt":"c","environmentCount":3,"memberCount":1,"name":"n","Slug":"s"})", read_outcome<PlatformCompanyData>, "missing field `slug`"},
    {"{\"admins\":[],\"createdAt\":\"c\",\"environmentCount\":3,\"memberCount\":1,\"name\":\"n\",\"slug\":\"s\"}\n  \n", read_outcome<PlatformCompanyData>, "ok"},
    {R"({"companies":[],"createdAt":"c","email":"e","emailVerified":"true","name":"n","platformRoles":[],"uuid":"u"})", read_outcome<PlatformUserData>, R"(invalid type: string "true", expected a boolean)"},
    {R"({"companies":[],"createdAt":"c","email":"e","emailVerified":true,"name":"n","platformRoles":[],"profilePicture":null,"uuid":"u"})", read_outcome<PlatformUserData>, "ok"},
    {R"(["Acme",null])", read_outcome<PlatformUserCompanyData>, "invalid length 2, expected struct PlatformUserCompanyData with 3 elements"},
    {R"({"name":"Acme","role":"Company Admin"})", read_outcome<PlatformUserCompanyData>, "missing field `slug`"},
    {R"({"email":"e","roles":[],"uuid":"u"})", read_outcome<PlatformUserRolesData>, "ok"},
    {R"(["e",["User"]])", read_outcome<PlatformUserRolesData>, "invalid length 2, expected struct PlatformUserRolesData with 3 elements"},
};

TEST(OperatorCompanies, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
}

}  // namespace operator_companies_test
}  // namespace
}  // namespace harbrix
