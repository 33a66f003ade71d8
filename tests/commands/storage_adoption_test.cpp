// `harbrix storage adoption BUCKET [ACTION]` against the fake API: each action's request and
// answer, how answers are sorted by status, the write gate, and start's acknowledgements. The
// bucket "my bucket/1" travels as one encoded path segment and is named as typed everywhere else.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_adoption_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// The space and the slash make encoding visible: they become `%20` and `%2F`. Left raw, the slash
// would split the name into two path segments and address something else.
const std::string kBucketArg = "my bucket/1";
const std::string kAdoptionPath = kStorage + "/my%20bucket%2F1/adoption";

// Puts the action and its options after the bucket, on top of whatever `storage_args` supplies for
// this fake API. An empty tail is valid and stands for the command without an action.
std::vector<std::string> adoption_args(const FakeApi& api, const std::vector<std::string>& tail) {
    std::vector<std::string> all = storage_args(api, {"adoption", kBucketArg});
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// The nullable fields are written out as null and the keys stand in the order the client prints
// them, because the JSON test compares its output with this text byte for byte after reindenting.
// The 1610612736 bytes are 1.5 times 1073741824, hence "1.5 GiB" in the text form. The bucket is
// `b-media`, unlike the argument, so a test can tell which of the two was printed.
const std::string kAdoption =
    R"({"bindingGeneration":7,"bucket":"b-media","capture":{"bytes":1610612736,"digest":"sha256:aa","objectCount":3},)"
    R"("confirmedAt":null,"confirmedDigest":null,"disposal":null,"epoch":2,"hold":true,"operationId":"op-1",)"
    R"("phase":"capturing","reason":null,"requestedAction":null,"restore":null,"retainedSourceMayBeUnencrypted":null,)"
    R"("sourceEncryption":"none","state":"frozen","targetEncryption":null,"updatedAt":"2026-12-17T10:00:00Z"})";
// What the text form makes of `kAdoption`: a true `hold` reads "held", while a null
// `confirmedDigest` and a null `reason` get words instead of blanks. The epoch, the binding
// generation and the encryption fields do not appear. It ends in a newline, so tests append it
// straight after a description line.
const std::string kAdoptionText =
    "  bucket           b-media\n"
    "  phase            capturing\n"
    "  state            frozen\n"
    "  hold             held\n"
    "  capture          3 object(s), 1.5 GiB\n"
    "  digest           sha256:aa\n"
    "  confirmed        no digest confirmed\n"
    "  operation        op-1\n"
    "  reason           none\n";

// Serves both `captured` and `retained-objects`, which share one page format. The size 2097152 is
// 2 times 1048576 and prints as "2 MiB". The etag's quotes are part of its value and must survive
// into the output.
const std::string kPage =
    R"({"bindingGeneration":7,"bucket":"b-media","captureDigest":"sha256:aa","nextMarker":"k2",)"
    R"("objects":[{"etag":"\"e1\"","key":"k 1","size":2097152,"state":"captured"}],"operationId":"op-1","truncated":true})";
// The heading counts the objects on this page and takes digest and generation from the answer. The
// last line depends on `truncated` and hands over `nextMarker`, k2, as the value for the next
// `--marker`.
const std::string kPageText =
    "  1 object(s) frozen into sha256:aa (generation 7)\n"
    "  k 1  2 MiB  captured  \"e1\"\n"
    "This page is truncated. Continue with --marker k2.\n";

// Generation 0 is a real generation and must be printed as a number, not treated as absent. The
// 1048576 bytes print as "1 MiB".
const std::string kRetained =
    R"({"bucket":"b-media","retained":[{"captureBytes":1048576,"captureDigest":"sha256:r","captureObjectCount":1,)"
    R"("epoch":1,"generation":0,"objectEncryption":null,"operationId":"op-0","state":"retained"}]})";
