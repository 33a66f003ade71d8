// The read of one billing export pack against the fake API: the one GET, the lines its members
// choose, the JSON answer, and the refusals under the pack's context phrase.

#include <gtest/gtest.h>

#include <string>

#include "commands/billing/export_read.hpp"
#include "core/failure.hpp"
#include "output/json.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"
#include "support/shown_text.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix::billing {
namespace billing_export_read_test {
namespace {

using testing::FakeApi;
using testing::client_for;

// Tests the read of one billing export at two levels: the text renderer alone, on records parsed
// from JSON, and the whole read through a client for the fake API. The tests that use the fake
// register the expected requests first, then make the calls, then verify that the two agree. This
// shared body has no closing brace, so a case can append further members; it is not valid JSON
// until pack() closes it.
const std::string kPack =
    R"({"uuid":"exp-1","from":"2025-01-01","to":"2025-01-31","state":"queued","format":"quickbooks_online",)"
    R"("profileName":"Books","profileRevision":3,"profileUuid":"p-1","documentCount":12,"netCents":5,)"
    R"("vatCents":-150,"grossCents":123456)";

// The extra text follows the last shared member directly, so it must be empty or begin with a
// comma.
std::string pack(const std::string& extra) {
    return kPack + extra + "}";
}

TEST(BillingExportRead, TheFifthLineFollowsTheMembersPresent) {
    // These lines are the same in every case. Amounts arrive in cents and show two decimals: 5
    // gives 0.05, -150 gives -1.50 and 123456 gives 1234.56.
    const std::string head =
        "exp-1  2025-01-01 to 2025-01-31  queued  quickbooks_online\n"
        "  profile Books revision 3  12 document(s)\n"
        "  net 0.05  VAT -1.50  gross 1234.56";
    struct Case {
        std::string extra;
        std::string tail;
    };
    // The state stays queued throughout, so the added lines depend on the members alone. A purge
    // time replaces the ready line even beside a completion time, so no download is offered for a
    // purged file. A failure reason adds its own line ahead of either.
    const Case cases[] = {
        {"", ""},
        {R"(,"completedAt":"2025-02-01T10:00:00Z")",
         "\n  ready since 2025-02-01T10:00:00Z; save it with `billing export download --uuid exp-1`"},
        {R"(,"completedAt":"2025-02-01T10:00:00Z","purgedAt":"2025-03-01T00:00:00Z")",
         "\n  the file was purged at 2025-03-01T00:00:00Z"},
        {R"(,"failureReason":"No documents.","completedAt":"2025-02-01T10:00:00Z")",
         "\n  failed: No documents.\n  ready since 2025-02-01T10:00:00Z; save it with `billing export download "
         "--uuid exp-1`"},
        {R"(,"failureReason":"Gone.","purgedAt":"2025-03-01T00:00:00Z")",
         "\n  failed: Gone.\n  the file was purged at 2025-03-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        auto record = json::parse_json_body<api::BillingExportData>(pack(c.extra));
        ASSERT_TRUE(record) << record.failure().message;
        EXPECT_EQ(render_billing_export_text(*record), head + c.tail) << c.extra;
    }
}

TEST(BillingExportRead, OneGetGivesTheTextAndTheKindedJson) {
    FakeApi api;
    // The uuid must stay one path segment, so its space becomes %20 and its slash %2F; a bare
    // slash would split it in two.
    api.expect("GET", "/api/v1/platform/billing/exports/exp%201%2Fa")
        .header("accept", "application/json")
        .header("authorization", "Bearer tok")
        .respond_json(200, R"({"vatCents":0,"grossCents":0,"netCents":0,"documentCount":0,"profileUuid":"p-1",)"
                           R"("profileRevision":1,"profileName":"B","format":"xero","state":"ready","to":"t",)"
                           R"("from":"f","uuid":"exp 1/a","extra":true})");
    auto answer = read_billing_export(client_for(api), "exp 1/a");
    ASSERT_TRUE(answer) << answer.failure().message;
    // The state is ready, yet without a completion time there is no ready line.
    EXPECT_EQ(answer->text.shown(TextTarget::Bytes), "exp 1/a  f to t  ready  xero\n  profile B revision 1  0 document(s)\n"
                            "  net 0.00  VAT 0.00  gross 0.00");
    // The body came in another order with an unknown member. The export's keys come out sorted,
    // the unknown one is dropped, and absent optional members are written as null.
    auto json = render_pretty_json(answer->value);
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, R"({
  "kind": "export",
  "export": {
    "completedAt": null,
    "documentCount": 0,
    "downloadUrl": null,
    "expiresAt": null,
    "failureReason": null,
    "format": "xero",
    "from": "f",
    "grossCents": 0,
    "netCents": 0,
    "profileName": "B",
    "profileRevision": 1,
    "profileUuid": "p-1",
    "purgedAt": null,
    "state": "ready",
    "to": "t",
    "uuid": "exp 1/a",
    "vatCents": 0
  }
})");
    api.verify();
}

TEST(BillingExportRead, FailuresNameTheBillingExport) {
    FakeApi api;
    const std::string path = "/api/v1/platform/billing/exports/exp-1";
    // The calls below are identical, so only their order pairs a reply with its case: keep these
    // in step with the table.
    api.expect("GET", path).respond_json(404, R"({"message":"No such export."})", {{"X-Request-Id", "req-7"}});
    // The fields arrive as uuid, from and are named in sorted order in the message.
    api.expect("GET", path).respond_json(422, R"({"message":"Bad.","errors":{"uuid":["x"],"from":["y"]}})");
    api.expect("GET", path).respond_json(200, R"({"uuid":"exp-1"})");
    // This body is complete, so the status 201 alone causes the refusal.
    api.expect("GET", path).respond_json(201, pack(""));
    const auto client = client_for(api);
    struct Case {
        std::string message;
        int exit_code;
    };
    // A refusal by the API exits with 1, an answer the client cannot use with 2.
    const Case cases[] = {
        {"the API refused the billing export with 404", 1},
        {"the API refused the billing export with 422 in from, uuid", 1},
        {"the API answered the billing export with 200 and a body this client could not read: the body "
         "carried no `documentCount` field",
         2},
        {"the API answered the billing export with 201 and a body this client could not read", 2},
    };
    for (const auto& c : cases) {
        auto answer = read_billing_export(client, "exp-1");
        ASSERT_FALSE(answer);
        // Comparing addresses works because c is a reference into the array; with a copy this
        // would never match and the two checks would be skipped.
        if (&c == &cases[0]) {
            EXPECT_EQ(answer.failure().request_id, "req-7");
            EXPECT_EQ(answer.failure().status, 404);
        }
        EXPECT_EQ(answer.failure().message, c.message);
        EXPECT_EQ(exit_status(answer.failure().exit_kind), c.exit_code) << c.message;
    }
    api.verify();
}

}  // namespace
}  // namespace billing_export_read_test
}  // namespace harbrix::billing
