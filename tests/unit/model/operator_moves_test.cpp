// The answers of the operator's repair moves and deletion decisions.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/deletions.hpp"
#include "model/operator/moves.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_moves_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// Four answers go through the golden check. Both `mode` checks expect `confirm`, which the record
// holds as an enum value, not as text. The teardown's result is tested only for having been read.
TEST(OperatorMoves, MovesAndDeletionsReadAndPrintInDeclaredOrder) {
    auto node = golden::expect_golden<record_checks::read_body<api::PlatformNodeMoveData>>("node_move");
    ASSERT_TRUE(node);
    // Generations, like counts, may be negative when read.
    EXPECT_EQ(node->review.destinationGeneration, -1);
    auto tenant = golden::expect_golden<record_checks::read_body<api::PlatformPoolTenantMoveData>>("pool_tenant_move");
    ASSERT_TRUE(tenant);
    EXPECT_EQ(tenant->mode, PlatformWriteMode::confirm);
    auto approval = golden::expect_golden<record_checks::read_body<api::PlatformDeletionApprovalData>>("deletion_approval");
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->mode, PlatformWriteMode::confirm);
    ASSERT_TRUE(approval->inventory.sharedRuntime);
    // Counts are not held against their lists.
    EXPECT_EQ(approval->inventory.databaseCount, 3);
    EXPECT_EQ(approval->inventory.databases.size(), 2u);
    EXPECT_TRUE(golden::expect_golden<record_checks::read_body<api::PlatformDeletionTeardownData>>("deletion_teardown"));
}

// A closed object, unlike the open texts of other tests, because it is also parsed on its own to
// be changed or cut down.
const std::string review =
    R"({"buildUuids":[],"destinationEnvironmentUuid":"d","destinationGeneration":1,"destinationVolumeUuid":"dv","releaseUuids":[],"revisionUuids":[],"sourceEnvironmentUuid":"s","sourceGeneration":1,"sourceVolumeUuid":"sv","workloadUuid":"w"})";
// The body built here has four of the five members and lacks `mode`, so each row supplies it after
// a leading comma. A word may also come in its object form: `{"confirm":null}` reads like
// `"confirm"`.
std::string read_node_move(std::string_view members) {
    return read_outcome<PlatformNodeMoveData>(R"({"digest":"g","message":"m","moved":false,"review":)" + review +
                                              std::string(members) + "}");
}
// A null laid over the review must stay in place as a value: the row `{"buildUuids":null}` expects
// "invalid type: null". With a merge patch the member would vanish and the outcome would be a
// missing field.
std::string read_review(std::string_view over) {
    return read_outcome<HostingNodeMoveReviewData>(
        record_checks::laid_over(json::Json::parse(review), json::Json::parse(over)).dump());
}
// The argument is a JSON array of names to remove. With `["workloadUuid","buildUuids"]` both are
// gone, but the refusal names `buildUuids`, so the order in the argument does not decide which one
// is reported.
std::string review_without(std::string_view members) {
    json::Json body = json::Json::parse(review);
    for (const auto& name : json::Json::parse(members)) body.erase(name.get<std::string>());
    return read_outcome<HostingNodeMoveReviewData>(body.dump());
}

// `sharedRuntime` is optional and left out. `domainCount` is 3 beside two domains, which reads
// because the count is not compared with the list.
const std::string inventory =
    R"({"accessReservations":[],"accessUserCount":0,"applicationCount":0,"applications":[],"clusterKey":"k","databaseCount":0,"databases":[],"digest":"g","domainCount":3,"domains":["a","b"],"environmentName":"n","environmentSlug":"s","environmentUuid":"u","namespaces":[],"secretPaths":[],"sharedResources":[],"volumeCount":0,"volumes":[]})";
// Laying `{}` over the inventory leaves it unchanged, which gives the table its plain "ok" row.
std::string read_inventory(std::string_view over) {
    return read_outcome<HostingDeletionInventoryData>(
        record_checks::laid_over(json::Json::parse(inventory), json::Json::parse(over)).dump());
}

