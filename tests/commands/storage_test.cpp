// `harbrix storage list`, `show`, `quote`, `add` and `grow` against the fake API: the bucket
// reads, the price, and the writes that buy capacity at a saved quote's price.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// The lower-case form of the purchase key that is passed in capitals further down; descriptions
// and request bodies are expected to hold this form.
const std::string kUuid = "6f9619ff-8b86-4011-b42d-00c04fc964ff";

// Each list command sends a single GET without a query, so the numbers given to times match the
// runs below.
TEST(StorageList, OneRequestInTextAndJson) {
    FakeApi api;
    api.expect("GET", kStorage).match(no_query).match(json_accept).times(2).respond_json(200, R"({"items":[]})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"list"})).out, "This company has bought no object storage.\n");
    // Compared as dumped text, so kind must come before buckets. The items wrapper of the answer
    // is replaced by a plain array.
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"list", "--json"})).out).dump(),
              R"({"kind":"buckets","buckets":[]})");

    // The second bucket has two bindings that leave out different members: neither sends
    // applicationUuid, and the native one has no path either.
    const std::string two = R"({"items":[)" + kBucket + "," +
                            bucket_json("logs", "u-2",
                                        R"([{"environmentUuid":"e-1","mode":"mount","path":"/data","uuid":"b1"},)"
                                        R"({"environmentUuid":"e-2","mode":"native","uuid":"b2"}])") +
                            "]}";
    api.expect("GET", kStorage).match(no_query).times(2).respond_json(200, two);
    auto text = run_harbrix(storage_args(api, {"list"}));
    EXPECT_EQ(text.err, "");
    // The binding count is the length of the bindings array: 0 for media and 2 for logs. The sizes
    // are equal because bucket_json gives each bucket the same ones.
    EXPECT_EQ(text.out,
              "  media  u-1  active  20.0 GiB of storage, 2 MiB in 3 object(s), read 2026-12-16T00:00:00Z  0 "
              "binding(s)\n"
              "  logs  u-2  active  20.0 GiB of storage, 2 MiB in 3 object(s), read 2026-12-16T00:00:00Z  2 "
              "binding(s)\n");
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"--json", "list"})).out);
    EXPECT_EQ(json["buckets"].size(), 2u);
    // Every member in declared order, the absent ones as null.
    EXPECT_EQ(json["buckets"][1]["bindings"].dump(),
              R"([{"applicationUuid":null,"environmentUuid":"e-1","mode":"mount","path":"/data","uuid":"b1"},)"
              R"({"applicationUuid":null,"environmentUuid":"e-2","mode":"native","path":null,"uuid":"b2"}])");
    // The answer sent just the state; the other four members are filled in as null.
    EXPECT_EQ(json["buckets"][0]["nativeMaximum"].dump(),
              R"({"appliedAt":null,"appliedBytes":null,"desiredBytes":null,"reason":null,"state":"none"})");
    EXPECT_TRUE(json["buckets"][0]["connection"].is_null());
    EXPECT_TRUE(json["buckets"][0]["retiredAt"].is_null());
}