// Several fields are left out on purpose of the checks below: the text form words them as "none"
// or "none recorded", and the JSON form fills them with null and puts the keys into its own order.
const std::string kRecovery = R"({"bucket":"b-media","state":"stuck","epoch":4})";
// Names operation `op-0` and generation 0, while the dispose requests send `op 0` and -1. The
// result line can therefore be seen to come from the answer and the description from the
// arguments.
const std::string kDisposal = R"({"bindingGeneration":0,"bucket":"b-r0","operationId":"op-0","removed":12,"state":"disposed"})";

// Stops before the last word, so each test adds the target encryption with its full stop:
// "unchanged." when the option is missing, otherwise the value given, such as "sse_c." or "none.".
const std::string kStart =
    "Adopt my bucket/1 (acme) into a new physical namespace: every client request to the bucket pauses for the "
    "duration (--maintenance). The contents are captured in bounded steps and frozen into a digest; confirming that "
    "digest is what commits them. Whatever the old namespace still receives afterwards is retained rather than merged "
    "(--retained-data), and nothing here changes a price or a reserved allocation. No price and no reserved "
    "allocation change. Target encryption: ";
// Quotes the digest but neither the binding generation nor the target encryption, so both confirm
// rows share it although their requests differ.
const std::string kConfirm =
    "Confirm capture sha256:aa on my bucket/1 (acme) as the contents you reviewed: the platform commits it and "
    "releases the hold, with no per-page capture by hand. Results written to the old namespace after the freeze are "
    "retained rather than merged (--retained-data), and `storage adoption retained` lists them. No price and no "
    "reserved allocation change.";
const std::string kCancel =
    "Cancel the adoption of my bucket/1 (acme): the unchanged old binding reopens and the candidate namespace is kept "
    "rather than deleted, so it stays listed by `storage adoption retained`. No price and no reserved allocation "
    "change.";
const std::string kResume =
    "Release the hold on my bucket/1 (acme) once the committed namespace is observed live. The previous namespace "
    "stays retained and is listed by `storage adoption retained`. No price and no reserved allocation change.";
// Spells out the values of `kRestoreArgs`, so the two have to change together. It names the
// retained generation, both keys and the source ETag, but not the operation id.
const std::string kRestore =
    "Copy retained object a/b c (ETag \"e1\") of generation 0 into my bucket/1 (acme) at a/b copy: the copy is "
    "conditional on that ETag and never overwrites an existing key. No price and no reserved allocation change.";
const std::string kDispose =
    "Delete the retained namespace of operation op 0 generation -1 on my bucket/1 (acme), and every object in it. "
    "This is not reversible and those objects cannot be listed or restored afterwards. No price and no reserved "
    "allocation change.";
const std::string kRepair =
    "Record repair evidence sha256:ev on my bucket/1 (acme) so the reconciler may advance a step it could not settle. "
    "It names no namespace, no object and no object body. No price and no reserved allocation change.";

// Lacks `--confirm`, which callers add through `with`. The values carry spaces, slashes and quotes
// to show that they travel unchanged in a JSON body; the quotes belong to the ETag itself and are
// not shell quoting.
const std::vector<std::string> kRestoreArgs = {"restore", "--retained-operation-id", "op 0", "--retained-generation",
                                               "0", "--source-key", "a/b c", "--source-etag", "\"e1\"",
                                               "--destination-key", "a/b copy"};

// One command line with the single request it must cause and the complete stdout it must print.
// Rows are filled by position, so reordering these fields would silently shift values, most of
// them being plain strings.
struct ActionRow {
    std::vector<std::string> tail;
    std::string method;
    std::string path;  // after the adoption path
    std::string query;
    std::string body;  // exact; empty: none at all
    std::string answer;
    std::string out;
};

