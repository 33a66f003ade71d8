// `harbrix storage mode`, `resize`, `subscription`, `maximum`, `retire`, `delete`, `bind` and
// `unbind` against the fake API: the writes on one bucket, their gate and their answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_bucket_writes_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// A POST with nothing to send still has to carry an explicit Content-Length of 0, and no
// Content-Type, since there is no body to describe.
bool bodiless(const RecordedRequest& r) {
    return r.body.empty() && !r.header("content-type") && r.header("content-length") == "0";
}
// Looser than bodiless: Content-Length is not looked at, so a DELETE may send the header or leave
// it out.
bool no_body_no_type(const RecordedRequest& r) { return r.body.empty() && !r.header("content-type"); }

// These sentences are compared word for word in the refusal, the dry run, the confirmed text and
// the JSON description, so a change of wording in the command has to be made here too. They must
// stay above kBucketWrites, which copies them while the namespace-scope objects of this file are
// initialised from top to bottom.
const std::string kNative =
    "Bill bucket u-1 (acme) for what it stores instead of for a reserved allocation. Every managed mount has to be "
    "detached first, and the objects and issued keys are unchanged.";
const std::string kResize =
    "Reduce the purchased allocation bucket u-1 (acme) holds to 10 GB. Assigned package storage is kept; the API "
    "checks that the remaining total covers current usage. Objects and issued keys are unchanged.";
const std::string kSubscription =
    "Assign 5 GiB of included package storage to bucket u-1 (acme). This changes no purchased capacity and adds no "
    "storage charge.";
const std::string kRetire =
    "Retire the access to bucket u-1 (acme): its issued keys stop working at the gateway. Every object is kept, and "
    "deleting them is a separately ordered operation.";
const std::string kDelete =
    "Permanently delete bucket u-1 (acme). It must already be retired, empty and unbound. The physical bucket is "
    "removed; billing history is retained.";

// The writes that answer with the bucket: what each sends, and which success statuses it takes.
struct BucketWrite {
    // Goes last on the argument line. The first word also labels the trace, so a row cannot leave
    // this empty.
    std::vector<std::string> command;
    std::string method;
    std::string path;
    // Runs as an extra matcher on the recorded request, next to the method and path.
    std::function<bool(const RecordedRequest&)> request;
    std::string description;
    std::string what;  // in the unreadable-answer sentence
    // The number of entries also picks the status the test expects to be rejected: two entries are
    // tried with 204, one entry with 201. A new row must therefore not list the status that its
    // own length selects.
    std::vector<int> statuses;
};

// Only the billing mode takes 201 as well as 200; the other rows accept 200 alone.
const BucketWrite kBucketWrites[] = {
    {{"mode", "u-1", "--native"}, "POST", "/u-1/billing-mode/native", bodiless, kNative,
     "the billing mode of bucket u-1", {200, 201}},
    {{"resize", "u-1", "--size", "10"}, "POST", "/u-1/allocation/reduce",
     [](const RecordedRequest& r) { return r.body == R"({"capacityGb":10})"; }, kResize, "the allocation of bucket u-1",
     {200}},
    {{"subscription", "u-1", "--size", "5"}, "PUT", "/u-1/subscription",
     [](const RecordedRequest& r) {
         // The body is compared as text, so 5 must be sent as a bare integer without spaces; 5.0
         // or "5" would not match. The content type must match exactly too, with no charset added.
         return r.body == R"({"gigabytes":5})" && r.header("content-type") == "application/json";
     },
     kSubscription, "bucket u-1", {200}},
    {{"retire", "u-1"}, "DELETE", "/u-1", no_body_no_type, kRetire, "bucket u-1", {200}},
};

// Whatever is in more ends up ahead of the subcommand, and the command's own words follow. The
// gate flags are thus tested in front of the subcommand, while tests that call storage_args
// directly often put them after it.
std::vector<std::string> bucket_line(const FakeApi& api, const std::vector<std::string>& command,
                              std::initializer_list<std::string> more) {
    std::vector<std::string> all = storage_args(api, more);
    all.insert(all.end(), command.begin(), command.end());
    return all;
}

