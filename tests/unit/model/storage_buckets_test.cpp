// Buckets, the bucket list, the download ceiling, and what lies in a bucket: objects, keys,
// signed URLs and the usage of an environment's claims.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "model/storage/buckets.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace storage_buckets_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// The complete bucket that the round trip starts from and that bucket_with edits one member at a
// time, so it has to stay valid in full. Its two bindings differ on purpose: the mounted one has
// an application and a path, the native one has null for both.
constexpr std::string_view kBucket = R"({
    "accessKeyHint": "HBX…7Q2",
    "billingMode": "allocated",
    "billingModeLabel": "Reserved allocation",
    "bindings": [
        {"applicationUuid": "5f0c6a8e-94b1-4c71-9a57-0d7d2b9b1a10",
         "environmentUuid": "a3c1d2e4-5b6f-4789-8a0b-1c2d3e4f5a6b", "mode": "mount",
         "path": "/var/www/html/wp-content/uploads", "uuid": "0b8e6f12-2c4d-4e6f-8a1b-3c5d7e9f1a2b"},
        {"applicationUuid": null, "environmentUuid": "c7d8e9f0-1a2b-4c3d-8e4f-5a6b7c8d9e0f",
         "mode": "native", "path": null, "uuid": "d1e2f3a4-b5c6-4d7e-8f90-a1b2c3d4e5f6"}
    ],
    "bucket": "acme-media-7f3k",
    "capacityBytes": 107374182400,
    "connection": {"bucket": "acme-media-7f3k", "endpoint": "https://s3.jnb1.example.net",
                   "pathStyle": true, "region": "af-south-1"},
    "contentFormat": "native",
    "contentFormatLabel": "Native objects",
    "createdAt": "2026-03-04T09:30:05+02:00",
    "encryption": "sse",
    "encryptionLabel": "Encrypted at rest",
    "hardQuotaEnforced": true,
    "includedDownloadBytes": 53687091200,
    "name": "Media library",
    "nativeMaximum": {"appliedAt": "2026-03-05T10:00:00Z", "appliedBytes": 96636764160,
                      "desiredBytes": 96636764160, "reason": null, "state": "applied"},
    "nativeMaximumBytes": 96636764160,
    "retiredAt": null,
    "status": "active",
    "statusMessage": "Bucket is serving requests.",
    "subscriptionCapacityBytes": 0,
    "totalCapacityBytes": 107374182400,
    "usage": {"observedAt": "2026-12-16T23:00:00Z", "observedBytes": 1610612736,
              "observedObjectCount": 4211, "stale": false},
    "uuid": "9d4f0c2a-6b8e-4a1c-9e3f-7b5d2a8c4e6f"
})";

// Passes one body per record type to the shared round-trip helper. The bodies set filled members
// beside null ones, so both states of an optional member are read and written.
TEST(StorageBucketRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingStorageBucketData>(kBucket);
    // The list is an object whose `items` member holds buckets. Wrapping kBucket itself keeps the
    // single bucket and the listed one the same.
    expect_reads_and_writes_back<HostingStorageBucketsData>("{\"items\":[" + std::string(kBucket) + "]}");
    expect_reads_and_writes_back<HostingStorageCeilingData>(
        R"({"ceilingCents": 25000, "currency": "ZAR", "effectiveFrom": "2026-12-01T00:00:00+02:00"})");
    // The etag's quotation marks belong to its value: in the raw string, the backslashes reach the
    // JSON parser, which decodes them to plain quotes. The second object has size 0 and null for
    // etag and lastModified, so zero and null stand side by side.
    expect_reads_and_writes_back<HostingStorageObjectPageData>(R"({
        "nextToken": "b2JqZWN0cy8wMDQy",
        "objects": [{"etag": "\"9b2cf535f27731c974343645a3985328\"", "key": "uploads/2026/12/logo é.png",
                     "lastModified": "2026-12-01T08:15:00Z", "size": 48213},
                    {"etag": null, "key": "empty/", "lastModified": null, "size": 0}],
        "truncated": true
    })");
    // One key has an activation instant and the other has null there. Both hints hold an ellipsis
    // character outside ASCII, which has to come through as UTF-8.
    expect_reads_and_writes_back<HostingStorageCredentialsData>(R"({"items": [
        {"accessKeyHint": "HBX…7Q2", "activatedAt": "2026-03-04T09:31:00Z", "createdAt": "2026-03-04T09:30:05Z",
         "revokedAt": null, "state": "active", "uuid": "4e5f6a7b-8c9d-4e0f-a1b2-c3d4e5f6a7b8"},
        {"accessKeyHint": "HBX…9Z1", "activatedAt": null, "createdAt": "2026-12-16T12:00:00Z",
         "revokedAt": null, "state": "pending", "uuid": "5f6a7b8c-9d0e-4f1a-b2c3-d4e5f6a7b8c9"}
    ]})");
    expect_reads_and_writes_back<HostingStorageObjectGrantData>(R"({
        "expiresAt": "2026-12-17T08:15:00Z", "key": "uploads/2026/12/logo.png", "method": "GET",
        "url": "https://s3.jnb1.example.net/acme-media-7f3k/uploads/2026/12/logo.png?X-Amz-Signature=abc&X-Amz-Expires=900"
    })");
    // The first row adds up: 8589934592 free and 12884901888 used make 21474836480 provisioned.
    // The second has null for both measures and a reason in its own `unreadable`, which is
    // separate from the `unreadable` of the whole report.
    expect_reads_and_writes_back<HostingStorageUsageReportData>(R"({
        "rows": [{"claim": "app-files", "freeBytes": 8589934592, "idle": false, "provisionedBytes": 21474836480,
                  "unreadable": null, "usedBytes": 12884901888},
                 {"claim": "db-data", "freeBytes": null, "idle": true, "provisionedBytes": 10737418240,
                  "unreadable": "the volume is not mounted", "usedBytes": null}],
        "unreadable": null
    })");
}