TEST(StorageAdoption, EachActionsRequestAndAnswer) {
    // The query rows fix how options are cleaned. A marker of blanks is dropped, leaving
    // `limit=0`; " a b&c " is trimmed and encoded to `a+b%26c`; an operation id is not trimmed, so
    // " op 0" becomes `+op+0`. Zero and negative numbers are sent as given, leaving the judgement
    // to the API. Marker and limit come first in the query even when typed last. In the bodies,
    // `targetEncryption` appears just when its option was given, and dispose adds
    // `deletionConfirmed`.
    const std::vector<ActionRow> rows = {
        {{}, "GET", "", "", "", kAdoption, kAdoptionText},
        {{"status"}, "GET", "", "", "", kAdoption, kAdoptionText},
        {{"captured"}, "GET", "/captured", "", "", kPage, kPageText},
        {{"captured", "--marker", " \t ", "--limit", "0"}, "GET", "/captured", "limit=0", "", kPage, kPageText},
        {{"captured", "--marker", " a b&c ", "--limit", "-5"}, "GET", "/captured", "marker=a+b%26c&limit=-5", "", kPage,
         kPageText},
        {{"retained"}, "GET", "/retained", "", "", kRetained,
         "Namespaces bucket b-media still retains:\n"
         "  op-0 generation 0  retained  1 object(s), 1 MiB  digest sha256:r\n"},
        {{"retained-objects", "--retained-operation-id", " op 0", "--retained-generation", "-1"}, "GET",
         "/retained/objects", "retainedOperationId=+op+0&retainedGeneration=-1", "", kPage, kPageText},
        {{"retained-objects", "--retained-operation-id", "op-0", "--retained-generation", "0", "--marker", "k2",
          "--limit", "10"},
         "GET", "/retained/objects", "marker=k2&limit=10&retainedOperationId=op-0&retainedGeneration=0", "", kPage,
         kPageText},
        {{"recovery"}, "GET", "/recovery", "", "", kRecovery,
         "  bucket           b-media\n  state            stuck\n  decision         none recorded\n"
         "  operation        none\n  generation       none\n  evidence         none recorded\n"},
        {{"start", "--maintenance", "--retained-data", "--confirm"}, "POST", "", "",
         R"({"maintenanceConfirmed":true,"retainedDataAcknowledged":true})", kAdoption,
         kStart + "unchanged.\n" + kAdoptionText},
        {{"start", "--maintenance", "--retained-data", "--target-encryption", "sse_c", "--confirm"}, "POST", "", "",
         R"({"maintenanceConfirmed":true,"retainedDataAcknowledged":true,"targetEncryption":"sse_c"})", kAdoption,
         kStart + "sse_c.\n" + kAdoptionText},
        {{"confirm", "--operation-id", "op-1", "--binding-generation", "-3", "--capture-digest", "sha256:aa",
          "--confirm"},
         "POST", "/confirm", "", R"({"bindingGeneration":-3,"captureDigest":"sha256:aa","operationId":"op-1"})",
         kAdoption, kConfirm + "\n" + kAdoptionText},
        {{"confirm", "--operation-id", "op-1", "--binding-generation", "0", "--capture-digest", "sha256:aa",
          "--target-encryption", "none", "--confirm"},
         "POST", "/confirm", "",
         R"({"bindingGeneration":0,"captureDigest":"sha256:aa","operationId":"op-1","targetEncryption":"none"})",
         kAdoption, kConfirm + "\n" + kAdoptionText},
        {{"cancel", "--confirm"}, "POST", "/cancel", "", "", kAdoption, kCancel + "\n" + kAdoptionText},
        {{"resume", "--confirm"}, "POST", "/resume", "", "", kAdoption, kResume + "\n" + kAdoptionText},
        {with(kRestoreArgs, {"--confirm"}), "POST", "/restore", "",
         R"({"destinationKey":"a/b copy","retainedGeneration":0,"retainedOperationId":"op 0","sourceEtag":"\"e1\"",)"
         R"("sourceKey":"a/b c"})",
         kAdoption, kRestore + "\n" + kAdoptionText},
        {{"dispose", "--retained-operation-id", "op 0", "--retained-generation", "-1", "--confirm"}, "POST",
         "/retained/dispose", "", R"({"deletionConfirmed":true,"retainedGeneration":-1,"retainedOperationId":"op 0"})",
         kDisposal, kDispose + "\nRetained namespace op-0 generation 0: 12 object(s) removed, state disposed.\n"},
        {{"repair", "--operation-id", "op 1", "--evidence-digest", "sha256:ev", "--confirm"}, "POST", "/repair", "",
         R"({"evidenceDigest":"sha256:ev","operationId":"op 1"})", kAdoption, kRepair + "\n" + kAdoptionText},
    };
    for (const ActionRow& row : rows) {
        // The first row has no action, and calling `front()` on an empty vector is undefined, so
        // it gets a label of its own.
        const std::string name = row.tail.empty() ? "(no action)" : row.tail.front();
        SCOPED_TRACE(name);
        // A new API for each row keeps one row's stub from answering another row's request;
        // several rows share the same method and path.
        FakeApi api;
        // The lambdas capture `row` by reference, which holds because the stub, the run and the
        // row all live within this iteration. Query and body are compared whole, so an extra
        // parameter or field fails the row just as a missing one does.
        api.expect(row.method, kAdoptionPath + row.path)
            .match(json_accept)
            .match([&](const RecordedRequest& r) {
                return r.query == row.query && r.body == row.body && r.header("authorization") == "Bearer t";
            })
            .match([&](const RecordedRequest& r) {
                // Three shapes of request: a GET declares no content type; a write without a body,
                // such as cancel, declares none either but sends a length of 0; a write with a
                // body, such as confirm, declares JSON.
                if (row.method == "GET") return !r.header("content-type");
                if (row.body.empty()) return !r.header("content-type") && r.header("content-length") == "0";
                return r.header("content-type") == "application/json";
            })
            .respond_json(200, row.answer);
        std::vector<std::string> command = storage_args(api, {"adoption", kBucketArg});
        command.insert(command.end(), row.tail.begin(), row.tail.end());
        auto run = run_harbrix(command);
        // Stderr must be empty on success. As these are EXPECT checks, a failing row still reports
        // its status and output, and the loop goes on to the next row.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, row.out);
    }
}

