// The operator's request documents and the impersonation start, each read into its record and
// sent as the compact body of that record alone.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/operator/requests.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_requests_test {

using namespace api;

using record_checks::parsed_body;

constexpr auto company = parsed_body<parse_store_platform_company_request>;
constexpr auto member = parsed_body<parse_attach_platform_company_member_request>;
constexpr auto notice = parsed_body<parse_raise_security_compromise_request>;
constexpr auto roles = parsed_body<parse_update_platform_user_roles_request>;
constexpr auto impersonation = record_checks::converted_body<convert_start_impersonation_request>;

const std::string notice_head =
    R"({"approximateDataSubjects":"about 40","approximateRecords":"120","contact":"dpo@acme.example","dataCategories":"names","environmentUuids":["e1"],"likelyConsequences":"phishing","measuresTaken":"rotated keys","nature":"leaked backup")";
const std::string notice_sent =
    R"("contact":"dpo@acme.example","dataCategories":"names","environmentUuids":["e1"],"likelyConsequences":"phishing","measuresTaken":"rotated keys","nature":"leaked backup"})";

const struct {
    std::string document;
    std::string (*send)(std::string_view);
    std::string expected;
} cases[] = {
    // The three states of the discount code, and a member the record does not know.
    {R"({"slug":"acme","name":"Acme","adminEmail":"a@acme.example","plan":"gold"})", company,
     R"(ok {"adminEmail":"a@acme.example","name":"Acme","slug":"acme"})"},
    {R"({"slug":"acme","name":"Acme","adminEmail":"a@acme.example","discountCode":null})", company,
     R"(ok {"adminEmail":"a@acme.example","discountCode":null,"name":"Acme","slug":"acme"})"},
    {R"({"slug":"acme","name":"Acme","adminEmail":"a@acme.example","discountCode":"LAUNCH"})", company,
     R"(ok {"adminEmail":"a@acme.example","discountCode":"LAUNCH","name":"Acme","slug":"acme"})"},
    {R"({"name":"Acme","adminEmail":"a@acme.example"})", company, "missing field `slug`"},
    {R"({"name":"Acme","name":"Acme","slug":"acme","adminEmail":"a"})", company, "duplicate field `name`"},
    {"{\"slug\":\"s\",\"name\":\"n\",\"adminEmail\":\"a\"} \n", company, R"(ok {"adminEmail":"a","name":"n","slug":"s"})"},
    {R"({"slug":"s","name":"n","adminEmail":"a"}{})", company, "trailing characters"},
    {R"(["a",null,"n"])", company, "invalid length 3, expected struct StorePlatformCompanyRequest with 4 elements"},
    // Role words, exactly as written, or in their object form.
    {R"({"email":"m@acme.example","role":"Company Admin"})", member, R"(ok {"email":"m@acme.example","role":"Company Admin"})"},
    {R"({"email":"m@acme.example","role":{"Company Member":null}})", member, R"(ok {"email":"m@acme.example","role":"Company Member"})"},
    {R"({"email":"m@acme.example","role":"company admin"})", member,
     "unknown variant `company admin`, expected `Company Admin` or `Company Member`"},
    {R"({"roles":["Super Admin","User","Super Admin"]})", roles, R"(ok {"roles":["Super Admin","User","Super Admin"]})"},
    {R"({"roles":[]})", roles, R"(ok {"roles":[]})"},
    {R"({"roles":"User"})", roles, R"(invalid type: string "User", expected a sequence)"},
    {R"([["System Admin"]])", roles, R"(ok {"roles":["System Admin"]})"},
    {R"([])", roles, "invalid length 0, expected struct UpdatePlatformUserRolesRequest with 1 element"},
    // The notice's instant needs its offset and is sent in its own form.
    {notice_head + "}", notice, R"(ok {"approximateDataSubjects":"about 40","approximateRecords":"120",)" + notice_sent},
    {notice_head + R"(,"believedFrom":null})", notice,
     R"(ok {"approximateDataSubjects":"about 40","approximateRecords":"120","believedFrom":null,)" + notice_sent},
    {notice_head + R"(,"believedFrom":"2026-02-01T08:00:00+02:00"})", notice,
     R"(ok {"approximateDataSubjects":"about 40","approximateRecords":"120","believedFrom":"2026-02-01T08:00:00+02:00",)" + notice_sent},
    {notice_head + R"(,"believedFrom":"2026-02-01T08:00:00"})", notice,
     "invalid RFC 3339 date-time: the offset is missing (`Z` or a signed hh:mm)"},
    {R"({"approximateDataSubjects":"a","approximateRecords":"b","contact":"c","dataCategories":"d","environmentUuids":[7],"likelyConsequences":"e","measuresTaken":"f","nature":"g"})", notice,
     "invalid type: integer `7`, expected a string"},
    // The impersonation start, as the command builds it.
    {R"({"targetUuid":"7B8C9D0E-1F2A-4B3C-9D4E-5F6A7B8C9D0E","company":"acme","reason":"Ticket 4411"})", impersonation,
     R"(ok {"company":"acme","reason":"Ticket 4411","targetUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e"})"},
    {R"({"targetUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e","company":"acme","reason":"r","expiresInMinutes":30})", impersonation,
     R"(ok {"company":"acme","expiresInMinutes":30,"reason":"r","targetUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e"})"},
    {R"({"targetUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e","company":"acme","reason":"r","expiresInMinutes":null})", impersonation,
     R"(ok {"company":"acme","reason":"r","targetUuid":"7b8c9d0e-1f2a-4b3c-9d4e-5f6a7b8c9d0e"})"},
    {R"({"targetUuid":42,"company":"acme","reason":"r"})", impersonation,
     "invalid type: integer `42`, expected a formatted UUID string"},
    {R"({"company":"acme","reason":"r"})", impersonation, "missing field `targetUuid`"},
    {R"("acme")", impersonation, R"(invalid type: string "acme", expected struct StartImpersonationRequest)"},
};

TEST(OperatorRequests, DocumentsBecomeTheBodiesOfTheirRecords) {
    for (const auto& c : cases) EXPECT_EQ(c.send(c.document), c.expected) << c.document;
}

}  // namespace operator_requests_test
}  // namespace
}  // namespace harbrix
