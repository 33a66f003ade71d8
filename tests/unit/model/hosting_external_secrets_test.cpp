/*
 * Reads JSON answers about external secrets for hosting and checks either the resulting record or
 * the exact error text. One test takes a golden document through reading and printing, then looks
 * at single members. The other runs a table whose rows hold a JSON body, the reader to run on it
 * and the outcome expected, which is "ok" or an error message. The tests share no changing state,
 * so they can run in either order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/hosting/external_secrets.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_external_secrets_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A connection with one resolved mapping and one that failed, a mapping in array form, and
// members the client does not know.
TEST(HostingExternalSecretConnection, ReadsAConnectionAndPrintsTheGoldenDocument) {
    // The reader and the writer are passed as template arguments, the answer file as input and the
    // pretty file as the output to match. The parsed record is handed back for the member checks
    // below.
    auto connection = golden::expect_golden<record_checks::read_body<api::HostingExternalSecretConnectionData>,
                                                   json::to_json_value<api::HostingExternalSecretConnectionData>>(
        "hosting_external_secret_connection_answer.json", "hosting_external_secret_connection_pretty.json");
    ASSERT_TRUE(connection);

    // This has to be an ASSERT: the lines below index both elements, and a shorter list would be
    // read out of bounds.
    ASSERT_EQ(connection->references.size(), 2U);
    EXPECT_FALSE(connection->references[0].lastError);
    EXPECT_EQ(connection->references[1].lastError, "folder /mail not found");
    EXPECT_FALSE(connection->references[1].resolved);
    EXPECT_FALSE(connection->status.lastRevision);
    // The status written by itself must match the "status" member of the expected document, so the
    // nested record prints the same alone as inside its connection.
    EXPECT_EQ(golden::pretty(json::to_json_value(connection->status)),
              golden::pretty(
                  json::Json::parse(golden::text("hosting_external_secret_connection_pretty.json"))["status"]));
}

// The instantiations share one signature, which lets rows for different records sit in one array.
constexpr auto connection_read = &read_outcome<api::HostingExternalSecretConnectionData>;
constexpr auto collection_read = &read_outcome<api::HostingExternalSecretCollectionData>;
constexpr auto preview_read = &read_outcome<api::HostingExternalSecretPreviewData>;
constexpr auto test_read = &read_outcome<api::HostingExternalSecretTestData>;
constexpr auto revocation_read = &read_outcome<api::HostingExternalSecretRevocationData>;

// Adjacent literals are joined at compile time, so the argument must be a string literal. The
// macro adds the commas on both sides; a comma at either end of the argument would break the JSON.
#define CONNECTION(members)                                                                         \
    R"({"endpoint":"https://secrets.example.test","environment":"prod","identityConfigured":false,)" \
    R"("projectId":"p","provider":"vault-like",)" members R"(,"uuid":"c1"})"

// Null is judged member by member: a null lastSyncedAt is accepted, while a null resolved, status
// or references fails with the type that was expected. The last row spells its connection out by
// hand because the macro would supply the uuid that has to be absent.
const FailureCase cases[] = {
    {CONNECTION(R"("references":[],"revoked":false,"status":{"status":"new"})"), connection_read, "ok"},
    {CONNECTION(R"("references":[],"status":{"status":"new"})"), connection_read, "missing field `revoked`"},
    {CONNECTION(R"("references":[],"revoked":true,"status":null)"), connection_read,
     "invalid type: null, expected struct HostingExternalSecretStatusData"},
    {CONNECTION(R"("references":null,"revoked":true,"status":{"status":"new"})"), connection_read,
     "invalid type: null, expected a sequence"},
    {CONNECTION(R"("references":[{"lastSyncedAt":null,"name":"n","remoteKey":"K","remotePath":"/","resolved":false,"uuid":"r"}],)"
                R"("revoked":false,"status":{"status":"new"})"),
     connection_read, "ok"},
    {CONNECTION(R"("references":[{"name":"n","remoteKey":"K","remotePath":"/","resolved":null,"uuid":"r"}],)"
                R"("revoked":false,"status":{"status":"new"})"),
     connection_read, "invalid type: null, expected a boolean"},
    {R"({"connections":[],"providers":[]})", collection_read, "ok"},
    {R"({"connections":[],"providers":[{"capability":"rotate","description":"d","provider":"p"}]})", collection_read,
     "missing field `supported`"},
    {R"({"processes":[["shop","web","STRIPE_KEY"]],"references":[],"status":["","","","","","ok"]})", preview_read,
     "ok"},
    {R"({"processes":[],"references":[]})", preview_read, "missing field `status`"},
    {R"({"reachable":false,"status":"unreachable"})", test_read, "ok"},
    {R"({"checkedAt":null,"message":null,"reachable":"no","status":"unreachable"})", test_read,
     "invalid type: string \"no\", expected a boolean"},
    {R"({"affectedProcesses":[],"connection":)" CONNECTION(R"("references":[],"revoked":true,"status":{"status":"revoked"})")
     R"(,"loadedValuesRetained":true})",
     revocation_read, "ok"},
    {R"({"affectedProcesses":[],"connection":{"endpoint":"e","environment":"prod","identityConfigured":true,)"
     R"("projectId":"p","provider":"x","references":[],"revoked":true,"status":{"status":"revoked"}},)"
     R"("loadedValuesRetained":true})",
     revocation_read, "missing field `uuid`"},
};

#undef CONNECTION

TEST(HostingExternalSecretRecords, ReadEveryAnswerOfTheSecretConnectionCommands) {
    record_checks::expect_outcomes(cases);
}

}  // namespace hosting_external_secrets_test
}  // namespace
}  // namespace harbrix
