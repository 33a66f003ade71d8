// The operations view and the deletion repair against the fake API: statistics by kind (the kind
// checked before sending), one operation's timeline, the deletion inventory, and the three
// deletion decisions: a review with neither flag, nothing sent under --dry-run, and --confirm,
// with bodies whose members stand in name order and leave out what was not given.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace platform_operations_deletion_test {
namespace {

using nlohmann::ordered_json;

// Stem of the deletion routes for cancellation c-1; the tests append `/inventory`, `/approval`,
// `/teardown` or `/unverified-storage-acceptance`. The id in it has to agree with the `c-1` given
// on the command lines below, or the expected path and the requested one part ways.
const std::string kCancellation = "/api/v1/platform/hosting/cancellations/c-1/deletion";

TEST(PlatformOperationsList, ChecksTheKindBeforeSendingAndQueriesItWhenGiven) {
    FakeApi api;
    // The kind is matched exactly: another letter case, a space on either side and an empty value
    // are each refused with exit status 2. The value is pasted into the message as typed, so the
    // empty one ends in "not ." and does not count as leaving `--kind` out.
    for (const std::string kind : {"Build", " build", "build ", ""}) {
        auto run = run_harbrix(platform(api, {"operations", "list", "--kind", kind}));
        EXPECT_EQ(run.status, 2) << kind;
        EXPECT_EQ(run.err, "harbrix: --kind must be one of reconcile, build, update, restore or backup, not " + kind +
                               ".\n");
    }
    // Exit status 2 alone would not prove that nothing was sent, because an unreadable answer ends
    // with 2 as well. The check stands before the first valid command, whose request would fill
    // the log.
    EXPECT_TRUE(api.requests().empty());

    // Without `--kind` the query is empty: no bare `kind=` is sent.
    api.expect("GET", "/api/v1/platform/operations").query("").respond_json(200, golden("operation_statistics.json"));
    auto all = run_harbrix(platform(api, {"operations", "list"}));
    EXPECT_EQ(all.status, 0) << all.err;
    // The samples found come before the number needed, so "48 of 20" means the minimum is
    // exceeded.
    EXPECT_EQ(all.out, "build: measured, 48 sample(s) of 20 needed\n  median 180s  p90 420s\n");

    api.expect("GET", "/api/v1/platform/operations").query("kind=build").respond_json(200, golden("operation_statistics.json"));
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "operations", "list", "--kind", "build"})).out);
    EXPECT_EQ(json["kind"], "operation-statistics");
    // Two ordered_json objects are equal only if their members also stand in the same order, so
    // this checks that the body passes through `--json` with its order kept.
    EXPECT_EQ(json["statistics"], ordered_json::parse(golden("operation_statistics.json")));

    auto statistics = ordered_json::parse(golden("operation_statistics.json"));
    // One missing top-level member is enough to make a 200 unreadable. The error then names that
    // member, and the status is 2, where a refusal by the API gives 1.
    statistics.erase("withheldCohorts");
    api.expect("GET", "/api/v1/platform/operations").respond_json(200, statistics.dump());
    auto unreadable = run_harbrix(platform(api, {"operations", "list"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the operation statistics with 200 and a body this client could not read: "
              "the body carried no `withheldCohorts` field\n");
    api.verify();
}

TEST(PlatformOperationsShow, PrintsTheHeaderAndOneLinePerStep) {
    FakeApi api;
    auto timeline = ordered_json::parse(golden("operation_timeline.json"));
    // Every inner pair starts with a string, so the list becomes a JSON object and not an array of
    // arrays. The step tests the edges of a row: a duration of zero prints as `0ms`, while the
    // apply step has the word `running` in that column, and the error class is added at the end of
    // the line. The dependency is not printed.
    timeline["steps"].push_back({{"attempt", 2}, {"dependency", "apply"}, {"durationMs", 0}, {"errorClass", "Timeout"},
                                 {"finishedAt", ""}, {"startedAt", ""}, {"status", "failed"}, {"stepKey", "verify"}});
    // The slash in the id becomes %2F so that the id stays one path segment; the space becomes %20
    // and é its two UTF-8 bytes, %C3%A9. The expectation serves two runs, the text one and the
    // `--json` one.
    api.expect("GET", "/api/v1/platform/operations/rev%2F88%20%C3%A9").times(2).respond_json(200, timeline.dump());
    auto run = run_harbrix(platform(api, {"operations", "show", "rev/88 é"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The header shows `rev-88` from the answer, not the `rev/88 é` that was asked for. The three
    // hex escapes are the UTF-8 bytes of an em dash; the space after the last one matters, since a
    // hex escape swallows whatever hex digits follow it.
    EXPECT_EQ(run.out,
              "reconcile rev-88: running \xE2\x80\x94 shop (Acme) generation 12\n"
              "  plan  attempt 1  done  1500ms\n"
              "  apply  attempt 1  running  running\n"
              "  verify  attempt 2  failed  0ms  Timeout\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "operations", "show", "rev/88 é"})).out);
    EXPECT_EQ(json["kind"], "operation-timeline");
    EXPECT_EQ(json["timeline"], timeline);

    api.expect("GET", "/api/v1/platform/operations/op-9").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(platform(api, {"operations", "show", "op-9"}));
    EXPECT_EQ(missing.status, 1);
    // The error gives the operation and the status code, but not the message the API sent.
    EXPECT_EQ(missing.err, "harbrix: the API refused operation op-9 with 404\n");
    // The same body was readable with a 200, so it is the 201 that leads to status 2 here.
    api.expect("GET", "/api/v1/platform/operations/op-1").respond_json(201, timeline.dump());
    EXPECT_EQ(run_harbrix(platform(api, {"operations", "show", "op-1"})).status, 2);
    api.verify();
}

TEST(PlatformDeletionInventory, PrintsTheCountsAsSentAndEachKeptResource) {
    FakeApi api;
    auto inventory = ordered_json::parse(golden("deletion_approval.json"))["inventory"];
    // Two names in an order that is not alphabetical show that each kept resource gets its own
    // line in the order sent.
    inventory["sharedResources"] = {"redis-shared", "mail-relay"};
    // A count that makes no sense is printed as `-1 domain(s)`: the client neither checks its
    // range nor corrects it.
    inventory["domainCount"] = -1;
    api.expect("GET", "/api/v1/platform/hosting/cancellations/c%2F1%20x/deletion/inventory")
        .times(2)
        .respond_json(200, inventory.dump());
    // The inventory is only read, so `--confirm` changes nothing: this run and the one below
    // without the flag are served by the same GET expectation.
    auto run = run_harbrix(platform(api, {"--confirm", "deletion", "inventory", "c/1 x"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Old shop (old-shop) on fsn1-a\n  digest sha256:8f14e45fceea167a5a36dedd4bea2543\n"
              "  1 application(s), -1 domain(s), 3 database(s), 1 volume(s), 2 access user(s)\n"
              "  kept: redis-shared\n  kept: mail-relay\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "deletion", "inventory", "c/1 x"})).out);
    EXPECT_EQ(json["kind"], "deletion-inventory");
    EXPECT_EQ(json["inventory"], inventory);

    api.expect("GET", kCancellation + "/inventory").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(platform(api, {"deletion", "inventory", "c-1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the deletion inventory of c-1 with 403\n");
    api.verify();
}

TEST(PlatformDeletionApprove, ReviewsWithNeitherFlagAndSendsNothingOnADryRun) {
    FakeApi api;
    auto approval = ordered_json::parse(golden("deletion_approval.json"));
    approval["mode"] = "dry-run";
    // The approval id may be missing, unlike `withheldCohorts` in the statistics. The text output
    // then has no approval line, and the member reads as null in the JSON outcome.
    approval.erase("approvalUuid");
    // With neither flag the command still sends a POST, and `"mode":"dry-run"` in the body is what
    // makes it a review. The count of two covers the text and the `--json` run; the `--dry-run`
    // runs further down must add none.
    api.expect("POST", kCancellation + "/approval")
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"mode":"dry-run"})")
        .times(2)
        .respond_json(200, approval.dump());
    auto review = run_harbrix(platform(api, {"deletion", "approve", "c-1"}));
    EXPECT_EQ(review.status, 0) << review.err;
    EXPECT_EQ(review.out,
              "review: approve deleting cancellation c-1's environment (export: not recorded)\n"
              "  digest sha256:8f14e45fceea167a5a36dedd4bea2543\nDeletion approved.\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "deletion", "approve", "c-1"})).out);
    EXPECT_EQ(json["kind"], "repair");
    EXPECT_EQ(json["operation"], "deletion approve");
    EXPECT_EQ(json["outcome"]["sent"], true);
    // The `review: ` prefix belongs to the description itself, so it appears in the JSON as well
    // as in the text.
    EXPECT_EQ(json["outcome"]["description"],
              "review: approve deleting cancellation c-1's environment (export: not recorded)");
    EXPECT_EQ(json["outcome"]["result"]["approvalUuid"], nullptr);
    EXPECT_EQ(json["outcome"]["result"]["mode"], "dry-run");
    EXPECT_EQ(json["outcome"]["result"]["inventory"], approval["inventory"]);

    for (const std::string json_flag : {"", "--json"}) {
        // `--dry-run` wins over `--confirm`: not even the review request goes out, and the exit
        // status is still 0.
        std::vector<std::string> line = platform(api, {"--dry-run", "--confirm", "deletion", "approve", "c-1",
                                                       "--export", "handed over", "--delete-backups"});
        // The flag goes in front of the whole command line as a global option. The empty entry is
        // skipped, because inserting it would pass an empty argument.
        if (!json_flag.empty()) line.insert(line.begin(), json_flag);
        auto dry = run_harbrix(line);
        EXPECT_EQ(dry.status, 0) << dry.err;
        if (json_flag.empty()) {
            EXPECT_EQ(dry.out, "Would: approve deleting cancellation c-1's environment (export: handed over)\n"
                               "Nothing was sent (--dry-run).\n");
        } else {
            // Comparing the dumped text pins the member order and shows that an unsent outcome has
            // no `result`. The second literal needs the `x` delimiter because its text contains
            // `)"`, which would end a plain raw string early.
            EXPECT_EQ(ordered_json::parse(dry.out).dump(),
                      R"({"kind":"repair","operation":"deletion approve","outcome":{"sent":false,)"
                      R"x("description":"approve deleting cancellation c-1's environment (export: handed over)"}})x");
        }
    }
    api.verify();
}

TEST(PlatformDeletionApprove, ConfirmSendsEveryGivenMemberInNameOrder) {
    FakeApi api;
    // The members are sorted by name although the options below come in another order, starting
    // with `--digest`. A digest given as an empty string is sent as `""`: what counts is that the
    // option was given, not that it has a value.
    api.expect("POST", kCancellation + "/approval")
        .body(R"({"deleteBackups":true,"digest":"","exportDecision":"handed over","mode":"confirm",)"
              R"("retireTenantSecrets":true})")
        .respond_json(200, golden("deletion_approval.json"));
    auto run = run_harbrix(platform(api, {"--confirm", "deletion", "approve", "c-1", "--digest", "", "--export",
                                          "handed over", "--delete-backups", "--retire-tenant-secrets"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "approve deleting cancellation c-1's environment (export: handed over)\n"
              "  digest sha256:8f14e45fceea167a5a36dedd4bea2543\n"
              "  approval 3c4d5e6f-7a8b-4c9d-8e0f-1a2b3c4d5e6f\nDeletion approved.\n");

    // The client does not insist on `--digest` or `--export` itself; it sends the mode alone and
    // leaves the refusal to the API.
    api.expect("POST", kCancellation + "/approval")
        .body(R"({"mode":"confirm"})")
        .respond_json(422, R"({"message":"Invalid.","errors":{"exportDecision":["Required."],"digest":["Required."]}})");
    auto refused = run_harbrix(platform(api, {"--confirm", "deletion", "approve", "c-1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The field names are listed in sorted order, `digest` before `exportDecision`, though the
    // answer has them the other way round. Their messages are left out.
    EXPECT_EQ(refused.err, "harbrix: the API refused the approval of c-1 with 422 in digest, exportDecision\n");
    // An approval must be answered with 200: the body accepted above leads to status 2 when it
    // comes with a 202.
    api.expect("POST", kCancellation + "/approval").respond_json(202, golden("deletion_approval.json"));
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "deletion", "approve", "c-1"})).status, 2);
    api.verify();
}

TEST(PlatformDeletionTeardown, TakesA202LikeA200) {
    FakeApi api;
    api.expect("POST", kCancellation + "/teardown").body(R"({"mode":"dry-run"})").respond_json(200, golden("deletion_teardown.json"));
    auto review = run_harbrix(platform(api, {"deletion", "teardown", "c-1"}));
    EXPECT_EQ(review.status, 0) << review.err;
    EXPECT_EQ(review.out,
              "review: queue the approved teardown of cancellation c-1\n  approved: Nothing removed yet.\n"
              "Teardown queued.\n");

    auto queued = ordered_json::parse(golden("deletion_teardown.json"));
    queued["mode"] = "confirm";
    queued["queued"] = true;
    // For the teardown a 202 is an ordinary answer, and its body is handed on unchanged as the
    // result.
    api.expect("POST", kCancellation + "/teardown").body(R"({"mode":"confirm"})").respond_json(202, queued.dump());
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "--confirm", "deletion", "teardown", "c-1"})).out);
    EXPECT_EQ(json["operation"], "deletion teardown");
    EXPECT_EQ(json["outcome"]["description"], "queue the approved teardown of cancellation c-1");
    EXPECT_EQ(json["outcome"]["result"], queued);

    // A 204 is a success code but carries no body to read, so it ends with status 2. The message
    // names no field, since there was no object in which one could be missing.
    api.expect("POST", kCancellation + "/teardown").respond(204);
    auto no_content = run_harbrix(platform(api, {"--confirm", "deletion", "teardown", "c-1"}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err,
              "harbrix: the API answered the teardown of c-1 with 204 and a body this client could not read\n");
    api.verify();
}

TEST(PlatformDeletionAcceptUnverified, SendsTheReasonOnlyWhenGivenAndTakesOnly200) {
    FakeApi api;
    // This answer has a null `acceptedAt` and no `approvalUuid`, and is still readable; the text
    // then goes straight from the description to the message.
    const std::string accepted = R"({"accepted":false,"acceptedAt":null,"message":"Would accept.","mode":"dry-run"})";
    api.expect("POST", kCancellation + "/unverified-storage-acceptance")
        .body(R"({"mode":"dry-run"})")
        .respond_json(200, accepted);
    auto review = run_harbrix(platform(api, {"deletion", "accept-unverified", "c-1"}));
    EXPECT_EQ(review.status, 0) << review.err;
    // The words in brackets are only for the reader. The request above carries no `reason` member
    // at all.
    EXPECT_EQ(review.out,
              "review: accept that cancellation c-1's storage erasure cannot be proved: (no reason given)\n"
              "Would accept.\n");

    api.expect("POST", kCancellation + "/unverified-storage-acceptance")
        .body(R"({"mode":"confirm","reason":"disk destroyed"})")
        .respond_json(200, R"({"accepted":true,"acceptedAt":"2026-03-02","approvalUuid":"a-1","message":"Accepted.",)"
                           R"("mode":"confirm"})");
    auto confirmed =
        run_harbrix(platform(api, {"--confirm", "deletion", "accept-unverified", "c-1", "--reason", "disk destroyed"}));
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    EXPECT_EQ(confirmed.out,
              "accept that cancellation c-1's storage erasure cannot be proved: disk destroyed\n  approval a-1\n"
              "Accepted.\n");

    // This body was accepted with a 200 above, so the 202 alone makes it unreadable. `--confirm`
    // without `--reason` is still sent, as the error about the API's answer shows.
    api.expect("POST", kCancellation + "/unverified-storage-acceptance").respond_json(202, accepted);
    auto queued = run_harbrix(platform(api, {"--confirm", "deletion", "accept-unverified", "c-1"}));
    EXPECT_EQ(queued.status, 2);
    EXPECT_EQ(queued.err,
              "harbrix: the API answered the acceptance of c-1 with 202 and a body this client could not read\n");
    api.verify();
}

}  // namespace
}  // namespace platform_operations_deletion_test
}  // namespace harbrix::testing