TEST(StorageAdoption, JsonAnswersBeginWithTheirKind) {
    FakeApi api;
    api.expect("GET", kAdoptionPath).respond_json(200, kAdoption);
    // Compared as raw text, unlike most answers below, which are parsed first. This is the check
    // that holds the two-space indentation and the final newline of the adoption document.
    EXPECT_EQ(run_harbrix(adoption_args(api, {"--json"})).out,
              (ordered_json{{"kind", "adoption"}, {"adoption", ordered_json::parse(kAdoption)}}).dump(2) + "\n");

    // The page's own bucket differs from the argument; bucketUuid repeats the argument.
    api.expect("GET", kAdoptionPath + "/retained/objects").respond_json(200, R"({"bindingGeneration":7,"bucket":"b",)"
        R"("captureDigest":"d","objects":[],"operationId":"op-1","truncated":false})");
    // The body sent has no `nextMarker`, and the printed page shows it as null, so a reader of the
    // JSON finds the same keys on a last page as on a truncated one.
    EXPECT_EQ(ordered_json::parse(run_harbrix(adoption_args(api, {"retained-objects", "--retained-operation-id", "op-1",
                                                                  "--retained-generation", "7", "--json"}))
                                      .out),
              (ordered_json{{"kind", "adoption-page"},
                            {"bucketUuid", kBucketArg},
                            {"page", ordered_json::parse(R"({"bindingGeneration":7,"bucket":"b","captureDigest":"d",)"
                                                         R"("nextMarker":null,"objects":[],"operationId":"op-1",)"
                                                         R"("truncated":false})")}}));

    // Here the bare `kRecovery` gains four null fields. Dumping the parsed output without
    // indentation leaves a single line to compare, in which key order still counts.
    api.expect("GET", kAdoptionPath + "/recovery").respond_json(200, kRecovery);
    EXPECT_EQ(ordered_json::parse(run_harbrix(adoption_args(api, {"recovery", "--json"})).out).dump(),
              R"({"kind":"adoption-recovery","recovery":{"bindingGeneration":null,"bucket":"b-media",)"
              R"("decisionKind":null,"epoch":4,"evidenceDigest":null,"operationId":null,"state":"stuck"}})");

    // Nothing retained is a success, not an error: the bucket stays and the list is an empty
    // array.
    api.expect("GET", kAdoptionPath + "/retained").respond_json(200, R"({"bucket":"b-media","retained":[]})");
    auto empty = run_harbrix(adoption_args(api, {"retained", "--json"}));
    EXPECT_EQ(ordered_json::parse(empty.out).dump(),
              R"({"kind":"adoption-retained","retained":{"bucket":"b-media","retained":[]}})");

    api.expect("POST", kAdoptionPath + "/resume").respond_json(201, kAdoption);
    // A write's JSON wraps the same document a read would print: `sent` and `description` come
    // first, and the document with its own `kind` sits under `result`. The site-user commands use
    // a different wrapper, with `kind` and `outcome`.
    EXPECT_EQ(ordered_json::parse(run_harbrix(adoption_args(api, {"resume", "--confirm", "--json"})).out),
              (ordered_json{{"sent", true},
                            {"description", kResume},
                            {"result", {{"kind", "adoption"}, {"adoption", ordered_json::parse(kAdoption)}}}}));

    api.expect("POST", kAdoptionPath + "/retained/dispose").respond_json(200, kDisposal);
    auto disposed = run_harbrix(adoption_args(
        api, {"dispose", "--retained-operation-id", "op 0", "--retained-generation", "-1", "--confirm", "--json"}));
    EXPECT_EQ(ordered_json::parse(disposed.out)["result"],
              (ordered_json{{"kind", "adoption-disposal"}, {"disposal", ordered_json::parse(kDisposal)}}));

    // A restore whose answer reports the copy prints that copy, not the adoption.
    ordered_json restored = ordered_json::parse(kAdoption);
    // `kAdoption` has null here, and with null the same command prints the adoption, as the
    // restore row of the table shows. Filling this object is what switches the output. "e2" is the
    // ETag of the new copy, distinct from the source's "e1", so the printed value shows which one
    // was used.
    restored["restore"] = {{"bucket", "b-media"}, {"destinationKey", "a/b copy"}, {"etag", "\"e2\""}, {"sourceKey", "a/b c"}};
    // One answer for the text run and one for the JSON run.
    api.expect("POST", kAdoptionPath + "/restore").times(2).respond_json(201, restored.dump());
    EXPECT_EQ(run_harbrix(adoption_args(api, with(kRestoreArgs, {"--confirm"}))).out,
              kRestore + "\nCopied retained object a/b c to a/b copy (ETag \"e2\"), conditional on the source ETag that "
                         "was reviewed.\n");
    // The result holds just the `restore` object under the kind `restored`; the rest of the
    // adoption is left out.
    EXPECT_EQ(ordered_json::parse(run_harbrix(adoption_args(api, with(kRestoreArgs, {"--confirm", "--json"}))).out),
              (ordered_json{{"sent", true},
                            {"description", kRestore},
                            {"result", {{"kind", "restored"}, {"restored", restored["restore"]}}}}));
}