// Takes each row through the same stages: refused without a flag, described by a dry run, sent
// with --confirm in text and JSON, then answered with a status the command does not take. Each row
// gets its own FakeApi, so no expectation carries over to the next one.
TEST(StorageBucketWrites, GateRequestAndAnswer) {
    for (const BucketWrite& w : kBucketWrites) {
        SCOPED_TRACE(w.command[0]);
        FakeApi api;
        // Neither --confirm nor --dry-run is given. No answer has been registered yet, so this
        // output and both dry runs below have to be built from the arguments alone.
        auto refused = run_harbrix(bucket_line(api, w.command, {}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + w.description + kNothingSent);

        // A dry run prints no result, so no inner kind either.
        auto dry = run_harbrix(bucket_line(api, w.command, {"--dry-run", "--confirm"}));
        // --confirm was given as well, so this also shows that --dry-run wins when both are
        // present.
        EXPECT_EQ(dry.out, "Would: " + w.description + "\nNothing was sent (--dry-run).\n");
        auto dry_json = ordered_json::parse(run_harbrix(bucket_line(api, w.command, {"--dry-run", "--json"})).out);
        // ordered_json compares members in order, so sent has to come before description, and a
        // result member would make the two unequal. The extra parentheses keep the macro from
        // splitting the braced list at its commas.
        EXPECT_EQ(dry_json, (ordered_json{{"sent", false}, {"description", w.description}}));

        // Each accepted status needs its own expectation and its own run: the billing mode goes
        // round twice, the others once.
        for (int status : w.statuses) {
            api.expect(w.method, kStorage + w.path).match(json_accept).match(w.request).respond_json(status, kBucket);
            auto sent = run_harbrix(bucket_line(api, w.command, {"--confirm"}));
            // A confirmed write leaves stderr empty; the description moves to stdout, ahead of the
            // bucket.
            EXPECT_EQ(sent.err, "");
            EXPECT_EQ(sent.out, w.description + "\n" + kBucketText);
        }
        // Registered without the request matchers, because the loop above has already checked
        // headers and body for this command.
        api.expect(w.method, kStorage + w.path).respond_json(200, kBucket);
        auto json = ordered_json::parse(run_harbrix(bucket_line(api, w.command, {"--confirm", "--json"})).out);
        EXPECT_EQ(json["sent"], true);
        EXPECT_EQ(json["description"], w.description);
        // Parsing into ordered_json keeps the order of the printed text, so this really checks
        // that kind is printed first. A plain nlohmann json would sort the keys and put bucket in
        // front.
        EXPECT_EQ(json["result"].begin().key(), "kind");
        EXPECT_EQ(json["result"]["kind"], "bucket");
        // Every member of the bucket, the absent ones as null.
        EXPECT_EQ(json["result"]["bucket"].size(), 24u);
        // These lookups come after the size check on purpose: operator[] on a non-const json
        // inserts null for a missing key, which would change the count.
        EXPECT_EQ(json["result"]["bucket"]["uuid"], "u-1");
        EXPECT_TRUE(json["result"]["bucket"]["retiredAt"].is_null());

        // Every other 2xx status is an answer this client cannot read.
        const int other = w.statuses.size() == 2 ? 204 : 201;
        // For mode, 204 is tried because 200 and 201 are both accepted; the other rows are tried
        // with 201. In those rows the body is the same bucket that was readable with 200, so the
        // status alone decides.
        api.expect(w.method, kStorage + w.path).respond_json(other, kBucket);
        auto unreadable = run_harbrix(bucket_line(api, w.command, {"--confirm"}));
        // Exit status 2 covers local refusals and unreadable answers alike; a refusal by the API
        // exits with 1, as the next test shows.
        EXPECT_EQ(unreadable.status, 2);
        EXPECT_EQ(unreadable.out, "");
        EXPECT_EQ(unreadable.err, "harbrix: the API answered " + w.what + " with " + std::to_string(other) +
                                      " and a body this client could not read\n");
    }
}

// The error line takes the key from errors, here capacityGb. Neither the API's message nor the
// text listed under the field is repeated.
TEST(StorageResize, ARefusalNamesTheRejectedField) {
    FakeApi api;
    api.expect("POST", kStorage + "/u-1/allocation/reduce")
        .respond_json(422, R"({"message":"Too small.","errors":{"capacityGb":["below usage"]}})");
    auto refused = run_harbrix(storage_args(api, {"resize", "u-1", "--size", "10", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the allocation of bucket u-1 with 422 in capacityGb\n");
}

const std::string kAllocated =
    "Bill bucket u-1 (acme) for a reserved allocation of 30 GB instead of for what it stores. The allocation has to "
    "hold what the bucket already stores, and the objects and issued keys are unchanged.";
// The two commands belong together: the first saves the price as JSON, the second hands that file
// back. The same text appears in the refusal, the dry run and the complaint about a missing quote
// file.
const std::string kConversionHints =
    "harbrix storage quote --company acme --size 30 u-1 --conversion --json > quote.json\n"
    "harbrix storage mode u-1 --company acme --allocated --size 30 --quote-file quote.json --confirm";

// Covers each way of asking for the switch without a usable quote file: no gate flag, a dry run,
// --confirm, and a dry run whose price request is refused.
TEST(StorageModeAllocated, WithoutASavedQuote) {
    FakeApi api;
    // Without a gate flag the price is not looked up, so the refusal shows the two commands but no
    // price.
    auto unconfirmed = run_harbrix(storage_args(api, {"mode", "u-1", "--allocated", "--size", "30"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: " + kAllocated + "\nConfirm it at a reviewed price:\n" + kConversionHints + kNothingSent);

    // The dry run asks the conversion price, shows it, and sends nothing else.
    api.expect("GET", kStorage + "-quote")
        .query("capacityGb=30&bucket=u-1&conversion=true")
        .times(2)
        .respond_json(200, quote_json(30, "u-1", 0));
    // The price and the commands are part of the description itself, so the JSON form carries them
    // in one string with line breaks.
    const std::string described =
        kAllocated + "\n" + kPrice + "\nTo confirm at this price, save it and pass it back:\n" + kConversionHints;
    // A --quote-file of blanks counts as not given: the price is asked from the API, and the
    // output equals that of a run without the flag.
    auto dry = run_harbrix(storage_args(api, {"mode", "u-1", "--allocated", "--size", "30", "--quote-file", "  ",
                                              "--dry-run"}));
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(dry.out, "Would: " + described + "\nNothing was sent (--dry-run).\n");
    auto dry_json = ordered_json::parse(
        run_harbrix(storage_args(api, {"--json", "--dry-run", "mode", "u-1", "--allocated", "--size", "30"})).out);
    EXPECT_EQ(dry_json["description"], described);

    // Confirming does not fall back to fetching a price. It stops locally with status 2, so nobody
    // confirms a price they have not saved first.
    auto confirm = run_harbrix(storage_args(api, {"mode", "u-1", "--allocated", "--size", "30", "--confirm"}));
    EXPECT_EQ(confirm.status, 2);
    EXPECT_EQ(confirm.err,
              "harbrix: Confirming a storage write needs the quote it is confirmed at: pass --quote-file <path>.\n\n" +
                  kConversionHints + "\n");

    // A dry run can fail with status 1 here, because the price request is a real one. The sentence
    // names the conversion price, not the bucket, as what was refused.
    api.expect("GET", kStorage + "-quote").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(storage_args(api, {"mode", "u-1", "--allocated", "--size", "30", "--dry-run"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the conversion price of 30 GB of storage with 403\n");
}

// What tells the two saved quotes apart is the last argument of quote_json, the blocks already
// allocated: 20 makes it an increase, 0 a conversion.
TEST(StorageModeAllocated, ASavedConversionQuoteIsSentBackAndAnIncreaseIsRefused) {
    FakeApi api;
    TempDir dir;
    const std::filesystem::path increase = dir.path() / "increase.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command opens it. Giving the stream a name would leave it open during the
    // runs below.
    std::ofstream(increase) << R"({"kind":"quote","quote":)" + quote_json(30, "u-1", 20) + "}";
    // The saved quote is checked under either flag, so a dry run cannot describe a switch that
    // --confirm would then refuse.
    for (const char* flag : {"--confirm", "--dry-run"}) {
        auto refused = run_harbrix(
            storage_args(api, {"mode", "u-1", "--allocated", "--size", "30", "--quote-file", increase.string(), flag}));
        EXPECT_EQ(refused.status, 2);
        // The 20 comes out of the file, and the file's path is quoted so the user can tell which
        // quote was wrong.
        EXPECT_EQ(refused.err, "harbrix: The quote in [" + increase.string() +
                                   "] enlarges an allocation of 20 block(s), so it is not the price of switching this "
                                   "bucket to a reserved allocation. Ask for one with --conversion.\n");
    }

    // The same 30 GB for the same bucket, but starting from 0 blocks, which is what makes it a
    // conversion price.
    const std::filesystem::path conversion = dir.path() / "quote.json";
    std::ofstream(conversion) << R"({"kind":"quote","quote":)" + quote_json(30, "u-1", 0) + "}";
    api.expect("POST", kStorage + "/u-1/billing-mode/allocated")
        .header("content-type", "application/json")
        .match([](const RecordedRequest& r) {
            // The saved quote travels whole under a single quote key; the size check rules out a
            // capacity sent beside it, although --size 30 is on the command line. The body is
            // parsed rather than compared as text, and nlohmann compares numbers by value, so 0
            // and 0.0 both match currentBlocks.
            auto body = ordered_json::parse(r.body);
            return body.size() == 1 && body["quote"]["reviewToken"] == "rvw_1" && body["quote"]["bucketUuid"] == "u-1" &&
                   body["quote"]["currentBlocks"] == 0.0;
        })
        .respond_json(201, kBucket);
    auto sent = run_harbrix(
        storage_args(api, {"mode", "u-1", "--allocated", "--size", "30", "--quote-file", conversion.string(), "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The price shown is read from the file. No answer for a price request is registered in this
    // test, in line with the sentence that it is not asked for again.
    EXPECT_EQ(sent.out, kAllocated + "\n" + kPrice +
                            "\nConfirming sends this saved quote's token, so the price is not asked for again.\n" +
                            kBucketText);
}

const std::string kMaximumNote =
    "A maximum limits growth and buys no capacity: raising it with --bytes or removing it with --remove is what "
    "restores growth, and neither changes a price.\n";
// What the command prints for kBucket, which has no maximum set. The test of the writes reuses it,
// because a write prints the same block from the bucket it gets back.
const std::string kMaximumBlock =
    "  bucket           media (u-1)\n"
    "  desired          no maximum\n"
    "  applied          no maximum\n"
    "  state            none\n"
    "  reason           none\n\n" +
    kMaximumNote;

// With neither --bytes nor --remove the command is a plain read, so there is nothing to confirm.
// The three GETs are the text run, the run with both gate flags, and the JSON run.
TEST(StorageMaximum, WithoutFlagsItReadsWhateverTheGateFlagsSay) {
    FakeApi api;
    api.expect("GET", kStorage + "/u-1").match(json_accept).times(3).respond_json(200, kBucket);
    EXPECT_EQ(run_harbrix(storage_args(api, {"maximum", "u-1"})).out, kMaximumBlock);
    // Even --dry-run sends the GET and prints the result here, with no "Would:" line.
    EXPECT_EQ(run_harbrix(storage_args(api, {"--dry-run", "--confirm", "maximum", "u-1"})).out, kMaximumBlock);
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"--json", "maximum", "u-1"})).out);
    // Just kind and bucket: a read has no sent or description member around its result.
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_EQ(json["kind"], "maximum");
    // Comparing the dumped text fixes the order of the members as well, and shows that unset
    // values are printed as null instead of being left out.
    EXPECT_EQ(json["bucket"]["nativeMaximum"].dump(),
              R"({"appliedAt":null,"appliedBytes":null,"desiredBytes":null,"reason":null,"state":"none"})");

    // The parser refuses the two flags together before anything is sent.
    auto both = run_harbrix(storage_args(api, {"--dry-run", "maximum", "u-1", "--bytes", "5", "--remove"}));
    // Only the status and the empty stdout are checked; the wording of the parser's error is left
    // open.
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
}

TEST(StorageMaximum, TheThreeWrites) {
    // The three cases differ in meaning, not just in value. 1073741824 is 1024 * 1024 * 1024,
    // hence "1.0 GiB"; 0 is a real limit that refuses every write and has its own sentence;
    // --remove sends null, which lifts the limit. Treating 0 as "not set" would turn the second
    // case into the third.
    const struct {
        std::vector<std::string> flags;
        std::string body;
        std::string description;
    } cases[] = {
        {{"--bytes", "1073741824"}, R"({"maximumBytes":1073741824})",
         "Hold bucket u-1 (acme) to 1.0 GiB (1073741824 bytes): a write that would take it past that is refused. A "
         "maximum limits growth and buys no capacity, so this changes no price; raising it with --bytes or removing "
         "it with --remove restores growth."},
        {{"--bytes", "0"}, R"({"maximumBytes":0})",
         "Hold bucket u-1 (acme) to 0 bytes: every write is refused until the maximum is raised or removed. A maximum "
         "limits growth and buys no capacity, so this changes no price, and --bytes or --remove is how it is undone."},
        {{"--remove"}, R"({"maximumBytes":null})",
         "Remove the stored-byte maximum on bucket u-1 (acme): it may grow again up to what the platform otherwise "
         "allows. A maximum limits growth and buys no capacity, so removing it changes no price."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        // Built in a lambda that is called at once, so the list can be assembled from two parts
        // and still be const.
        const std::vector<std::string> command = [&] {
            std::vector<std::string> all{"maximum", "u-1"};
            all.insert(all.end(), c.flags.begin(), c.flags.end());
            return all;
        }();
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {})).err, "harbrix: " + c.description + kNothingSent);
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {"--dry-run"})).out,
                  "Would: " + c.description + "\nNothing was sent (--dry-run).\n");

        // Two answers: one for the text run and one for the JSON run. The dry run above must not
        // use either.
        api.expect("PUT", kStorage + "/u-1/native-maximum")
            .header("content-type", "application/json")
            .body(c.body)
            .times(2)
            .respond_json(200, kBucket);
        // The block after the description comes from the answer, not the request. The fake returns
        // kBucket each time, so it says "no maximum" even after --bytes 1073741824.
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {"--confirm"})).out, c.description + "\n" + kMaximumBlock);
        auto json = ordered_json::parse(run_harbrix(bucket_line(api, command, {"--confirm", "--json"})).out);
        EXPECT_EQ(json["result"]["kind"], "maximum");
        EXPECT_EQ(json["result"]["bucket"]["uuid"], "u-1");
    }
    // One command is enough for the unreadable case, so it runs once after the loop with a fresh
    // fake. Unlike the switch of billing mode, this write does not take 201.
    FakeApi api;
    api.expect("PUT", kStorage + "/u-1/native-maximum").respond_json(201, kBucket);
    auto unreadable = run_harbrix(storage_args(api, {"maximum", "u-1", "--remove", "--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the maximum on bucket u-1 with 201 and a body this client could not read\n");
}

TEST(StorageDelete, AnswersWithTheBucketAsNamedWhateverTheMessage) {
    FakeApi api;
    EXPECT_EQ(run_harbrix(storage_args(api, {"delete", "u-1"})).err, "harbrix: " + kDelete + kNothingSent);
    // The API's message names the bucket b-media, while the command was given u-1; the checks
    // below show that the output keeps to u-1 and drops the message.
    api.expect("DELETE", kStorage + "/u-1/permanent")
        .match(no_body_no_type)
        .times(2)
        .respond_json(200, R"({"message":"Bucket b-media is gone."})");
    auto text = run_harbrix(storage_args(api, {"delete", "u-1", "--confirm"}));
    EXPECT_EQ(text.out, kDelete + "\nPermanently deleted bucket u-1. Its billing history is retained.\n");
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"delete", "u-1", "--confirm", "--json"})).out);
    // The inner braces become a JSON object because each entry is a pair that starts with a
    // string. The result holds the kind and the uuid only, without the API's message.
    EXPECT_EQ(json, (ordered_json{{"sent", true},
                                  {"description", kDelete},
                                  {"result", {{"kind", "deleted"}, {"bucketUuid", "u-1"}}}}));

    // The request id from the response header gets a line of its own after the refusal, while the
    // message "No." is not shown.
    api.expect("DELETE", kStorage + "/u-1/permanent").respond_json(403, R"({"message":"No."})", {{"X-Request-Id", "r-3"}});
    auto refused = run_harbrix(storage_args(api, {"delete", "u-1", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused bucket u-1 with 403\nRequest r-3\n");
    // The message has to be present even though its text is ignored. Without it the answer counts
    // as unreadable and the exit status is 2, although the API answered 200.
    api.expect("DELETE", kStorage + "/u-1/permanent").respond_json(200, R"({"note":"gone"})");
    auto unreadable = run_harbrix(storage_args(api, {"delete", "u-1", "--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered bucket u-1 with 200 and a body this client could not read: "
                              "the body carried no `message` field\n");
}

// A mount binding, returned for every row of the next test, including the one that asks for a
// native binding.
const std::string kBindingAnswer = R"({"applicationUuid":"6f9619ff-8b86-4011-b42d-00c04fc964ff","environmentUuid":"env-1",)"
                                   R"("mode":"mount","path":"/data","uuid":"bnd-1"})";
const std::string kMountBody =
    R"({"application":"6f9619ff-8b86-4011-b42d-00c04fc964ff","mode":"mount","path":"/data"})";

// The first three rows spell one UUID in different ways: upper case without hyphens, in braces,
// and as a urn:uuid with blanks around it. All have to reach the API in lower case with hyphens.
// The path is trimmed too, and an --application of blanks is left out of the body instead of being
// sent empty.
TEST(StorageBind, WhatEachArgumentLineSends) {
    const struct {
        std::vector<std::string> flags;
        std::string body;
        // The end of the description, which is derived from the arguments and not from the answer.
        std::string where;
    } cases[] = {
        {{"--path", " /data ", "--application", "6F9619FF8B864011B42D00C04FC964FF"}, kMountBody, "at the directory /data"},
        {{"--path", "/data", "--application", "{6f9619ff-8b86-4011-b42d-00c04fc964ff}"}, kMountBody,
         "at the directory /data"},
        {{"--path", "/data", "--application", " urn:uuid:6F9619FF-8B86-4011-B42D-00C04FC964FF "}, kMountBody,
         "at the directory /data"},
        {{"--path", "/data", "--application", "  "}, R"({"mode":"mount","path":"/data"})", "at the directory /data"},
        {{"--native"}, R"({"mode":"native"})", "natively through the S3 endpoint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        std::vector<std::string> command{"bind", "u-1", "--environment", "env-1"};
        command.insert(command.end(), c.flags.begin(), c.flags.end());
        const std::string description = "Bind bucket u-1 (acme) to environment env-1 " + c.where + ".";
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {})).err, "harbrix: " + description + kNothingSent);
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {"--dry-run"})).out,
                  "Would: " + description + "\nNothing was sent (--dry-run).\n");
        api.expect("PUT", kStorage + "/u-1/bindings/env-1")
            .header("content-type", "application/json")
            .match(json_accept)
            .body(c.body)
            .respond_json(200, kBindingAnswer);
        // The last line follows the answer: the --native row is described as native but still
        // reports "mounted at /data", because that is what kBindingAnswer says.
        EXPECT_EQ(run_harbrix(bucket_line(api, command, {"--confirm"})).out,
                  description + "\nBound to environment env-1: mounted at /data.\n");
    }
}

