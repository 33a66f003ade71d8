/*
 * Checks the cancellation answer of a hosting environment and the request that creates one. Apart
 * from one full document, the answer tests start from a smallest readable body, change some of its
 * members, print it to text and read that text. The request test goes the other way: an assembled
 * JSON value is converted to the request record and written as the body to send. The tables give
 * either the success result or the exact failure text as the expected outcome. Array-form cases
 * rely on the declared member order, so they must change together with the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/hosting/cancellation.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace hosting_cancellation_test {
namespace {

using namespace api;
using json::Json;
using record_checks::expect_reads_and_writes_back;
using record_checks::read_outcome;

TEST(CancellationRecords, ReadAndWriteBack) {
    // Values such as `not-a-uuid`, `yesterday` and `anything`, and the negative generation and
    // retention days, show that the answer keeps these members as plain text and integers without
    // checking form or range. `restorePointState` is different: it is read as an enumeration, so
    // its word has to be a known one.
    expect_reads_and_writes_back<HostingCancellationData>(R"({
        "backupPolicy": "retain-30-days",
        "cancellationUuid": "can-1",
        "capabilities": {"deleteNow": false, "reconfirm": true, "request": false, "view": true,
                         "withdraw": true},
        "closedAt": null,
        "deletionApprovedAt": "2026-01-05T12:00:00Z",
        "deletionApprovedBy": "anna@example.com",
        "deletionExportDecision": "skip",
        "deletionInventoryDigest": "sha256:91fe",
        "deletionRetainBackups": true,
        "deletionRetainTenantSecrets": false,
        "effectiveAt": "2026-01-31T23:59:59Z",
        "environmentUuid": "not-a-uuid",
        "irreversible": false,
        "reason": "moving to another host",
        "refusal": null,
        "requestedAt": "yesterday",
        "requestedBy": "Anna",
        "review": {
            "accessUserCount": 3,
            "applications": [
                {"domainHostnames": ["shop.example", "www.shop.example"],
                 "hostname": "shop-7f.apps.example", "name": "Shop", "typeName": "wordpress",
                 "workloadUuid": "x"},
                {"domainHostnames": [], "hostname": null, "name": "Cache",
                 "typeName": "some-new-type", "workloadUuid": "wl-2"}
            ],
            "blockers": [
                {"kind": "deletion-protection", "lockedAt": "2025-12-01T09:00:00Z",
                 "lockedByName": "Ops", "name": "Shop database", "unlockTarget": "environment"},
                {"kind": "k", "lockedAt": null, "lockedByName": null, "name": "n",
                 "unlockTarget": "u"}
            ],
            "clusterName": "fsn1-a",
            "dataRecoverableUntil": "2026-03-02",
            "databases": [{"application": "Shop", "databaseName": "shop", "server": "db-1",
                           "userName": "shop_user"}],
            "domains": ["shop.example", "www.shop.example"],
            "earliestServiceEndsAt": "2026-01-06T00:00:00Z",
            "environmentName": "Shop",
            "environmentSlug": "shop",
            "environmentUuid": "env-1",
            "exportInstructions": "Run an export before the service ends.",
            "exportRoute": "/c/acme/hosting/environments/env-1/exports",
            "inventoryDigest": "sha256:91fe",
            "latestServiceEndsAt": "2026-01-31T23:59:59Z",
            "namespace": "env-shop-1",
            "restorePointCheckedAt": "2026-01-05T11:00:00Z",
            "restorePointObservedAt": null,
            "restorePointState": "none_found",
            "retentionDays": -1,
            "serviceEndsAt": "2026-01-31T23:59:59Z",
            "volumes": [{"name": "data", "sizeMib": 10240, "typeName": "ssd"}]
        },
        "reviewGeneration": -3,
        "serviceEnded": false,
        "status": "anything",
        "statusDescription": "Service ends on the agreed date.",
        "statusName": "Scheduled",
        "steps": [
            {"completed": true, "completedAt": "2026-01-05T12:00:00Z", "detail": null,
             "label": "Request recorded", "step": "request"},
            {"completed": false, "completedAt": null, "detail": "after the agreed date",
             "label": "Stop service", "step": "stop"}
        ],
        "suspendedAt": null,
        "withdrawable": true
    })");
}

// The smallest answer that reads: no cancellation recorded, an empty review.
Json minimal_answer() {
    // Each call builds a new value, so callers may change theirs freely. Giving an optional member
    // a value here would make the emptiness checks below fail, and taking out a required one would
    // make the tests that build on this body report that member instead of their own change.
    return Json::parse(R"({
        "capabilities": {"deleteNow": false, "reconfirm": false, "request": true, "view": true,
                         "withdraw": false},
        "environmentUuid": "env-1",
        "irreversible": false,
        "review": {"accessUserCount": 0, "applications": [], "blockers": [], "clusterName": "c",
                   "dataRecoverableUntil": "d", "databases": [], "domains": [],
                   "earliestServiceEndsAt": "e", "environmentName": "Shop",
                   "environmentSlug": "shop", "environmentUuid": "env-1",
                   "exportInstructions": "i", "exportRoute": "r", "inventoryDigest": "sha256:0",
                   "latestServiceEndsAt": "l", "namespace": "n", "restorePointState": "observed",
                   "retentionDays": 30, "serviceEndsAt": "s", "volumes": []},
        "serviceEnded": false,
        "steps": [],
        "withdrawable": false
    })");
}

TEST(CancellationRecords, OptionalMembersReadEmpty) {
    // The first round leaves the optional members out, the second sends three of them as explicit
    // nulls; both must read as empty.
    for (const char* nulls : {"{}", R"({"cancellationUuid":null,"status":null,"reviewGeneration":null})"}) {
        Json body = minimal_answer();
        // `update` adds or replaces top-level members, so `{}` leaves the smallest answer as it
        // is.
        body.update(Json::parse(nulls));
        auto read = json::parse_json_body<api::HostingCancellationData>(body.dump());
        ASSERT_TRUE(read) << read.failure().message;
        const HostingCancellationData& answer = *read;
        // The braced list needs one pointer type throughout, so it takes the text members, sixteen
        // of the answer and two of the review; members of other types are checked after the loop.
        for (const auto* text :
             {&answer.backupPolicy, &answer.cancellationUuid, &answer.closedAt,
              &answer.deletionApprovedAt, &answer.deletionApprovedBy, &answer.deletionExportDecision,
              &answer.deletionInventoryDigest, &answer.effectiveAt, &answer.reason, &answer.refusal,
              &answer.requestedAt, &answer.requestedBy, &answer.status, &answer.statusDescription,
              &answer.statusName, &answer.suspendedAt, &answer.review.restorePointCheckedAt,
              &answer.review.restorePointObservedAt}) {
            // The pointer itself is never null, so the check has to look at the optional behind
            // it. `nulls` tells the two rounds apart in the output.
            EXPECT_FALSE(*text) << nulls;
        }
        EXPECT_FALSE(answer.deletionRetainBackups);
        EXPECT_FALSE(answer.deletionRetainTenantSecrets);
        EXPECT_FALSE(answer.reviewGeneration);
        // The review's required word still reads while the optionals around it are empty.
        EXPECT_EQ(answer.review.restorePointState, RestorePointState::observed);
    }
}

TEST(CancellationRecords, ReadTheArrayForms) {
    Json body = minimal_answer();
    // The elements follow the declared order completed, completedAt, detail, label, step, so the
    // two nulls are the optional time and detail.
    body["steps"] = Json::parse(R"([[true,null,null,"Stop service","stop"]])");
    body["review"]["volumes"] = Json::parse(R"([["data",1024,"ssd"]])");
    // In the object form the single key names the word and its value has to be null.
    body["review"]["restorePointState"] = Json::parse(R"({"none_found":null})");
    auto read = json::parse_json_body<api::HostingCancellationData>(body.dump());
    ASSERT_TRUE(read) << read.failure().message;
    // `steps[0]` is not bounds-checked, so the size is asserted first.
    ASSERT_EQ(read->steps.size(), 1U);
    EXPECT_TRUE(read->steps[0].completed);
    EXPECT_EQ(read->steps[0].label, "Stop service");
    EXPECT_FALSE(read->steps[0].detail);
    EXPECT_EQ(read->review.volumes.at(0).sizeMib, 1024);
    EXPECT_EQ(read->review.restorePointState, RestorePointState::none_found);

    // The whole answer in its array form, members in declared order.
    Json array = Json::array();
    // The 26 names stand in declared order, because an array element has only its position to say
    // which member it is. A member added to the record needs its name here at the same place, and
    // both lengths in the message below go up by one.
    for (const char* name :
         {"backupPolicy", "cancellationUuid", "capabilities", "closedAt", "deletionApprovedAt",
          "deletionApprovedBy", "deletionExportDecision", "deletionInventoryDigest",
          "deletionRetainBackups", "deletionRetainTenantSecrets", "effectiveAt", "environmentUuid",
          "irreversible", "reason", "refusal", "requestedAt", "requestedBy", "review",
          "reviewGeneration", "serviceEnded", "status", "statusDescription", "statusName", "steps",
          "suspendedAt", "withdrawable"}) {
        // The body sets 7 of the 26 members and the other 19 become null. An empty optional has to
        // hold its place in this form, or the elements after it would be read as the wrong
        // members.
        array.push_back(body.contains(name) ? body[name] : Json());
    }
    auto from_array = json::parse_json_body<api::HostingCancellationData>(array.dump());
    ASSERT_TRUE(from_array) << from_array.failure().message;
    // The object form and the array form of one answer must give equal records.
    EXPECT_TRUE(*from_array == *read);
    // Takes out the last element, `withdrawable`, which is required, so the reader finds 25 of 26.
    array.erase(array.size() - 1);
    EXPECT_EQ(read_outcome<HostingCancellationData>(array.dump()),
              "invalid length 25, expected struct HostingCancellationData with 26 elements");
}

// One change to the smallest answer and the outcome it must lead to. The rows do not depend on
// each other, because the test starts each one from a new body.
struct Change {
    std::string_view pointer;  // where in the smallest answer
    std::string_view value;    // the JSON put there; empty: the member is taken out
    // `ok` when the changed body still reads, otherwise the failure text without its line and
    // column.
    std::string_view expected;
};

// The integer 9223372036854775808 is one more than the largest signed 64-bit value, so it is
// refused for its value, whereas `7.0` and `"7"` are refused for their type although they look
// like whole numbers. When several members are missing, the failure names the first in declared
// order: `{}` as a database entry reports `application`.
const Change changes[] = {
    {"/capabilities", "", "missing field `capabilities`"},
    {"/steps", "", "missing field `steps`"},
    {"/steps", "null", "invalid type: null, expected a sequence"},
    {"/reviewGeneration", "9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64"},
    {"/reviewGeneration", "\"7\"", "invalid type: string \"7\", expected i64"},
    {"/reviewGeneration", "7.0", "invalid type: floating point `7.0`, expected i64"},
    {"/deletionRetainBackups", "\"true\"", "invalid type: string \"true\", expected a boolean"},
    {"/deletionRetainBackups", "true", "ok"},
    {"/steps", R"([{"completed":false,"label":"Stop service","step":"stop"}])", "ok"},
    {"/steps", R"([{"completed":false,"step":"stop"}])", "missing field `label`"},
    {"/steps", R"([{"label":"l"}])", "missing field `completed`"},
    {"/capabilities/view", "", "missing field `view`"},
    {"/capabilities/withdraw", "null", "invalid type: null, expected a boolean"},
    {"/capabilities", R"({})", "missing field `deleteNow`"},
    // The review fails the whole answer.
    {"/review", "{}", "missing field `accessUserCount`"},
    {"/review", "null", "invalid type: null, expected struct HostingCancellationReviewData"},
    {"/review/volumes", "", "missing field `volumes`"},
    {"/review/restorePointState", "\"pending\"", "unknown variant `pending`, expected one of `observed`, `none_found`, `unconfirmed`"},
    {"/review/restorePointState", "null", "expected value"},
    {"/review/retentionDays", "\"30\"", "invalid type: string \"30\", expected i64"},
    {"/review/retentionDays", "30.5", "invalid type: floating point `30.5`, expected i64"},
    {"/review/domains", "null", "invalid type: null, expected a sequence"},
    {"/review/domains", R"(["one",7])", "invalid type: integer `7`, expected a string"},
    {"/review/applications", R"([{"domainHostnames":[],"name":"n","typeName":"t","workloadUuid":"x"}])", "ok"},
    {"/review/applications", R"([{"domainHostnames":[],"name":"n","typeName":"t"}])", "missing field `workloadUuid`"},
    {"/review/applications", R"([{}])", "missing field `domainHostnames`"},
    {"/review/blockers", R"([{"kind":"k","name":"n","unlockTarget":"u"}])", "ok"},
    {"/review/blockers", R"([{"lockedAt":null}])", "missing field `kind`"},
    {"/review/databases", R"([{}])", "missing field `application`"},
    {"/review/volumes", R"([["data",1024]])", "invalid length 2, expected struct HostingCancellationVolumeData with 3 elements"},
    {"/review/volumes", R"([{"sizeMib":1}])", "missing field `name`"},
};

TEST(CancellationRecords, FailAsAWhole) {
    for (const Change& c : changes) {
        // A new body for each row keeps one change from carrying over into the next.
        Json body = minimal_answer();
        // The pointer is built from a `std::string`, so the view has to be copied into one first.
        const Json::json_pointer where{std::string(c.pointer)};
        if (c.value.empty()) {
            // Erasing needs the parent and the member's name: `/review/volumes` splits into
            // `/review` and `volumes`, and for `/steps` the parent is the whole body.
            body[where.parent_pointer()].erase(where.back());
        } else {
            // Indexing by pointer adds a member that is not there yet, which `/reviewGeneration`
            // and `/deletionRetainBackups` need, as the smallest answer has neither.
            body[where] = Json::parse(c.value);
        }
        EXPECT_EQ(read_outcome<HostingCancellationData>(body.dump()), c.expected) << c.pointer << " " << c.value;
    }
    // `backupPolicy` and `cancellationUuid` are declared earlier but are optional, so the first
    // member missed is `capabilities`.
    EXPECT_EQ(read_outcome<HostingCancellationData>("{}"), "missing field `capabilities`");
    // The text goes to the reader as written, because a parsed `Json` object keeps one value per
    // name and the repeated `server` would be lost before the check.
    EXPECT_EQ(read_outcome<HostingCancellationDatabaseData>(
                  R"({"application":"a","databaseName":"d","server":"s","server":"t","userName":"u"})"),
              "duplicate field `server`");

    // A failure deep inside the review keeps its own position.
    Json body = minimal_answer();
    body["review"]["domains"] = Json::parse(R"(["one",7])");
    auto read = json::parse_json_body<api::HostingCancellationData>(body.dump(2));
    ASSERT_FALSE(read);
    // The full message carries the position; the table above compares the same failure without it.
    EXPECT_EQ(read.failure().message, "invalid type: integer `7`, expected a string at line 20 column 7");
}

// The request as sent, or the conversion's failure.
std::string converted(std::string_view source) {
    // The conversion takes an assembled value and not text, so the source is parsed first and the
    // failures have no line or column.
    auto request = convert_value_to_create_hosting_cancellation_request(Json::parse(source));
    if (!request) return request.failure().message;
    // Success and failure come back as the same type. A written request starts with a brace, which
    // none of the failure texts do.
    return json::write_request_json(*request);
}

// A value to convert and what must come of it.
struct Conversion {
    std::string_view source;
    // The compact body with its members in declared order, or the failure text.
    std::string_view expected;
};

// A null `deletionTiming` is sent as null and a missing one is left out, while a null
// `deletionAcknowledged` or `effectiveAt` is left out of the body. The unknown `inventoryDigest`
// is dropped. In the array form `[true,null]` reports length 5: the three elements after it may be
// missing, but the sixth, `liveStorageDisposalAcknowledged`, may not. `[true]` already stops at
// the second element and reports 1.
const Conversion conversions[] = {
    // What `cancellation request` assembles for its two timings.
    {R"({"accepted":true,"deletionTiming":"at-service-end","effectiveAt":"2025-06-30T00:00:00Z","liveStorageDisposalAcknowledged":true,"reason":"moving","reviewGeneration":12})",
     R"({"accepted":true,"deletionTiming":"at-service-end","effectiveAt":"2025-06-30T00:00:00Z","liveStorageDisposalAcknowledged":true,"reason":"moving","reviewGeneration":12})"},
    {R"({"reviewGeneration":-1,"reason":"","liveStorageDisposalAcknowledged":true,"effectiveAt":"2025-06-30T08:15:00+02:00","deletionTiming":{"now":null},"deletionAcknowledged":true,"accepted":true,"inventoryDigest":"sha256:0"})",
     R"({"accepted":true,"deletionAcknowledged":true,"deletionTiming":"now","effectiveAt":"2025-06-30T08:15:00+02:00","liveStorageDisposalAcknowledged":true,"reason":"","reviewGeneration":-1})"},
    // Three states of the word members, none of the optionals.
    {R"({"accepted":true,"deletionAcknowledged":null,"deletionTiming":null,"effectiveAt":null,"finalCopyOrder":"stop-on-failure","reason":"r","reviewGeneration":1})",
     R"({"accepted":true,"deletionTiming":null,"finalCopyOrder":"stop-on-failure","reason":"r","reviewGeneration":1})"},
    {R"([true,null,null,null,{"best-effort":null},null,"r",1])",
     R"({"accepted":true,"deletionTiming":null,"finalCopyOrder":"best-effort","reason":"r","reviewGeneration":1})"},
    // Refusals, the first failure met.
    {R"({"reason":"r","reviewGeneration":1})", "missing field `accepted`"},
    {R"({"accepted":true})", "missing field `reason`"},
    {R"({"accepted":null,"reason":"r","reviewGeneration":1})", "invalid type: null, expected a boolean"},
    {R"({"accepted":true,"reason":null,"reviewGeneration":1})", "invalid type: null, expected a string"},
    {R"({"accepted":true,"deletionTiming":"later","reason":"r","reviewGeneration":1})", "unknown variant `later`, expected `at-service-end` or `now`"},
    {R"({"accepted":true,"finalCopyOrder":{"best-effort":null,"stop-on-failure":null},"reason":"r","reviewGeneration":1})", "invalid value: map, expected map with a single key"},
    {R"({"accepted":true,"finalCopyOrder":{},"reason":"r","reviewGeneration":1})", "invalid value: map, expected map with a single key"},
    {R"({"accepted":true,"finalCopyOrder":{"best-effort":true},"reason":"r","reviewGeneration":1})", "invalid type: boolean `true`, expected unit"},
    {R"({"accepted":true,"deletionTiming":1,"reason":"r","reviewGeneration":1})", "invalid type: integer `1`, expected string or map"},
    {R"({"accepted":true,"effectiveAt":"2025-06-30","reason":"r","reviewGeneration":1})", "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
    {R"({"accepted":true,"effectiveAt":"2025-06-30T00:00:00","reason":"r","reviewGeneration":1})", "invalid RFC 3339 date-time: the offset is missing (`Z` or a signed hh:mm)"},
    {R"({"accepted":true,"effectiveAt":20250630,"reason":"r","reviewGeneration":1})", "invalid type: integer `20250630`, expected an RFC 3339 date-time"},
    {R"({"accepted":true,"reason":"r","reviewGeneration":7.0})", "invalid type: floating point `7.0`, expected i64"},
    {R"({"accepted":true,"reason":"r","reviewGeneration":"7"})", "invalid type: string \"7\", expected i64"},
    {R"({"accepted":true,"reason":"r","reviewGeneration":9223372036854775808})", "invalid value: integer `9223372036854775808`, expected i64"},
    {R"("accepted")", "invalid type: string \"accepted\", expected struct CreateHostingCancellationRequest"},
    // The array form: the word members and `effectiveAt` may run short, nothing else.
    {R"([true,null])", "invalid length 5, expected struct CreateHostingCancellationRequest with 8 elements"},
    {R"([true])", "invalid length 1, expected struct CreateHostingCancellationRequest with 8 elements"},
    {R"([true,null,null,null,null])", "invalid length 5, expected struct CreateHostingCancellationRequest with 8 elements"},
    {R"([true,null,null,null,null,null,"r",1,null])", "invalid length 9, expected fewer elements in array"},
};

TEST(CancellationRequest, ConvertsAssembledValuesAndRefusesWhatItCannotHold) {
    for (const Conversion& c : conversions) {
        // One comparison serves both kinds of row, as `converted` returns the failure text in
        // place of the body.
        EXPECT_EQ(converted(c.source), c.expected) << c.source;
    }
}

}  // namespace
}  // namespace hosting_cancellation_test
}  // namespace harbrix