// Shows what the reader accepts: in object form members are matched by name in any order, and in
// array form by position.
TEST(StorageBucketRecords, OptionalsMayBeLeftOutAndFormsVary) {
    // A bucket without key, connection, maximum or retirement, its members out of order, an
    // escaped line feed and accented letter decoded, a future member skipped.
    auto bare = json::parse_json_body<api::HostingStorageBucketData>(R"({
        "uuid": "u", "usage": {"stale": true}, "totalCapacityBytes": -1, "subscriptionCapacityBytes": 0,
        "statusMessage": "line one\nCaf\u00e9", "status": "provisioning", "name": "n",
        "nativeMaximum": {"state": "none"}, "includedDownloadBytes": 0, "hardQuotaEnforced": false,
        "encryptionLabel": "e", "encryption": "crypt", "createdAt": "t", "contentFormatLabel": "c",
        "contentFormat": "rclone_crypt", "capacityBytes": 0, "bucket": "b", "bindings": [],
        "billingModeLabel": "l", "billingMode": "metered", "future": {"a": [[{}]], "b": null}
    })");
    // Stops the test before the lines below reach into a result that holds no record, and prints
    // the reader's reason.
    ASSERT_TRUE(bare) << bare.failure().message;
    // An optional counts as true when it holds a value, so a single one that was filled makes the
    // whole expression true. nativeMaximumBytes is not the nativeMaximum record, which this body
    // does give.
    EXPECT_FALSE(bare->accessKeyHint || bare->connection || bare->nativeMaximumBytes || bare->retiredAt);
    EXPECT_FALSE(bare->usage.observedAt || bare->usage.observedBytes);
    EXPECT_EQ(bare->statusMessage, "line one\nCafé");
    // A negative capacity is read as it stands: the reader checks that the number is a 64-bit
    // integer, not that it makes sense.
    EXPECT_EQ(bare->totalCapacityBytes, -1);

    // A connection and a ceiling in array form.
    auto connection = json::parse_json_body<HostingStorageConnectionData>(R"(["b","https://e",true,"r"])");
    // The positions follow the member order used in kBucket: bucket, endpoint, pathStyle, region.
    // The `true` in third place is therefore pathStyle.
    ASSERT_TRUE(connection) << connection.failure().message;
    EXPECT_TRUE(connection->pathStyle);
    auto ceiling = json::parse_json_body<api::HostingStorageCeilingData>(R"([0,"ZAR",null])");
    ASSERT_TRUE(ceiling) << ceiling.failure().message;
    // A ceiling of 0 is a value and differs from no ceiling, which the next body shows with null.
    EXPECT_EQ(ceiling->ceilingCents, 0);
    // Here ceilingCents is null and effectiveFrom is left out; both end as an empty optional.
    auto none = json::parse_json_body<api::HostingStorageCeilingData>(R"({"ceilingCents":null,"currency":"ZAR"})");
    ASSERT_TRUE(none) << none.failure().message;
    EXPECT_FALSE(none->ceilingCents || none->effectiveFrom);
}

// Changes one member in a fresh copy of kBucket and returns what the typed reader makes of it. An
// empty value removes the member, while JSON null has to be spelt `null`. Any other value must be
// valid JSON by itself, because it is parsed before the reader sees it. As the rest of the bucket
// stays valid, the outcome comes from that one change.
std::string bucket_with(std::string_view member, std::string_view value) {
    json::Json bucket = json::Json::parse(kBucket);
    if (value.empty()) {
        bucket.erase(std::string(member));
    } else {
        bucket[std::string(member)] = json::Json::parse(value);
    }
    return record_checks::outcome_text(json::parse_json_body<api::HostingStorageBucketData>(bucket.dump()));
}