// The reverse of the --native row above: the command asks for a mount at /data and the API answers
// with a native binding. The description keeps the request, the result line and JSON keep the
// answer.
TEST(StorageBind, TheAnswerDecidesTheResultLineAndJson) {
    FakeApi api;
    const std::string native = R"({"environmentUuid":"env-1","mode":"native","uuid":"bnd-2"})";
    api.expect("PUT", kStorage + "/u-1/bindings/env-1").times(2).respond_json(200, native);
    // --confirm is already in the command here, so bucket_line only has to add --json for the
    // second run.
    const std::vector<std::string> command{"bind", "u-1", "--environment", "env-1", "--path", "/data", "--confirm"};
    EXPECT_EQ(run_harbrix(bucket_line(api, command, {})).out,
              "Bind bucket u-1 (acme) to environment env-1 at the directory /data.\n"
              "Bound to environment env-1: natively through the S3 endpoint.\n");
    auto json = ordered_json::parse(run_harbrix(bucket_line(api, command, {"--json"})).out);
    // The answer has no applicationUuid and no path; both are printed as null, in a fixed
    // position, so a reader of the JSON finds the same members for either mode.
    EXPECT_EQ(json["result"].dump(),
              R"({"kind":"binding","binding":{"applicationUuid":null,"environmentUuid":"env-1","mode":"native",)"
              R"("path":null,"uuid":"bnd-2"}})");
}