// `status` is what the server answers and `exit` what the process returns. The rows keep two
// failures apart: 1 when the API refused the request, 2 when it answered with something the client
// could not accept. `err` is the whole of stderr and also labels the row in a failure report.
struct StatusRow {
    std::vector<std::string> tail;
    std::string method;
    std::string path;
    int status;
    std::string body;
    Headers headers;
    int exit;
    std::string err;
};

TEST(StorageAdoption, AnswersSortedByStatus) {
    const std::vector<std::string> confirm = {"confirm", "--operation-id", "op-1", "--binding-generation", "1",
                                              "--capture-digest", "d", "--confirm"};
    const std::vector<std::string> dispose = {"dispose", "--retained-operation-id", "op 0", "--retained-generation",
                                              "0", "--confirm"};
    // Shared by the rows rejected for their status alone. The page without `operationId` spells
    // its message out, because a reason follows there in place of the line end.
    const std::string unreadable = " and a body this client could not read\n";
    // A read takes 200 alone, so a complete adoption sent with 201 is still rejected; a write
    // rejects 202. Refusals name their subject by action: restore and dispose speak of what the
    // operation retained, confirm and repair of the adoption. The server's message is not shown,
    // but an `X-Request-Id` adds a line. For a 422 the field names are listed alphabetically:
    // `retainedGeneration` comes before `retainedOperationId` although the body has them the other
    // way round.
    const std::vector<StatusRow> rows = {
        {{}, "GET", "", 201, kAdoption, {}, 2,
         "harbrix: the API answered the adoption of bucket my bucket/1 with 201" + unreadable},
        {{"recovery"}, "GET", "/recovery", 204, "", {}, 2,
         "harbrix: the API answered the recovery of bucket my bucket/1 with 204" + unreadable},
        {{"retained"}, "GET", "/retained", 404, R"({"message":"No."})", {{"X-Request-Id", "req-7"}}, 1,
         "harbrix: the API refused what bucket my bucket/1 retained with 404\nRequest req-7\n"},
        {{"retained-objects", "--retained-operation-id", "op 0", "--retained-generation", "0"}, "GET",
         "/retained/objects", 403, R"({"message":"No."})", {}, 1,
         "harbrix: the API refused what operation op 0 retained with 403\n"},
        {{"captured"}, "GET", "/captured", 401, "not json", {}, 1,
         "harbrix: the API refused the capture of bucket my bucket/1 with 401\n"},
        {{"captured"}, "GET", "/captured", 200, R"({"bindingGeneration":1,"bucket":"b","captureDigest":"d",)"
         R"("objects":[],"truncated":false})", {}, 2,
         "harbrix: the API answered the capture of bucket my bucket/1 with 200 and a body this client could not "
         "read: the body carried no `operationId` field\n"},
        {confirm, "POST", "/confirm", 202, kAdoption, {}, 2,
         "harbrix: the API answered the adoption of bucket my bucket/1 with 202" + unreadable},
        {confirm, "POST", "/confirm", 409, R"({"message":"Not frozen."})", {}, 1,
         "harbrix: the API refused the adoption of bucket my bucket/1 with 409\n"},
        {with(kRestoreArgs, {"--confirm"}), "POST", "/restore", 404, R"({"message":"No."})",
         {{"X-Request-Id", "req-8"}}, 1, "harbrix: the API refused what operation op 0 retained with 404\nRequest req-8\n"},
        {dispose, "POST", "/retained/dispose", 422,
         R"({"message":"No.","errors":{"retainedOperationId":["unknown"],"retainedGeneration":["gone"]}})", {}, 1,
         "harbrix: the API refused what operation op 0 retained with 422 in retainedGeneration, "
         "retainedOperationId\n"},
        {{"repair", "--operation-id", "o", "--evidence-digest", "e", "--confirm"}, "POST", "/repair", 422,
         R"({"message":"No.","errors":{"operationId":["stale"],"evidenceDigest":["unknown"]}})", {}, 1,
         "harbrix: the API refused the adoption of bucket my bucket/1 with 422 in evidenceDigest, operationId\n"},
    };
    for (const StatusRow& row : rows) {
        SCOPED_TRACE(row.err);
        FakeApi api;
        // Held by reference so that the answer chosen below is set on the stub the API has
        // registered.
        Stub& stub = api.expect(row.method, kAdoptionPath + row.path);
        // Bodies that are JSON objects take one route; the empty body of the 204 and the text "not
        // json" have to be sent as plain bodies.
        if (row.body.starts_with("{")) {
            stub.respond_json(row.status, row.body, row.headers);
        } else {
            stub.respond(row.status, row.body, row.headers);
        }
        auto run = run_harbrix(adoption_args(api, row.tail));
        EXPECT_EQ(run.status, row.exit);
        // Failures leave stdout empty, so a script that reads it never mistakes an error for a
        // result.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, row.err);
    }

    // A write answered with 201 succeeds like 200.
    FakeApi api;
    api.expect("POST", kAdoptionPath + "/repair").respond_json(201, kAdoption);
    EXPECT_EQ(run_harbrix(adoption_args(api, {"repair", "--operation-id", "o", "--evidence-digest", "sha256:ev",
                                              "--confirm"}))
                  .out,
              kRepair + "\n" + kAdoptionText);
}

