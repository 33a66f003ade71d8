// The registry and GitHub repository connections and the GitHub records around them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/connections/registry_connection.hpp"
#include "model/connections/repository_connection.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace connection_records_test {
namespace {

using namespace api;
using record_checks::laid_over_text;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The whole record in array form, every optional member among them.
TEST(RegistryConnection, ReadsTheArrayFormAndPrintsTheGoldenDocument) {
    auto connection = golden::expect_golden<record_checks::read_body<api::HostingRegistryConnectionData>>("registry_connection");
    ASSERT_TRUE(connection);
    // A value read by position: a shift of one place in the array would put something else here.
    EXPECT_EQ(connection->credentialVersion, 3);
    EXPECT_FALSE(connection->revokedAt);
}

// A connection with its latest delivery and a selection following a tag line, and a revoked one
// in array form; a member carrying a web address is skipped.
TEST(RepositoryConnection, ReadsTheIndexAnswerAndPrintsTheGoldenDocument) {
    auto connections =
        golden::expect_golden<record_checks::read_body<std::vector<api::HostingRepositoryConnectionData>>>("repository_connections");
    ASSERT_TRUE(connections);
    // Guards the two indexed entries below.
    ASSERT_EQ(connections->size(), 2U);
    // `line` is the rule that follows a tag line; the other accepted value is `exact`.
    EXPECT_EQ((*connections)[0].repositories[0].tagRule, HostingRepositorySelectionTagRule::line);
    // This looks through `lastDelivery`, so the golden document's first connection must keep its
    // delivery. The delivery's own action is optional and absent here.
    EXPECT_FALSE((*connections)[0].lastDelivery->action);
    EXPECT_TRUE((*connections)[1].revoked);
}

// The bodies are macros because string literals can be joined at compile time, as in REGISTRY
// "{}"; arguments to the ones below must therefore be literals too. This one holds the 11 required
// members of a record with 20, leaving out the nine optional ones.
#define REGISTRY                                                                                          \
    R"({"createdAt":"t","credentialVersion":1,"hasCredential":false,"host":"h","name":"n","provider":"p",)" \
    R"("repositoryScope":"s","status":"new","updatedAt":"t","username":"u","uuid":"r"})"
// The quotes around the time are part of the macro, so the argument is the bare text.
#define REGISTRY_CHECK(checked_at) \
    R"({"affectedApplications":[],"checkedAt":")" checked_at R"(","digest":"sha256:1","reference":"v1","repository":"r"})"
// A comma is already written before `members`, so the argument must hold at least one member and
// neither begin nor end with a comma. `repositoryId` isn't in the fixed part and has to come from
// the argument.
#define SELECTION(members) \
    R"({"configPath":"c","defaultBranch":"main","name":"n","owner":"o","private":false,"uuid":"s",)" members "}"
// Here the argument brings its own trailing comma, so an empty literal leaves `fullName` out and
// the JSON stays well formed.
#define REPOSITORY(name) \
    R"({"defaultBranch":"main",)" name R"("id":1,"name":"n","owner":"o","private":true})"

// Pointers to chosen instantiations of the reader template, which give the rows a short name to
// call.
constexpr auto registry_read = &read_outcome<api::HostingRegistryConnectionData>;
constexpr auto registry_list_read = &read_outcome<std::vector<api::HostingRegistryConnectionData>>;
constexpr auto registry_check_read = &read_outcome<api::HostingRegistryCheckData>;
constexpr auto connection_read = &read_outcome<api::HostingRepositoryConnectionData>;
constexpr auto connection_list_read = &read_outcome<std::vector<api::HostingRepositoryConnectionData>>;
constexpr auto selection_read = &read_outcome<api::HostingRepositorySelectionData>;
constexpr auto repositories_read = &read_outcome<std::vector<api::GitHubRepositoryData>>;
constexpr auto start_read = &read_outcome<api::GitHubConnectionStartData>;
constexpr auto branches_read = &read_outcome<api::HostingRepositoryBranchesData>;
constexpr auto app_status_read = &read_outcome<api::GitHubAppStatusData>;

// A list fails as a whole: of two repositories the first is complete, yet the second without
// `fullName` refuses both. The connection list must be a bare array, so one wrapped in a `data`
// object is refused. "yesterday" fails at the year, as its first four characters aren't digits.
// The 19-value registry array stops just short of the uuid, the last of 20 places.
TEST(ConnectionRecords, ReadingRules) {
    // The first column is the outcome and not the body: every reader runs while this table is
    // being built, before anything is compared.
    const std::string rows[][2] = {
        {registry_read(laid_over_text(REGISTRY, R"({"provider":"harbor","revokedAt":null})")), "ok"},
        {registry_read(record_checks::left_out(json::Json::parse(REGISTRY), "credentialVersion").dump()),
         "missing field `credentialVersion`"},
        {registry_read(laid_over_text(REGISTRY, R"({"status":null})")), "invalid type: null, expected a string"},
        {registry_read(R"([null,null,"t",1,null,false,"h",null,null,null,null,null,"n","p","s",null,"new","t","u"])"),
         "invalid length 19, expected struct HostingRegistryConnectionData with 20 elements"},
        {registry_read(REGISTRY "{}"), "trailing characters"},
        {registry_list_read("[]"), "ok"},
        {registry_check_read(REGISTRY_CHECK("2026-03-04T09:30:00+02:00")), "ok"},
        {registry_check_read(REGISTRY_CHECK("yesterday")), "invalid RFC 3339 date-time: the year must be four digits"},
        {connection_read(R"({"accountLogin":"a","installationId":1,"repositories":[],"uuid":"c"})"),
         "missing field `revoked`"},
        {connection_read(R"({"accountLogin":"a","installationId":1,"lastDelivery":{"event":"push","processed":false},)"
                         R"("repositories":[],"revoked":false,"uuid":"c"})"),
         "missing field `receivedAt`"},
        {connection_read(R"(["a",1,null,[],false])"),
         "invalid length 5, expected struct HostingRepositoryConnectionData with 6 elements"},
        {connection_list_read(R"({"data":[]})"), "invalid type: map, expected a sequence"},
        {selection_read(SELECTION(R"("repositoryId":1,"tagRule":null)")), "ok"},
        {selection_read(SELECTION(R"("repositoryId":1,"tagRule":"newest")")),
         "unknown variant `newest`, expected `exact` or `line`"},
        {selection_read(SELECTION(R"("repositoryId":1,"tagRule":"EXACT")")),
         "unknown variant `EXACT`, expected `exact` or `line`"},
        {selection_read(SELECTION(R"("repositoryId":12.0)")), "invalid type: floating point `12.0`, expected i64"},
        {selection_read(SELECTION(R"("repositoryId":9223372036854775808)")),
         "invalid value: integer `9223372036854775808`, expected i64"},
        {repositories_read("[" REPOSITORY(R"("fullName":"o/n",)") "," REPOSITORY("") "]"), "missing field `fullName`"},
        {start_read(R"({"state":"s","url":"https://github.example.test/apps/x"})"), "missing field `expiresAt`"},
        {branches_read(R"({"branches":[],"defaultBranch":"main","truncated":false})"), "ok"},
        {app_status_read(R"({"appSlug":null,"callbackUrl":"c","checks":[],"configured":false,"webhookUrl":"w"})"),
         "ok"},
        {app_status_read(R"({"callbackUrl":"c","checks":[{"detail":"d","name":"n","status":"warn"}],)"
                         R"("configured":true,"webhookUrl":"w"})"),
         "ok"},
    };
    // A mismatch shows the two messages but not the body, so the expected text is what leads back
    // to the row.
    for (const auto& [outcome, expected] : rows) EXPECT_EQ(outcome, expected);
}

#undef REGISTRY
#undef REGISTRY_CHECK
#undef SELECTION
#undef REPOSITORY

}  // namespace
}  // namespace connection_records_test
}  // namespace harbrix