// A path of blanks counts as missing, so the first two rows give the same message. The third has
// both a blank path and a bad UUID and reports the UUID, which shows that --application is checked
// first. The last UUID is one digit short, with 11 digits in its final group instead of 12.
TEST(StorageBind, LocalRefusalsSendNothing) {
    FakeApi api;
    const std::string exactly_one = "bind needs exactly one of --path <directory> or --native.";
    const struct {
        std::vector<std::string> flags;
        std::string message;
    } cases[] = {
        {{"--path", "   "}, exactly_one},
        {{}, exactly_one},
        {{"--path", "  ", "--application", "not-a-uuid"}, "--application must be an application UUID."},
        {{"--path", "/data", "--application", "6f9619ff-8b86-4011-b42d-00c04fc964f"},
         "--application must be an application UUID."},
    };
    for (const auto& c : cases) {
        // --confirm is given so that the gate is already open and the refusal can only come from
        // the arguments.
        std::vector<std::string> command{"bind", "u-1", "--environment", "env-1", "--confirm"};
        command.insert(command.end(), c.flags.begin(), c.flags.end());
        auto refused = run_harbrix(bucket_line(api, command, {}));
        EXPECT_EQ(refused.status, 2) << c.message;
        EXPECT_EQ(refused.err, "harbrix: " + c.message + "\n");
    }
}