TEST(StorageAdoption, WritesPassTheGate) {
    FakeApi api;
    // Without `--confirm` the command stops with status 2 and describes on stderr what it would
    // have done.
    auto refused = run_harbrix(adoption_args(api, {"cancel"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kCancel + kNothingSent);
    const std::string would = "Would: " + kCancel + "\nNothing was sent (--dry-run).\n";
    // The text is the same with and without `--confirm`: a dry run takes precedence, so adding the
    // flag to a confirmed command line is enough to hold it back.
    EXPECT_EQ(run_harbrix(adoption_args(api, {"cancel", "--dry-run"})).out, would);
    EXPECT_EQ(run_harbrix(adoption_args(api, {"cancel", "--dry-run", "--confirm"})).out, would);
    // A dry run has no `result` key, since no answer exists to put there.
    EXPECT_EQ(ordered_json::parse(run_harbrix(adoption_args(api, {"cancel", "--dry-run", "--json"})).out),
              (ordered_json{{"sent", false}, {"description", kCancel}}));
    // The deletion is described in full before anything is sent.
    auto dispose = run_harbrix(adoption_args(api, {"dispose", "--retained-operation-id", "op 0",
                                                   "--retained-generation", "-1"}));
    EXPECT_EQ(dispose.status, 2);
    EXPECT_EQ(dispose.err, "harbrix: " + kDispose + kNothingSent);
    // Even a dry run of start passes both acknowledgements; without them it is refused before the
    // gate, as the next test shows. The chosen encryption "none" completes the description.
    EXPECT_EQ(run_harbrix(adoption_args(api, {"start", "--maintenance", "--retained-data", "--dry-run",
                                              "--target-encryption", "none"}))
                  .out,
              "Would: " + kStart + "none.\nNothing was sent (--dry-run).\n");
    // Checked once at the end, so it covers every run above: neither a refusal nor a dry run
    // reached the API.
    EXPECT_TRUE(api.requests().empty());
}

TEST(StorageAdoption, StartNeedsBothAcknowledgements) {
    // One message for all cases: it names both flags even when just one is missing.
    const std::string refusal =
        "harbrix: start needs --maintenance and --retained-data: adopting the bucket pauses every client request to "
        "it until the new namespace is live, and whatever the old namespace still receives afterwards is retained "
        "rather than merged.\n";
    // Each case lacks at least one acknowledgement. Mixing in `--confirm` and `--dry-run` shows
    // that this check comes before the write gate: neither flag replaces an acknowledgement, and a
    // dry run gets the refusal instead of a "Would:" line.
    const std::vector<std::vector<std::string>> cases = {
        {"start", "--confirm"},
        {"start", "--maintenance", "--confirm"},
        {"start", "--retained-data", "--dry-run"},
        {"start", "--maintenance", "--dry-run", "--confirm"},
    };
    // One API can serve all cases, without any stub, because none of them may send a request; the
    // check after the loop proves it for the whole set.
    FakeApi api;
    for (const auto& tail : cases) {
        auto run = run_harbrix(adoption_args(api, tail));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, refusal);
    }
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace storage_adoption_test
}  // namespace harbrix::testing
