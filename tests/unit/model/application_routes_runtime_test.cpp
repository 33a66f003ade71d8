/*
 * Checks how JSON for application routes and runtime versions is turned into typed records and
 * back, and which message comes out when a body does not fit. Golden tests read a stored answer,
 * print it against a stored document and hand back the record for field checks. Table tests pair a
 * body with the exact text expected: "ok" for answers, "ok" plus the rewritten JSON for requests,
 * or the refusal. Requests pass through small function pointers of one signature, so rows for
 * different request types can share a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/routes.hpp"
#include "model/applications/runtime_lifecycle.hpp"
#include "model/applications/runtime_versions.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_routes_runtime_test {
namespace {

using namespace api;
using json::Json;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// Reader and writer are passed as template arguments, so a single call covers both directions, and
// the record it returns is inspected afterwards. The ASSERT lines leave the test early, which
// keeps the dereferences and indexes below them from running on a failed read or a short list.
TEST(ApplicationRoutes, ReadsARoutePageAndPrintsTheGoldenDocument) {
    auto page = golden::expect_golden<record_checks::read_body<api::HostingApplicationRoutePageData>,
                                             json::to_json_value<api::HostingApplicationRoutePageData>>(
        "application_route_page_answer.json", "application_route_page_pretty.json");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->routes.size(), 2U);
    EXPECT_EQ(page->routes[0].rewrite, RouteRewrite::strip);
    EXPECT_FALSE(page->routes[0].domainUuid);
    EXPECT_TRUE(page->routes[1].canonical);
    EXPECT_EQ(page->routes[1].domainUuid, "d9");
}

TEST(ApplicationRoutes, RefusesWhatTheRecordsDoNotAllow) {
    // A route with its required fields and neither domainUuid nor url. The cases change it one
    // field at a time, so each expected message has a single cause.
    const Json route = Json::parse(R"({"canonical":false,"path":"/","rewrite":"none","sourceWorkloadUuid":"a",
        "targetWorkloadUuid":"b","uuid":"r"})");
    // Takes the routes value as Json rather than a list, which lets the last case put an object
    // where a sequence belongs.
    auto page = [](const Json& routes) {
        return Json({{"appliedGeneration", 1}, {"desiredGeneration", 1}, {"environmentUuid", "e"},
                     {"pending", false}, {"routes", routes}})
            .dump();
    };
    struct Case {
        std::string body;
        std::string expected;
    };
    // A route may also arrive as an array, read by position in field-name order: canonical,
    // domainUuid, path, rewrite, sourceWorkloadUuid, targetWorkloadUuid, url, uuid. In that form
    // the nullable fields must still hold their place with null, so dropping the final "r" leaves
    // 7 of 8 elements and is refused. Variant names are case sensitive, hence `Strip` fails where
    // `strip` reads.
    const std::vector<Case> cases = {
        {page(Json::array()), "ok"},
        {page(Json::array({record_checks::laid_over(route, {{"domainUuid", nullptr}, {"url", nullptr}})})), "ok"},
        {page(Json::array({record_checks::left_out(route, "rewrite")})), "missing field `rewrite`"},
        {page(Json::array({record_checks::left_out(route, "canonical")})), "missing field `canonical`"},
        {page(Json::array({record_checks::laid_over(route, {{"rewrite", "Strip"}})})),
         "unknown variant `Strip`, expected `none` or `strip`"},
        {page(Json::parse(R"([[false,null,"/","strip","a","b",null,"r"]])")), "ok"},
        {page(Json::parse(R"([[false,null,"/","strip","a","b",null]])")),
         "invalid length 7, expected struct HostingApplicationRouteData with 8 elements"},
        {page(Json::object()), "invalid type: map, expected a sequence"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_outcome<api::HostingApplicationRoutePageData>(c.body), c.expected)
        << c.body;
}

// Both pointers have the same type although they wrap different converters, which is what allows a
// row to name its own converter in the table below.
constexpr auto create = &record_checks::converted_body<convert_value_to_create_hosting_application_route_request>;
constexpr auto change = &record_checks::converted_body<convert_value_to_change_hosting_application_route_request>;

// The route commands build these values from their flags and read them back before sending.
TEST(ApplicationRoutes, RouteRequestsTakeExactlyTheirDeclaredPositions) {
    // Real UUID text is needed here because the converter parses these fields, unlike the answer
    // records above, which accept "a" and "b". The value "shop" fails at its first character,
    // since s is not a hexadecimal digit.
    const std::string source = "0b6c6c3e-5a41-4f0e-9d55-2d1f0e6a7c11";
    const std::string target = "9e0f1a2b-3c4d-4e5f-8a6b-7c8d9e0f1a2b";
    // Keys stand in name order because the first case expects the written request to equal this
    // text character for character.
    const std::string add = R"({"desiredGeneration":4,"path":"/blog","sourceWorkloadUuid":")" + source +
                            R"(","targetWorkloadUuid":")" + target + R"("})";
    const std::string positions = R"([true,4,null,"/blog","strip",")" + source + R"(",")" + target + R"("])";
    struct Case {
        std::string value;
        std::string (*convert)(std::string_view);
        std::string expected;
    };
    // Too few and too many elements give different messages: 6 of 7 names the struct and its size,
    // while 8 asks for fewer elements. The null in third place of the positional form is left out
    // of the written object. When both workload UUIDs are missing, the source is the one reported.
    // For the change request, routeUuid may be absent from an object, but `[4]` is still refused
    // because an array needs both positions.
    const std::vector<Case> cases = {
        {add, create, "ok " + add},
        {positions, create,
         R"(ok {"canonical":true,"desiredGeneration":4,"path":"/blog","rewrite":"strip","sourceWorkloadUuid":")" +
             source + R"(","targetWorkloadUuid":")" + target + R"("})"},
        {R"([true,4,null,"/blog","strip",")" + source + R"("])", create,
         "invalid length 6, expected struct CreateHostingApplicationRouteRequest with 7 elements"},
        {R"([true,4,null,"/blog","strip",")" + source + R"(",")" + target + R"(",null])", create,
         "invalid length 8, expected fewer elements in array"},
        {R"({"desiredGeneration":4,"path":"/","sourceWorkloadUuid":"shop","targetWorkloadUuid":")" + target + R"("})",
         create, "UUID parsing failed: invalid character: found `s` at 1"},
        {R"({"desiredGeneration":4,"path":"/"})", create, "missing field `sourceWorkloadUuid`"},
        {R"({"desiredGeneration":4})", change, R"(ok {"desiredGeneration":4})"},
        {R"({"desiredGeneration":4,"routeUuid":")" + source + R"("})", change,
         R"(ok {"desiredGeneration":4,"routeUuid":")" + source + R"("})"},
        {R"({"routeUuid":")" + source + R"("})", change, "missing field `desiredGeneration`"},
        {R"([4])", change, "invalid length 1, expected struct ChangeHostingApplicationRouteRequest with 2 elements"},
        {R"([4,null,null])", change, "invalid length 3, expected fewer elements in array"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.value), c.expected) << c.value;
}

// The field maps of the 422 bodies are the generic shape: entries in name order, the later of two
// equal names winning.
TEST(ApplicationRoutes, ValidationBodiesKeepTheirFieldsInNameOrder) {
    using Store422 = record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hostingApplicationRoute.store", 422>()>;
    // The body names "path" twice and puts it ahead of "canonical", so it exercises both the
    // replacement and the sorting. Three entries go in and two come out: canonical first, then
    // path holding "too long" and not "taken".
    auto body = record_checks::read_body<Store422>(
        R"({"errors":{"path":["taken"],"canonical":["one only"],"path":["too long"]},"message":"Invalid."})");
    ASSERT_TRUE(body) << body.failure().message;
    ASSERT_EQ(body->errors.size(), 2U);
    EXPECT_EQ(body->errors.begin()->first, "canonical");
    EXPECT_EQ(body->errors.at("path"), std::vector<std::string>{"too long"});
    // Each field needs a list of messages; a bare string is not wrapped into a list of one.
    EXPECT_EQ(record_checks::read_outcome<Store422>(R"({"errors":{"path":"taken"},"message":"m"})"),
              "invalid type: string \"taken\", expected a sequence");
    using Grant422 = record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hosting.runtime-version-grants.store", 422>()>;
    // An empty array does not count as an empty field map. The refusal carries the record name
    // belonging to this operation and status, which is why the reader is built from both.
    EXPECT_EQ(record_checks::read_outcome<Grant422>(R"({"errors":[],"message":"m"})"),
              "invalid type: sequence, expected struct HostingRuntimeVersionGrantsStoreResponse422Errors");
}

TEST(ApplicationRuntimeVersions, ReadsTheListsAndPrintsTheGoldenDocuments) {
    auto types = golden::expect_golden<record_checks::read_body<std::vector<api::HostingRuntimeVersionsData>>,
                                              json::to_json_value<std::vector<api::HostingRuntimeVersionsData>>>(
        "application_runtime_versions_answer.json", "application_runtime_versions_pretty.json");
    ASSERT_TRUE(types);
    ASSERT_EQ(types->size(), 2U);
    // The member has a trailing underscore because default is a C++ keyword; the JSON key remains
    // `default`, as the missing-field case further down shows.
    EXPECT_EQ((*types)[0].default_, "8.3");
    // Index 1 is read directly, so the stored answer must keep at least two versions under its
    // first type. The second type has an empty list, which is a valid answer.
    EXPECT_EQ((*types)[0].versions[1].unavailableReason, "End of life.");
    EXPECT_TRUE((*types)[1].versions.empty());
    auto grants = golden::expect_golden<record_checks::read_body<std::vector<api::HostingRuntimeVersionGrantData>>,
                                               json::to_json_value<std::vector<api::HostingRuntimeVersionGrantData>>>(
        "application_runtime_version_grants_answer.json", "application_runtime_version_grants_pretty.json");
    ASSERT_TRUE(grants);
    ASSERT_EQ(grants->size(), 2U);
    // Answers hold the expiry and the scope as plain text, so a bare date and an upper-case scope
    // pass through unchanged. The grant request is stricter about both: it wants a full date-time
    // and a lower-case variant.
    EXPECT_EQ((*grants)[0].expiresAt, "2026-06-30");
    EXPECT_EQ((*grants)[1].scope, "COMPANY");
    EXPECT_FALSE((*grants)[1].workloadUuid);
}

// Gives the grant parser the body-in, text-out shape of the answer readers, so both fit the same
// table. Writing the parsed request back out exposes what parsing normalised, not just that it
// succeeded.
std::string grant_request(std::string_view body) {
    auto request = parse_grant_hosting_runtime_version_access_request(body);
    if (!request) return record_checks::outcome_text(request);
    return "ok " + json::write_request_json(*request);
}

TEST(ApplicationRuntimeVersions, AnswersAndTheGrantRequestRefuseWhatTheyDoNotAllow) {
    // Each row brings its own reader. The positional grant shows three conversions at once:
    // `{"company":null}` is accepted as the scope `company`, `.500Z` is written as `.5Z`, and the
    // upper-case UUID comes back in lower case. An offset of +02:00 is kept and not shifted to
    // UTC. Text after the closing brace is refused even when the object before it is valid.
    const record_checks::FailureCase cases[] = {
        {"[]", read_outcome<std::vector<api::HostingRuntimeVersionsData>>, "ok"},
        {R"({"type":"node","default":"22","versions":[]})", read_outcome<std::vector<api::HostingRuntimeVersionsData>>,
         "invalid type: map, expected a sequence"},
        {R"([{"type":"node","default":"22","versions":[{"label":"22","value":"22"}]}])",
         read_outcome<std::vector<api::HostingRuntimeVersionsData>>, "missing field `offered`"},
        {R"([{"type":"node","versions":[]}])", read_outcome<std::vector<api::HostingRuntimeVersionsData>>,
         "missing field `default`"},
        {R"({"active":true,"expiresAt":"e","line":"l","reason":"r","revokedAt":null,"scope":"s","type":"t",)"
         R"("uuid":"u","workloadUuid":null})",
         read_outcome<api::HostingRuntimeVersionGrantData>, "ok"},
        {R"({"expiresAt":"2026-06-30T00:00:00+02:00","reason":"Migration","scope":"workload"})", grant_request,
         R"(ok {"expiresAt":"2026-06-30T00:00:00+02:00","reason":"Migration","scope":"workload"})"},
        {R"(["2026-06-30T12:00:00.500Z","Migration",{"company":null},"0B6C6C3E-5A41-4F0E-9D55-2D1F0E6A7C11"])",
         grant_request,
         R"(ok {"expiresAt":"2026-06-30T12:00:00.5Z","reason":"Migration","scope":"company",)"
         R"("workloadUuid":"0b6c6c3e-5a41-4f0e-9d55-2d1f0e6a7c11"})"},
        {R"({"expiresAt":"2026-06-30T00:00:00Z","reason":"r","scope":"Company"})", grant_request,
         "unknown variant `Company`, expected `company` or `workload`"},
        {R"({"expiresAt":"2026-06-30","reason":"r","scope":"company"})", grant_request,
         "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {R"(["2026-06-30T00:00:00Z","r","company"])", grant_request,
         "invalid length 3, expected struct GrantHostingRuntimeVersionAccessRequest with 4 elements"},
        {R"({"expiresAt":"2026-06-30T00:00:00Z","reason":"r","scope":"company","workloadUuid":"shop"})",
         grant_request, "UUID parsing failed: invalid character: found `s` at 1"},
        {R"({"expiresAt":"2026-06-30T00:00:00Z","reason":"r","scope":"company"} x)", grant_request,
         "trailing characters"},
    };
    record_checks::expect_outcomes(cases);
}

// These wrap four different request parsers into the function shape that the table rows expect, so
// one table can cover all the lifecycle requests.
constexpr auto state = &record_checks::parsed_body<parse_change_hosting_runtime_version_state_request>;
constexpr auto announce = &record_checks::parsed_body<parse_announce_hosting_runtime_version_notice_request>;
constexpr auto retire = &record_checks::parsed_body<parse_retire_hosting_runtime_version_request>;
constexpr auto evacuate = &record_checks::parsed_body<parse_evacuate_hosting_runtime_version_request>;

TEST(ApplicationRuntimeLifecycle, AnswersAndRequestFilesRead) {
    // Keys are listed in name order and the null is spelled out, matching the form in which these
    // records are written.
    record_checks::expect_reads_and_writes_back<HostingRuntimeVersionLifecycleData>(
        R"({"decidedAt":"today","description":"PHP 7.4","enabled":false,"label":"7.4","line":"7.4",)"
        R"("noticeUntil":null,"type":"wordpress"})");
    record_checks::expect_reads_and_writes_back<HostingRuntimeVersionEvacuationPlanData>(
        R"({"applications":[{"blockedReason":null,"environmentUuid":"e","heldUntil":"later","name":"shop",)"
        R"("workloadUuid":"w"}],"executable":true,"line":"7.4","target":"8.3","type":"wordpress"})");
    // A negative remaining count is read as it stands, because the field is a signed integer with
    // no lower bound applied. A fraction such as 2.5 is refused further down and not rounded.
    record_checks::expect_reads_and_writes_back<HostingRuntimeVersionEvacuationResultData>(
        R"({"line":"7.4","moved":[],"remaining":-2,"stopped":true,"target":"8.3","type":"wordpress"})");
    // For note and limit, absent and null are kept apart: `{"state":"closing"}` is written without
    // a note, while an explicit null note is written as null. The plan's target may be left out
    // altogether. A zero offset is rewritten, so `+00:00` becomes `Z`. Two objects in a row fail
    // as trailing characters, so a request file holds exactly one request.
    const record_checks::FailureCase cases[] = {
        {R"({"description":"d","label":"l","line":"7.4","type":"t"})",
         read_outcome<api::HostingRuntimeVersionLifecycleData>, "missing field `enabled`"},
        {R"({"applications":[{"environmentUuid":"e","name":"n"}],"executable":true,"line":"l","type":"t"})",
         read_outcome<api::HostingRuntimeVersionEvacuationPlanData>, "missing field `workloadUuid`"},
        {R"({"applications":[],"executable":false,"line":"l","type":"t"})",
         read_outcome<api::HostingRuntimeVersionEvacuationPlanData>, "ok"},
        {R"({"line":"l","moved":[],"remaining":2.5,"stopped":true,"target":"t","type":"t"})",
         read_outcome<api::HostingRuntimeVersionEvacuationResultData>,
         "invalid type: floating point `2.5`, expected i64"},
        {R"({"state":"closing"})", state, R"(ok {"state":"closing"})"},
        {R"({"state":"live","note":null})", state, R"(ok {"note":null,"state":"live"})"},
        {R"({"state":"retired","note":"n"})", state,
         "unknown variant `retired`, expected one of `live`, `experimental`, `deprecated`, `closing`, `forced`"},
        {R"({"note":"n"})", state, "missing field `state`"},
        {R"({"note":"Retiring soon.","until":"2026-09-01T00:00:00+00:00"})", announce,
         R"(ok {"note":"Retiring soon.","until":"2026-09-01T00:00:00Z"})"},
        {R"({"note":"n","until":"next month"})", announce,
         "invalid RFC 3339 date-time: the year must be four digits"},
        {R"({"until":"2026-09-01T00:00:00Z"})", announce, "missing field `note`"},
        {R"({"reason":"End of life."})", retire, R"(ok {"reason":"End of life."})"},
        {R"({"reason":"r"})", evacuate, R"(ok {"reason":"r"})"},
        {R"({"reason":"r","limit":null})", evacuate, R"(ok {"limit":null,"reason":"r"})"},
        {R"({"reason":"r","limit":25})", evacuate, R"(ok {"limit":25,"reason":"r"})"},
        {R"({"reason":"r"}{"reason":"r"})", evacuate, "trailing characters"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace application_routes_runtime_test
}  // namespace harbrix