TEST(StorageUnbind, NoContentIsTheOnlySuccess) {
    FakeApi api;
    const std::string description =
        "Unbind bucket u-1 (acme) from environment env-1: the mount is removed and its objects are left where they are.";
    EXPECT_EQ(run_harbrix(storage_args(api, {"--dry-run", "unbind", "u-1", "--environment", "env-1"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // A 204 has no body, so the result text and JSON below are built from the bucket and
    // environment on the command line.
    api.expect("DELETE", kStorage + "/u-1/bindings/env-1").match(no_body_no_type).times(2).respond(204);
    EXPECT_EQ(run_harbrix(storage_args(api, {"--confirm", "unbind", "u-1", "--environment", "env-1"})).out,
              description + "\nEnvironment env-1 no longer reaches bucket u-1. Its objects are unchanged.\n");
    auto json =
        ordered_json::parse(run_harbrix(storage_args(api, {"--confirm", "--json", "unbind", "u-1", "--environment", "env-1"})).out);
    EXPECT_EQ(json["result"], (ordered_json{{"kind", "unbound"}, {"bucketUuid", "u-1"}, {"environmentUuid", "env-1"}}));

    // Even well-formed JSON with a 200 is rejected: this command takes 204 and does not try to
    // interpret anything else as success.
    api.expect("DELETE", kStorage + "/u-1/bindings/env-1").respond_json(200, "{}");
    auto unreadable = run_harbrix(storage_args(api, {"--confirm", "unbind", "u-1", "--environment", "env-1"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered bucket u-1 with 200 and a body this client could not read\n");
}

}  // namespace
}  // namespace storage_bucket_writes_test
}  // namespace harbrix::testing