// Must stay below `inventory`, whose text it copies, and above `cases`, which uses it.
// Namespace-scope strings in one file are initialised in the order of definition, so moving it up
// would copy a string not yet built.
const std::string approval =
    R"({"approved":false,"inventory":)" + inventory + R"(,"message":"m","mode":"dry-run"})";

// 9223372036854775808 is one more than the largest i64 and is refused as an invalid value, while
// 1.5 is refused as an invalid type. Mode words are matched by case, so `Confirm` is unknown. An
// optional `sharedRuntime` may be null, but once it is an object it needs its own required
// members.
const FailureCase cases[] = {
    {R"(,"mode":{"confirm":null})", read_node_move, "ok"},
    {R"(,"mode":"Confirm")", read_node_move, "unknown variant `Confirm`, expected `dry-run` or `confirm`"},
    {R"(,"mode":null)", read_node_move, "expected value"},
    {R"(,"mode":"confirm","digest":"again")", read_node_move, "duplicate field `digest`"},
    {R"(["g","m","dry-run",false])", read_outcome<PlatformNodeMoveData>, "invalid length 4, expected struct PlatformNodeMoveData with 5 elements"},
    {R"(["buildUuids"])", review_without, "missing field `buildUuids`"},
    {R"(["workloadUuid","buildUuids"])", review_without, "missing field `buildUuids`"},
    {R"({"buildUuids":null})", read_review, "invalid type: null, expected a sequence"},
    {R"({"destinationGeneration":1.5})", read_review, "invalid type: floating point `1.5`, expected i64"},
    {R"({"destinationGeneration":9223372036854775808})", read_review, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({})", read_inventory, "ok"},
    {R"({"sharedRuntime":null})", read_inventory, "ok"},
    {R"({"sharedRuntime":{"name":"p"}})", read_inventory, "missing field `members`"},
    {R"({"accessUserCount":2.0})", read_inventory, "invalid type: floating point `2.0`, expected i64"},
    {R"({"accessUserCount":-4})", read_inventory, "ok"},
    {approval, read_outcome<PlatformDeletionApprovalData>, "ok"},
    {R"({"approved":false,"inventory":{"digest":"g"},"message":"m","mode":"dry-run"})", read_outcome<PlatformDeletionApprovalData>, "missing field `accessReservations`"},
    {R"({"cancellationUuid":"c","completed":[],"inventoryDigest":"g","outstanding":null,"retained":[],"status":"s","summary":"m"})", read_outcome<HostingDeletionReportData>, "invalid type: null, expected a sequence"},
};

TEST(OperatorMoves, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
}

// Besides the missing digest, this builds the array form of the inventory from its object form and
// shows that the array must have a value for the optional member too.
TEST(OperatorMoves, AnInventoryWithoutItsDigestNamesIt) {
    json::Json body = json::Json::parse(inventory);
    body.erase("digest");
    EXPECT_EQ(read_outcome<HostingDeletionInventoryData>(body.dump()), "missing field `digest`");
    json::Json values = json::Json::array();
    // Kept in a named variable because `items()` refers to the object it is called on, which must
    // outlive the loop.
    const json::Json whole = json::Json::parse(inventory);
    for (const auto& [name, value] : whole.items()) {
        values.push_back(value);
        // The array form goes by place, not by name. The object has 18 members, and this null
        // takes the 17th place; without it `volumeCount` would move into the place of
        // `sharedRuntime`.
        if (name == "sharedResources") values.push_back(nullptr);  // sharedRuntime
    }
    EXPECT_EQ(read_outcome<HostingDeletionInventoryData>(values.dump()), "ok");
    // Dropping the last value, the `volumes` list, leaves 18 of the 19 places filled.
    values.erase(values.end() - 1);
    EXPECT_EQ(read_outcome<HostingDeletionInventoryData>(values.dump()),
              "invalid length 18, expected struct HostingDeletionInventoryData with 19 elements");
}

}  // namespace operator_moves_test
}  // namespace
}  // namespace harbrix