// Both failures speak of the object storage of acme, since a list has no bucket to name.
TEST(StorageList, FailuresNameTheCompanysStorage) {
    FakeApi api;
    // The errors object holds b before a, and the sentence prints "a, b": the field names come out
    // sorted.
    api.expect("GET", kStorage).respond_json(403, R"({"message":"No.","errors":{"b":["x"],"a":["y"]}})");
    auto refused = run_harbrix(storage_args(api, {"list"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the object storage of acme with 403 in a, b\n");

    // Trailing spaces leave the JSON valid, so it is the length that fails here: 12 bytes of JSON
    // plus 8388608 spaces. Such an answer is reported like an API that cannot be reached, with
    // status 2.
    api.expect("GET", kStorage).respond_json(200, R"({"items":[]})" + std::string(8 * 1024 * 1024, ' '));
    auto over = run_harbrix(storage_args(api, {"list"}));
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "harbrix: the API could not be reached for the object storage of acme\n");
}

// One good answer in text and JSON, then the ways a single bucket can fail: not found, a missing
// field, the wrong status and too long a body.
TEST(StorageShow, TextJsonAndFailures) {
    FakeApi api;
    api.expect("GET", kStorage + "/u-1").match(json_accept).times(2).respond_json(200, kBucket);
    auto text = run_harbrix(storage_args(api, {"show", "u-1"}));
    EXPECT_EQ(text.out, kBucketText);
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"show", "u-1", "--json"})).out);
    EXPECT_EQ(json["kind"], "bucket");
    EXPECT_EQ(json["bucket"]["uuid"], "u-1");
    EXPECT_EQ(json["bucket"]["usage"].dump(),
              R"({"observedAt":"2026-12-16T00:00:00Z","observedBytes":1572864,"observedObjectCount":3,"stale":false})");

    // A text that is no UUID still goes, encoded as one segment.
    api.expect("GET", kStorage + "/not%20a%2Fuuid").respond_json(404, R"({"message":"Not found."})");
    // The space is sent as %20 and the slash as %2F, so the text stays one path segment, while the
    // error shows it as it was typed.
    auto missing = run_harbrix(storage_args(api, {"show", "not a/uuid"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused bucket not a/uuid with 404\n");

    std::string without_name = kBucket;
    // The literal has to match kBucket exactly, comma included. Were it not found, erase would
    // throw on npos; without the comma in it, the remaining text would no longer be valid JSON.
    without_name.erase(without_name.find(R"("name":"media",)"), std::string(R"("name":"media",)").size());
    api.expect("GET", kStorage + "/u-1").respond_json(200, without_name);
    auto unreadable = run_harbrix(storage_args(api, {"show", "u-1"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered bucket u-1 with 200 and a body this client could not read: the body carried "
              "no `name` field\n");
    // The body would be readable, but show accepts a 200 alone, so another status of the 2xx range
    // counts as unreadable.
    api.expect("GET", kStorage + "/u-1").respond_json(204, kBucket);
    EXPECT_EQ(run_harbrix(storage_args(api, {"show", "u-1"})).err,
              "harbrix: the API answered bucket u-1 with 204 and a body this client could not read\n");
    // The same oversized body as in the list test, here with the bucket named in the error.
    api.expect("GET", kStorage + "/u-1").respond_json(200, kBucket + std::string(8 * 1024 * 1024, ' '));
    EXPECT_EQ(run_harbrix(storage_args(api, {"show", "u-1"})).err, "harbrix: the API could not be reached for bucket u-1\n");
}

// Quotes a new bucket in text, then a conversion of an existing one that the API refuses.
TEST(StorageQuote, TextAndTheConversionQuery) {
    FakeApi api;
    // The path ends in storage-quote, a sibling of the storage path and not a child, so it cannot
    // be taken for a bucket called quote.
    api.expect("GET", kStorage + "-quote").query("capacityGb=30").match(json_accept).respond_json(200, quote_json(30));
    auto text = run_harbrix(storage_args(api, {"quote", "--size", "30"}));
    EXPECT_EQ(text.err, "");
    // Sizes follow blockBytes: 30 blocks of 1000000000 bytes are 30 GB, while the download
    // allowance of 1073741824 bytes is shown as 1.0 GiB. The download price is the gross
    // transferUnit, 115 cents or ZAR 1.15.
    EXPECT_EQ(text.out,
              "  bucket           a new bucket\n"
              "  capacity         20 GB in 20 block(s) to 30 GB in 30 block(s)\n"
              "  added            10 block(s) of 1 GB\n"
              "  added monthly    ZAR 115.00 incl. VAT (ZAR 100.00 + ZAR 15.00 VAT at 15.00%), from 2027-01\n"
              "  target monthly   ZAR 345.00 incl. VAT (ZAR 300.00 + ZAR 45.00 VAT at 15.00%), from 2027-01\n"
              "  this month       ZAR 57.50 incl. VAT (ZAR 50.00 + ZAR 7.50 VAT at 15.00%), estimate for the rest "
              "of this month; charging starts when storage becomes usable\n"
              "  download         ZAR 1.15 a block above 1.0 GiB included a month\n"
              "  priced           object-storage at 2026-12-17T08:00:00Z\n"
              "\n"
              "Save this answer with --json and pass it back with --quote-file to confirm a purchase or an\n"
              "increase at this price. Asking again prices afresh; return the whole issued quote to confirm it.\n");

    // A query encodes the space of "u 1" as a plus sign, unlike the %20 used in a path. The
    // parameters come as capacityGb, bucket and conversion, whatever order the command line has.
    api.expect("GET", kStorage + "-quote")
        .query("capacityGb=30&bucket=u+1&conversion=true")
        .respond_json(422, R"({"message":"No.","errors":{"bucket":["x"]}})");
    auto refused = run_harbrix(storage_args(api, {"quote", "u 1", "--size", "30", "--conversion"}));
    EXPECT_EQ(refused.status, 1);
    // With --conversion the refusal speaks of the conversion price and the size that was asked
    // for.
    EXPECT_EQ(refused.err, "harbrix: the API refused the conversion price of 30 GB of storage with 422 in bucket\n");
}

// The two-step protocol: the printed quote, saved, confirms the increase at its own price.
TEST(StorageGrow, ASavedQuoteRoundTripSendsItBackWithFloatingPointNumbers) {
    // The whole quote is asked for, saved, sent back with the confirmation, and then used twice
    // more in runs that must send nothing.
    FakeApi api;
    TempDir dir;
    // The bucket in the query and the bucketUuid in the quote both name u-1, the bucket that is
    // grown below.
    api.expect("GET", kStorage + "-quote").query("capacityGb=30&bucket=u-1").respond_json(200, quote_json(30, "u-1"));
    auto saved = run_harbrix(storage_args(api, {"quote", "--size", "30", "u-1", "--json"}));
    // Stops the test here on failure, since the runs below would otherwise work from a file that
    // holds no quote.
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::filesystem::path path = dir.path() / "quote.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next command reads it.
    std::ofstream(path) << saved.out;

    // Numbers go back as floating point, so 10 becomes 10.0, and the null bucketName is left out
    // while bucketUuid stays. Just the inner quote is sent, without the kind that the saved file
    // has beside it. One PATCH is registered, for the one confirmed run that is valid.
    api.expect("PATCH", kStorage + "/u-1")
        .header("content-type", "application/json")
        .body(R"({"quote":{"addedBlocks":10.0,"addedMonthly":{"grossCents":11500.0,"netCents":10000.0,)"
              R"("vatCents":1500.0},"blockBytes":1000000000.0,"bucketUuid":"u-1","commercialGeneration":4.0,)"
              R"("contentFormat":"native","currency":"ZAR","currentBlocks":20.0,"generatedAt":"2026-12-17T08:00:00Z",)"
              R"("includedDownloadBytes":1073741824.0,"monthlyPeriod":"2027-01","monthlyVatBasisPoints":1500.0,)"
              R"("productKey":"object-storage","proratedCharge":{"grossCents":5750.0,"netCents":5000.0,)"
              R"("vatCents":750.0},"proratedHeldSeconds":100.0,"proratedMonthSeconds":200.0,"reviewToken":"rvw_1",)"
              R"("storageUnit":{"grossCents":1150.0,"netCents":1000.0,"vatCents":150.0},"targetBlocks":30.0,)"
              R"("targetMonthly":{"grossCents":34500.0,"netCents":30000.0,"vatCents":4500.0},)"
              R"("transferUnit":{"grossCents":115.0,"netCents":100.0,"vatCents":15.0},"vatBasisPoints":1500.0}})")
        .respond_json(200, kBucket);
    // The path is given with a space on each side, so this run also checks that --quote-file is
    // trimmed.
    auto grown = run_harbrix(storage_args(api, {"grow", "u-1", "--size", "30", "--quote-file", " " + path.string() + " ",
                                        "--confirm"}));
    EXPECT_EQ(grown.err, "");
    EXPECT_EQ(grown.status, 0);
    // The bucket printed at the end comes from the API's answer, which is kBucket, so it shows
    // 20.0 GiB although the command asked for 30 GB.
    EXPECT_EQ(grown.out,
              "Grow bucket u-1 (acme) to 30 GB. Capacity is only ever added here, and the objects are unchanged.\n" +
                  kPrice + "\nConfirming sends this saved quote's token, so the price is not asked for again.\n" +
                  kBucketText);

    // Without a flag the file is still read and checked, and nothing is sent.
    auto unconfirmed = run_harbrix(storage_args(api, {"grow", "u-1", "--size", "30", "--quote-file", path.string()}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Grow bucket u-1 (acme) to 30 GB. Capacity is only ever added here, and the objects are "
              "unchanged.\n" +
                  kPrice + "\nConfirming sends this saved quote's token, so the price is not asked for again." +
                  kNothingSent);
    // The saved quote has targetBlocks 30, so asking for 40 is refused before the request, even
    // with --confirm.
    auto other_size = run_harbrix(storage_args(api, {"grow", "u-1", "--size", "40", "--quote-file", path.string(), "--confirm"}));
    EXPECT_EQ(other_size.status, 2);
    EXPECT_EQ(other_size.err, "harbrix: The quote in [" + path.string() +
                                  "] prices 30 GB, not the 40 GB this command asks for. Ask for a quote at this size.\n");
}

// --confirm alone does not buy: the write must carry a quote. The error prints the two commands
// that lead there, filled in with the company, bucket and size of this call.
TEST(StorageGrow, ConfirmWithoutAQuoteSendsNothing) {
    FakeApi api;
    auto refused = run_harbrix(storage_args(api, {"grow", "u-1", "--size", "30", "--confirm"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "harbrix: Confirming a storage write needs the quote it is confirmed at: pass --quote-file <path>.\n\n"
              "harbrix storage quote --company acme --size 30 u-1 --json > quote.json\n"
              "harbrix storage grow --company acme u-1 --size 30 --quote-file quote.json --confirm\n");
}

// Combinations of flags that contradict each other or leave out a needed one. They are refused
// with --confirm already given, so the check comes before any write.
TEST(StorageAdd, RefusalsOfThePurchaseChoiceSendNothing) {
    FakeApi api;
    // A blank --quote-file counts as not given, so that case stays with the package-funded
    // purchase and is asked for --size; a real path would make it an allocated one. The file
    // q.json is never created, so its refusal rests on the flags alone.
    const struct {
        std::vector<std::string> tail;
        std::string message;
    } cases[] = {
        {{"--mode", "native", "--content-format", "native"},
         "A purchase that pays for what it stores is read through the native S3 endpoint, which cannot read "
         "encrypted content and names, so --content-format does not apply to it."},
        {{"--mode", "native", "--size", "10"},
         "A purchase that pays for what it stores takes no capacity, so --size and --quote-file do not apply to it."},
        {{"--mode", "package", "--size", "10", "--quote-file", "q.json"},
         "A purchase funded by the package's included storage confirms no price, so --quote-file does not apply to "
         "it."},
        {{"--quote-file", "  "}, "--size is required for a package-funded purchase, in whole GiB."},
        {{"--mode", "allocated"}, "--size is required for an allocated purchase."},
    };
    // The shared part names the bucket and confirms; each case then adds the flags that make it
    // fail.
    for (const auto& c : cases) {
        std::vector<std::string> argv = storage_args(api, {"add", "--name", "media", "--confirm"});
        argv.insert(argv.end(), c.tail.begin(), c.tail.end());
        auto refused = run_harbrix(argv);
        EXPECT_EQ(refused.status, 2) << c.message;
        // The whole error is compared, so nothing may follow the one sentence, such as a
        // description or a hint.
        EXPECT_EQ(refused.err, "harbrix: " + c.message + "\n");
    }
}

// Two dry runs without a key must make up different ones. A given key is then followed through a
// dry run and the confirmed purchase.
TEST(StorageAdd, PackageDryRunsWithAndWithoutAKey) {
    FakeApi api;
    // Takes the key as an argument because the first runs generate it, so the expected text can be
    // put together only after reading it from the output.
    auto description = [](const std::string& key) {
        return "Buy bucket media (acme) funded by 5 GiB of the storage the package already includes: nothing is "
               "priced, no additional charge is created, and no capacity is bought. Retries carry --purchase-key " +
               key + " so the same bucket comes back instead of reserving the same GiB twice.";
    };
    std::vector<std::string> keys;
    for (int run = 0; run < 2; ++run) {
        auto dry = run_harbrix(storage_args(api, {"add", "--name", "media", "--size", "5", "--dry-run"}));
        ASSERT_EQ(dry.status, 0) << dry.err;
        const std::string marker = "--purchase-key ";
        // Cuts the 36 characters of the UUID that follow the marker, so it can be checked and then
        // put back into the expected description.
        const std::string key = dry.out.substr(dry.out.find(marker) + marker.size(), 36);
        // In a UUID written as 8-4-4-4-12 digits, index 14 is the version digit, here 4 for a
        // random one.
        EXPECT_EQ(key[14], '4') << key;
        // Index 19 opens the fourth group and holds the variant, which is one of 8, 9, a or b in a
        // standard UUID.
        EXPECT_NE(std::string("89ab").find(key[19]), std::string::npos) << key;
        EXPECT_EQ(dry.out, "Would: " + description(key) + "\nNothing was sent (--dry-run).\n");
        keys.push_back(key);
    }
    // Each run without --purchase-key draws a new key. A retry therefore has to repeat the printed
    // one, or it would count as another purchase.
    EXPECT_NE(keys[0], keys[1]);

    // The key is kUuid in capitals; the description and the body below must both hold it in lower
    // case. The list is shared, so the dry run and the purchase differ in their leading flags
    // alone.
    const std::vector<std::string> keyed{"add", "--name", "media", "--size", "5", "--purchase-key",
                                         "6F9619FF-8B86-4011-B42D-00C04FC964FF", "--content-format", "rclone_crypt"};
    std::vector<std::string> dry_run = storage_args(api, {"--dry-run", "--json"});
    dry_run.insert(dry_run.end(), keyed.begin(), keyed.end());
    auto dry = ordered_json::parse(run_harbrix(dry_run).out);
    EXPECT_EQ(dry["sent"], false);
    // A declared content format adds its own sentences after the usual description, which
    // otherwise stays as in the runs above.
    EXPECT_EQ(dry["description"],
              description(kUuid) +
                  " Its bytes are stored as rclone crypt content, whose bytes and names are encrypted, so it is read "
                  "only through the platform's crypt mount. The format is declared at purchase and cannot be "
                  "changed afterwards.");

    // The size is sent as the integer 5 under gigabytes, and the key goes along as purchaseKey. No
    // quote is part of this body, as package storage has no price to confirm.
    api.expect("POST", kStorage + "/package")
        .body(R"({"contentFormat":"rclone_crypt","gigabytes":5,"name":"media","purchaseKey":")" + kUuid + R"("})")
        .respond_json(201, kBucket);
    std::vector<std::string> confirm = storage_args(api, {"--confirm", "--json"});
    confirm.insert(confirm.end(), keyed.begin(), keyed.end());
    auto sent = ordered_json::parse(run_harbrix(confirm).out);
    // The JSON of a write has the same sent member in both cases: false for the dry run above,
    // true here, where the bucket comes with it as the result.
    EXPECT_EQ(sent["sent"], true);
    EXPECT_EQ(sent["result"]["kind"], "bucket");
    EXPECT_EQ(sent["result"]["bucket"]["uuid"], "u-1");
}

// Unlike a package purchase, an allocated one has a price to show, so its dry run does send the
// GET for a quote, but no POST.
TEST(StorageAdd, AllocatedDryRunAsksOnlyThePrice) {
    FakeApi api;
    api.expect("GET", kStorage + "-quote").query("capacityGb=30").respond_json(200, quote_json(30));
    auto dry = run_harbrix(storage_args(api, {"add", "--name", "media", "--mode", "allocated", "--size", "30", "--dry-run"}));
    EXPECT_EQ(dry.err, "");
    // The suggested add command leaves out --mode allocated, because giving --quote-file already
    // selects that kind of purchase.
    EXPECT_EQ(dry.out,
              "Would: Buy 30 GB of object storage named \"media\" for acme. The bucket is provisioning until "
              "reconciliation completes.\n" +
                  kPrice +
                  "\nTo confirm at this price, save it and pass it back:\n"
                  "harbrix storage quote --company acme --size 30 --json > quote.json\n"
                  "harbrix storage add --company acme --name media --size 30 --quote-file quote.json --confirm\n"
                  "Nothing was sent (--dry-run).\n");

    // --confirm without a saved quote ends with status 2, and the error closes with the command
    // that would work. No further quote answer has been registered for this run.
    auto unconfirmed = run_harbrix(storage_args(api, {"add", "--name", "media", "--mode", "allocated", "--size", "30", "--confirm"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_TRUE(unconfirmed.err.ends_with(
        "harbrix storage add --company acme --name media --size 30 --quote-file quote.json --confirm\n"))
        << unconfirmed.err;
}

// Buys twice: first an allocated bucket chosen by the quote file alone, then a usage-billed one,
// which has neither size nor quote to send.
TEST(StorageAdd, AQuoteFileMakesAnAllocatedPurchaseAndTheUsageBilledOneSendsTheNameAlone) {
    FakeApi api;
    TempDir dir;
    const std::filesystem::path path = dir.path() / "quote.json";
    // Writes the form that quote --json prints, with the quote inside a wrapper that also has a
    // kind. This quote has a null bucketUuid, as it is for a new bucket.
    std::ofstream(path) << R"({"kind":"quote","quote":)" + quote_json(30) + "}";
    api.expect("POST", kStorage)
        .match([](const RecordedRequest& r) {
            // The body must hold name and quote and nothing else, and the null bucketUuid must be
            // left out of it. Comparing parsed numbers treats 30 and 30.0 as equal, so the raw
            // text is searched as well to see that the decimal form was sent.
            auto body = ordered_json::parse(r.body);
            return body.size() == 2 && body["name"] == "media" && body["quote"]["targetBlocks"] == 30.0 &&
                   !body["quote"].contains("bucketUuid") && r.body.find("\"targetBlocks\":30.0") != std::string::npos;
        })
        .respond_json(201, kBucket);
    // No --mode is given; the quote file is what sends this to the storage path itself and not to
    // /package.
    auto bought = run_harbrix(storage_args(api, {"add", "--name", "media", "--size", "30", "--quote-file", path.string(), "--confirm"}));
    EXPECT_EQ(bought.err, "");
    EXPECT_TRUE(bought.out.starts_with("Buy 30 GB of object storage named \"media\" for acme.")) << bought.out;

    // The answer has no errors object, so the refusal ends after the status without naming a
    // field. The expected body is the name alone.
    api.expect("POST", kStorage + "/native").body(R"({"name":"media"})").respond_json(422, R"({"message":"No."})");
    auto refused = run_harbrix(storage_args(api, {"add", "--name", "media", "--mode", "native", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the purchase of usage-billed object storage with 422\n");
}

}  // namespace
}  // namespace storage_test
}  // namespace harbrix::testing
