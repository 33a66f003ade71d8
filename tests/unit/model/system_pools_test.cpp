/*
 * Pins how the records for hosting system database pools, and the request that switches their
 * management, are read from JSON and written out again. One test runs a whole cluster answer
 * against golden documents, one compares the request's rewritten body or its failure message, and
 * a table of text fragments drives the reader of a single pool. The request test compares messages
 * word for word, so rewording a parser message or renaming a record means changing the expected
 * texts here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/databases/system_pools.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace system_pools_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::outcome_text;
using record_checks::read_outcome;

TEST(SystemDatabasePools, AClusterReadsAndPrintsTheGoldenDocument) {
    EXPECT_TRUE(golden::expect_golden<record_checks::read_body<api::HostingSystemDatabasePoolsData>>(
        "system_database_pools_answer.json", "system_database_pools_pretty.json"));
}

// The request file is read whole, like an answer, and written afresh: what the request does
// not know never reaches the API.
TEST(SystemDatabasePools, TheRequestFileSendsOnlyWhatTheRequestHolds) {
    // "cluster" is the member the request does not know, and it is dropped without a failure. The
    // file also gives reason before enabled while the expected body has enabled first, so the
    // output order comes from the record and not from the file.
    auto request = parse_set_hosting_system_database_pool_management_request(
        "{\n  \"reason\": \"Maintenance window\",\n  \"cluster\": \"fsn1-a\",\n  \"enabled\": false\n}\n");
    // A failed parse has to end the test here, because the next check dereferences the request.
    ASSERT_TRUE(request) << request.failure().message;
    EXPECT_EQ(json::write_request_json(*request),
              R"({"enabled":false,"reason":"Maintenance window"})");

    const struct {
        std::string_view file;
        std::string_view expected;
    } cases[] = {
        {R"({"enabled":"true","reason":"r"})", "invalid type: string \"true\", expected a boolean"},
        {R"({"enabled":true,"reason":"r"} x)", "trailing characters"},
        {R"({"enabled":true})", "missing field `reason`"},
        {R"([true])", "invalid length 1, expected struct SetHostingSystemDatabasePoolManagementRequest with 2 elements"},
        {R"("enable")", "invalid type: string \"enable\", expected struct SetHostingSystemDatabasePoolManagementRequest"},
        {R"([true,"r"])", "ok"},
        {"", "EOF while parsing a value"},
    };
    // An array fills the members by position, enabled first and then reason. So [true] stops after
    // 1 of 2 elements and is refused by length, while [true,"r"] reads like the object form.
    for (const auto& c : cases) {
        EXPECT_EQ(outcome_text(parse_set_hosting_system_database_pool_management_request(c.file)),
                  c.expected)
            << c.file;
    }
}

// The object is left open on purpose: read_pool adds the rest and the closing brace. It holds 12
// of the 15 members. Of the other three, observedAt and observedGeneration may be absent or null,
// but unretiredIdentityCount must be given.
constexpr std::string_view pool_head =
    R"({"action":"keep","dependentEnvironmentCount":1,"desiredGeneration":1,"eligibleIntent":true,"environmentUuid":"e","fresh":true,"initialized":true,"name":"n","reason":"r","retained":false,"retainedPlacementCount":0,"serving":true)";
// A non-empty argument must begin with a comma, since it is glued straight onto the last member of
// pool_head.
std::string read_pool(std::string_view more) {
    return read_outcome<HostingSystemDatabasePoolData>(std::string(pool_head) + std::string(more) + "}");
}

// Counts are checked for type and not for range: -1 reads, while 3.0 is refused although it is a
// whole number. The array row has 14 elements and ends at serving, so the fifteenth place,
// unretiredIdentityCount, is the one not filled.
const FailureCase failures[] = {
    {R"(,"unretiredIdentityCount":0)", read_pool, "ok"},
    {R"(,"unretiredIdentityCount":0,"observedAt":null,"observedGeneration":null)", read_pool, "ok"},
    {"", read_pool, "missing field `unretiredIdentityCount`"},
    {R"(,"unretiredIdentityCount":null)", read_pool, "invalid type: null, expected i64"},
    {R"(,"unretiredIdentityCount":3.0)", read_pool, "invalid type: floating point `3.0`, expected i64"},
    {R"(,"unretiredIdentityCount":"3")", read_pool, "invalid type: string \"3\", expected i64"},
    {R"(,"unretiredIdentityCount":-1)", read_pool, "ok"},
    {R"(["keep",1,1,true,"e",true,true,"n",null,null,"r",false,0,true])", read_outcome<HostingSystemDatabasePoolData>, "invalid length 14, expected struct HostingSystemDatabasePoolData with 15 elements"},
    {R"({"action":"a","automaticManagementScope":true,"clusterName":"c","clusterUuid":"u","enabled":true,"freshnessSeconds":300,"minimumServing":2,"pendingCount":0,"pools":[],"reason":"r","servingCount":0})", read_outcome<HostingSystemDatabasePoolsData>, "ok"},
    {R"({"action":"a","automaticManagementScope":true,"clusterName":"c","clusterUuid":"u","enabled":true,"freshnessSeconds":300,"minimumServing":2,"pendingCount":0,"pools":null,"reason":"r","servingCount":0})", read_outcome<HostingSystemDatabasePoolsData>, "invalid type: null, expected a sequence"},
};

TEST(SystemDatabasePools, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace system_pools_test
}  // namespace
}  // namespace harbrix
