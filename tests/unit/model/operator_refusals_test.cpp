// The operator records' shared refusals, and the error bodies of the operator operations: the
// generic message and validation shapes, named after each operation.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "api/client/frame_operation.hpp"
#include "json/read_record.hpp"
#include "model/operator/companies.hpp"
#include "model/operator/diagnostics.hpp"
#include "model/operator/moves.hpp"
#include "model/operator/operation_timelines.hpp"
#include "unit/model/error_bodies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace operator_refusals_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

using record_checks::MessageOf;
using record_checks::ValidationOf;

using OperationsIndex422 = ValidationOf<"platform.operations.index", 422>;

// A value nested `depth` levels below the field map of the operation list's validation body,
// whose own two levels (the body and its map) count first.
std::string field_nested(int depth) {
    return R"({"message":"m","errors":{"kind":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

// Depth 127 (the deepest allowed) and 128.
const std::string deepest_allowed = field_nested(125);
const std::string one_too_deep = field_nested(126);

const FailureCase shared[] = {
    {R"(["Acme",null,"acme","extra"])", read_outcome<PlatformUserCompanyData>, "trailing characters"},
    {R"(["Acme",null])", read_outcome<PlatformUserCompanyData>, "invalid length 2, expected struct PlatformUserCompanyData with 3 elements"},
    {R"({"name":"Acme","role":null})", read_outcome<PlatformUserCompanyData>, "missing field `slug`"},
    {R"({"name":"Acme","slug":"a","slug":"b"})", read_outcome<PlatformUserCompanyData>, "duplicate field `slug`"},
    {R"({"email":"e","name":"n","uuid":"u"} [])", read_outcome<PlatformCompanyAdminData>, "trailing characters"},
    {R"({"current":[],"late":[],"lateAfterSeconds":12.5,"recent":[]})", read_outcome<HostingOperationsData>, "invalid type: floating point `12.5`, expected i64"},
    {R"({"current":[],"late":[],"lateAfterSeconds":9223372036854775808,"recent":[]})", read_outcome<HostingOperationsData>, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"current":[],"late":[],"lateAfterSeconds":9223372036854775807,"recent":[]})", read_outcome<HostingOperationsData>, "ok"},
    {R"({"current":[],"late":[],"lateAfterSeconds":-9223372036854775808,"recent":[]})", read_outcome<HostingOperationsData>, "ok"},
    {R"(["Acme","m","Confirm",false,{}])", read_outcome<PlatformNodeMoveData>, "unknown variant `Confirm`, expected `dry-run` or `confirm`"},
    {R"({"mode":{"confirm":null,"dry-run":null}})", read_outcome<PlatformPoolTenantMoveData>, "expected value"},
    {R"({"detail":"d","name":"n","status":"s"})", read_outcome<DiagnosticsCheckData>, "ok"},
    {"\"check\"", read_outcome<DiagnosticsCheckData>, R"(invalid type: string "check", expected struct DiagnosticsCheckData)"},
    {deepest_allowed, read_outcome<OperationsIndex422>, "invalid type: sequence, expected a string"},
    {one_too_deep, read_outcome<OperationsIndex422>, "recursion limit exceeded"},
};

TEST(OperatorRefusals, SharedByEveryRecord) {
    record_checks::expect_outcomes(shared);
}

// A member the record does not declare is skipped whole, whatever its depth; an unfinished one
// ends the read, never the program.
TEST(OperatorRefusals, SkippingAnUndeclaredMemberHasNoDepth) {
    const std::string deep(200000, '[');
    EXPECT_EQ(read_outcome<DiagnosticsCheckData>(
                  R"({"detail":"d","trace":)" + deep + std::string(200000, ']') + R"(,"name":"n","status":"s"})"),
              "ok");
    const std::string unfinished = R"({"detail":"d","trace":)" + std::string(8 * 1024 * 1024, '[');
    EXPECT_EQ(read_outcome<DiagnosticsCheckData>(unfinished), "EOF while parsing a list");
    EXPECT_EQ(read_outcome<PlatformDiagnosticsData>(std::string(8 * 1024 * 1024, '[')),
              "invalid type: sequence, expected a boolean");
}

