/*
 * Builds the command lines, API answers and expected printouts that the storage command tests hold
 * against each other. A test runs the program with storage_args, registers bucket_json or
 * quote_json text as the fake API's answer, and compares what is printed with kBucketText or
 * kPrice. Those two texts restate numbers from the JSON builders, so a size or amount changed on
 * one side has to be carried to the other. The small predicates are passed to expectations as
 * request matchers.
 */
#pragma once
// What the storage command tests share: the storage paths, a bucket as the API answers it and
// as `storage show` prints it, a price quote, and the request checks they all use.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"

namespace harbrix::testing::storage_fixtures {

// The acme segment has to agree with the --company value in storage_args. Tests append child paths
// such as /u-1 and also the sibling ending -quote, so it carries no trailing slash.
inline const std::string kStorage = "/api/v1/c/acme/hosting/storage";

// The command line of `harbrix storage ...` against the fake API, in the company acme.
inline std::vector<std::string> storage_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    // The connection options stand before the storage word and the tail after it, so a test can
    // still put --json or --dry-run ahead of the subcommand.
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme", "storage"};
    all.insert(all.end(), tail);
    return all;
}

inline bool no_query(const RecordedRequest& r) { return r.query.empty(); }
inline bool json_accept(const RecordedRequest& r) {
    // The count catches a repeated Accept header, which a look at one value could miss.
    return r.header_count("accept") == 1 && r.header("accept") == "application/json";
}

// The arguments are spliced in unescaped: bindings must be a complete JSON array, and name and
// uuid must hold nothing that JSON would escape.
inline std::string bucket_json(const std::string& name, const std::string& uuid, const std::string& bindings) {
    return R"({"accessKeyHint":null,"billingMode":"allocated","billingModeLabel":"Allocated","bindings":)" + bindings +
           R"(,"bucket":"b-)" + name + R"(","capacityBytes":21474836480,"contentFormat":"native",)"
           R"("contentFormatLabel":"Native","createdAt":"2026-12-01T10:00:00Z","encryption":"none",)"
           R"("encryptionLabel":"None","hardQuotaEnforced":true,"includedDownloadBytes":1073741824,"name":")" +
           name + R"(","nativeMaximum":{"state":"none"},"status":"active","statusMessage":"",)"
           R"("subscriptionCapacityBytes":0,"totalCapacityBytes":21474836480,)"
           R"("usage":{"observedAt":"2026-12-16T00:00:00Z","observedBytes":1572864,"observedObjectCount":3,"stale":false},)"
           R"("uuid":")" + uuid + R"("})";
}

inline const std::string kBucket = bucket_json("media", "u-1", "[]");
// The sizes are those of bucket_json: 21474836480 / 1024^3 is 20.0 GiB, and 1572864 / 1024^2 is
// 1.5, shown rounded as 2 MiB.
inline const std::string kBucketText =
    "  name             media\n"
    "  bucket           b-media\n"
    "  connection       none: this bucket has no native S3 endpoint; reach it through its crypt mount\n"
    "  capacity         20.0 GiB\n"
    "  included download 1.0 GiB a month\n"
    "  hard quota       enforced by the gateway\n"
    "  access key       none issued yet\n"
    "  usage            2 MiB in 3 object(s), read 2026-12-16T00:00:00Z\n"
    "  status           active\n"
    "  bindings         no environment reaches this bucket\n";

// A quote of `target` one-GB blocks, for a new bucket or for `bucket`, enlarging `current`.
inline std::string quote_json(int target, const std::string& bucket = "", int current = 20) {
    nlohmann::ordered_json quote = nlohmann::ordered_json::parse(R"({
        "addedBlocks": 10,
        "addedMonthly": {"grossCents": 11500, "netCents": 10000, "vatCents": 1500},
        "blockBytes": 1000000000,
        "bucketName": null,
        "bucketUuid": null,
        "commercialGeneration": 4,
        "contentFormat": "native",
        "currency": "ZAR",
        "currentBlocks": 20,
        "generatedAt": "2026-12-17T08:00:00Z",
        "includedDownloadBytes": 1073741824,
        "monthlyPeriod": "2027-01",
        "monthlyVatBasisPoints": 1500,
        "productKey": "object-storage",
        "proratedCharge": {"grossCents": 5750, "netCents": 5000, "vatCents": 750},
        "proratedHeldSeconds": 100,
        "proratedMonthSeconds": 200,
        "reviewToken": "rvw_1",
        "storageUnit": {"grossCents": 1150, "netCents": 1000, "vatCents": 150},
        "targetBlocks": 30,
        "targetMonthly": {"grossCents": 34500, "netCents": 30000, "vatCents": 4500},
        "transferUnit": {"grossCents": 115, "netCents": 100, "vatCents": 15},
        "vatBasisPoints": 1500
    })");
    // The amounts do not follow the arguments. They fit 10 added blocks, as from 20 to 30: 10 x
    // 1000 net cents is 10000, and 15% VAT makes it 11500.
    quote["targetBlocks"] = target;
    quote["currentBlocks"] = current;
    // An empty bucket leaves bucketUuid null, the form of a quote for a new bucket.
    if (!bucket.empty()) quote["bucketUuid"] = bucket;
    return quote.dump();
}

// Taken from addedMonthly and proratedCharge in quote_json: 11500 cents read ZAR 115.00, and 5750
// cents read ZAR 57.50.
inline const std::string kPrice =
    "At the reviewed price: ZAR 115.00 incl. VAT (ZAR 100.00 + ZAR 15.00 VAT at 15.00%) a month from 2027-01, plus "
    "an estimated ZAR 57.50 incl. VAT (ZAR 50.00 + ZAR 7.50 VAT at 15.00%) for the rest of this month (priced "
    "2026-12-17T08:00:00Z, before the storage becomes usable).";

}  // namespace harbrix::testing::storage_fixtures