// Splits at the first `=`, so `usage=` gives the member `usage` and an empty value, which removes
// it. Every row needs the sign: without it find returns npos, npos + 1 wraps to 0, and the whole
// text would serve as both member and value.
std::string bucket_change(std::string_view change) {
    const auto colon = change.find('=');
    return bucket_with(change.substr(0, colon), change.substr(colon + 1));
}

// Each row holds an input, the function that turns it into an outcome, and the outcome expected,
// written without line and column. 9223372036854775808 is one above the largest signed 64-bit
// integer, so it is refused for its value and 1.5 for its type. A body lacking several required
// members is refused for the first in record order: `billingMode`, since accessKeyHint before it
// is optional. A repeated member is refused before missing ones are looked for.
const FailureCase failures[] = {
    {"usage=", bucket_change, "missing field `usage`"},
    {"usage=null", bucket_change, "invalid type: null, expected struct HostingStorageObservationData"},
    {"nativeMaximum=null", bucket_change, "invalid type: null, expected struct HostingStorageNativeMaximumData"},
    {"bindings=null", bucket_change, "invalid type: null, expected a sequence"},
    {"capacityBytes=1.5", bucket_change, "invalid type: floating point `1.5`, expected i64"},
    {"capacityBytes=\"100\"", bucket_change, "invalid type: string \"100\", expected i64"},
    {"capacityBytes=9223372036854775808", bucket_change, "invalid value: integer `9223372036854775808`, expected i64"},
    {"connection=[\"b\",\"e\",true]", bucket_change, "invalid length 3, expected struct HostingStorageConnectionData with 4 elements"},
    {R"({"billingModeLabel":"l"})", read_outcome<api::HostingStorageBucketData>, "missing field `billingMode`"},
    {R"({"uuid":"a","uuid":"b"})", read_outcome<api::HostingStorageBucketData>, "duplicate field `uuid`"},
    {R"({"items":null})", read_outcome<HostingStorageBucketsData>, "invalid type: null, expected a sequence"},
    {"{}", read_outcome<HostingStorageBucketsData>, "missing field `items`"},
    {R"({"items":[]})", read_outcome<HostingStorageBucketsData>, "ok"},
    {R"({"currency":"ZAR"} {})", read_outcome<api::HostingStorageCeilingData>, "trailing characters"},
    {"", read_outcome<api::HostingStorageCeilingData>, "EOF while parsing a value"},
    {R"({"key":"k"})", read_outcome<HostingStorageObjectData>, "missing field `size`"},
    {R"({"claim":"c","idle":"true","provisionedBytes":1})", read_outcome<HostingStorageUsageData>, "invalid type: string \"true\", expected a boolean"},
    {R"({"accessKeyHint":"h","accessKeyId":"id","createdAt":"t","state":"active","uuid":"u"})",
     read_outcome<HostingStorageIssuedCredentialData>, "missing field `secretAccessKey`"},
};

// Runs the table, then checks one message in full, because the rows leave out the position that
// the reader adds.
TEST(StorageBucketRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
    // An empty body fails at its very start.
    EXPECT_EQ(json::parse_json_body<api::HostingStorageCeilingData>("").failure().message,
              "EOF while parsing a value at line 1 column 0");
}

// This record carries the secret itself, so an error message that quoted the value found would
// spread it to wherever the message is shown.
TEST(StorageBucketRecords, AnIssuedKeyReadsAndNeverQuotesWhatItFound) {
    auto issued = json::parse_json_body<HostingStorageIssuedCredentialData>(
        R"({"accessKeyHint":"HBX…9Z1","accessKeyId":"HBXAKIA9Z1","createdAt":"2026-12-16T12:00:00Z",
            "secretAccessKey":"wJdvqABhvDYDA/E6CENBR+wNbEscUUeXEGORJCNNY","state":"pending","uuid":"u"})");
    ASSERT_TRUE(issued) << issued.failure().message;
    EXPECT_EQ(issued->secretAccessKey, "wJdvqABhvDYDA/E6CENBR+wNbEscUUeXEGORJCNNY");

    // The fourth position is secretAccessKey, given here as a number where text is expected. Its
    // digits are easy to search for in the message.
    auto refused = json::parse_json_body<HostingStorageIssuedCredentialData>(
        R"(["h","id","t",31415926535,"pending","u"])");
    ASSERT_FALSE(refused);
    // Other records do quote what they found, such as string "100" for capacityBytes; npos here
    // means the digits appear nowhere in the message.
    EXPECT_EQ(refused.failure().message.find("31415926535"), std::string::npos) << refused.failure().message;
}

}  // namespace storage_buckets_test
}  // namespace
}  // namespace harbrix