TEST(OperatorErrorBodies, TakeTheirNamesFromTheOperation) {
    const struct {
        std::string_view name;
        std::string_view expected;
    } names[] = {
        {MessageOf<"platformUser.index", 401>::name, "PlatformUserIndexResponse401"},
        {MessageOf<"platform.hosting.move.volumeRetire", 401>::name, "PlatformHostingMoveVolumeRetireResponse401"},
        {MessageOf<"platformCompanyMember.store", 403>::name, "PlatformCompanyMemberStoreResponse403"},
        {MessageOf<"securityCompromise.resolve", 403>::name, "SecurityCompromiseResolveResponse403"},
        {MessageOf<"platform.hosting.orphans", 401>::name, "PlatformHostingOrphansResponse401"},
        {MessageOf<"impersonation.destroy", 403>::name, "ImpersonationDestroyResponse403"},
        {OperationsIndex422::name, "PlatformOperationsIndexResponse422"},
    };
    for (const auto& n : names) EXPECT_EQ(n.name, n.expected);

    // The names reach the failure texts.
    EXPECT_EQ((read_outcome<MessageOf<"platformUser.index", 401>>("7")),
              "invalid type: integer `7`, expected struct PlatformUserIndexResponse401");
    EXPECT_EQ((read_outcome<MessageOf<"platformUserRole.update", 403>>("[]")),
              "invalid length 0, expected struct PlatformUserRoleUpdateResponse403 with 1 element");
    EXPECT_EQ((read_outcome<MessageOf<"platformUserRole.update", 403>>(R"(["a","b"])")), "trailing characters");
    EXPECT_EQ((read_outcome<MessageOf<"platform.diagnostics", 401>>(R"({"message":"Unauthenticated.","hint":{}})")), "ok");
    EXPECT_EQ((read_outcome<MessageOf<"platform.diagnostics", 401>>(R"({"message":null})")),
              "invalid type: null, expected a string");
    EXPECT_EQ((read_outcome<MessageOf<"impersonation.index", 403>>(R"({"message":"a","message":"b"})")),
              "duplicate field `message`");
    EXPECT_EQ((read_outcome<MessageOf<"impersonation.index", 403>>("{}")), "missing field `message`");
    EXPECT_EQ(read_outcome<OperationsIndex422>(R"({"message":"Invalid.","errors":[]})"),
              "invalid type: sequence, expected struct PlatformOperationsIndexResponse422Errors");
}

TEST(OperatorErrorBodies, TheOperationListsValidationMap) {
    auto body = record_checks::read_body<OperationsIndex422>(
        R"({"message":"Invalid.","errors":{"sort":["Unknown sort."],"kind":["First."],"Kind":["Capital."],"kind":["Second.","Third."]}})");
    ASSERT_TRUE(body) << body.failure().message;
    std::string seen;
    for (const auto& [field, messages] : body->errors) {
        seen += field + ":";
        for (const auto& message : messages) seen += " " + message;
        seen += ";";
    }
    EXPECT_EQ(seen, "Kind: Capital.;kind: Second. Third.;sort: Unknown sort.;");

    const FailureCase cases[] = {
        {R"({"message":"Invalid.","errors":{}})", read_outcome<OperationsIndex422>, "ok"},
        {R"({"message":"Invalid."})", read_outcome<OperationsIndex422>, "missing field `errors`"},
        {R"({"message":"Invalid.","errors":{"kind":"Required."}})", read_outcome<OperationsIndex422>, R"(invalid type: string "Required.", expected a sequence)"},
        {R"({"message":"Invalid.","errors":{"kind":[5]}})", read_outcome<OperationsIndex422>, "invalid type: integer `5`, expected a string"},
        {"{\"message\":\"Invalid.\",\"errors\":{}}\n ", read_outcome<OperationsIndex422>, "ok"},
        {R"({"message":"Invalid.","errors":{}} 1)", read_outcome<OperationsIndex422>, "trailing characters"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace operator_refusals_test
}  // namespace harbrix
