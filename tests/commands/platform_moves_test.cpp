// The operators' repair moves against the fake API: per kind a review with neither flag (the
// exact body, the "review: " label and the digest lines), a dry run that sends nothing, a
// confirmation carrying the proofs, and refusals that print nothing. Bodies stand in name order
// and leave out what was not given.

#include <gtest/gtest.h>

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
namespace platform_moves_test {
namespace {

using nlohmann::ordered_json;

// The trailing slash is part of the prefix, so each test appends the encoded environment id
// directly: "env/1" becomes "env%2F1" and "env 1" becomes "env%201".
const std::string kEnvironments = "/api/v1/platform/hosting/environments/";
// The same uuid in capitals and in small letters. Tests pass the first on the command line and
// expect the second in the request body.
const std::string kClassUpper = "6E7F8A9B-0C1D-4E2F-9A3B-4C5D6E7F8A9B";
const std::string kClass = "6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b";

// The uuid equals kClass, and the snapshot below refers to the same class. The line breaks inside
// the raw string fall between JSON tokens, where whitespace is allowed.
const std::string kStorageClass = R"({"backendName":"ceph-rbd-ssd","backendType":"ceph","clusterName":"jnb1",
    "clusterUuid":"1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f","description":"SSD","enabled":true,
    "kubernetesName":"ceph-ssd","name":"SSD, replicated","reportsUsedBytes":true,"restricted":false,
    "uuid":"6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b","volumeTypes":["application-files"]})";

const std::string kSnapshot = R"({"allowVolumeExpansion":true,"configurationSha256":"3f79bb7b",
    "encrypted":true,"encryptionKmsId":"kms-1","kubernetesName":"ceph-ssd",
    "kubernetesUid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","provisioner":"rbd.csi.ceph.com",
    "reclaimPolicy":"Retain","storageClassUuid":"6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b",
    "volumeBindingMode":"WaitForFirstConsumer"})";

// Joins the class and its snapshot into one migration record. Its status "running" and phase
// "verifying" are what the decision tests later expect on the digest line, so changing them here
// changes that output.
std::string migration() {
    return R"({"capturedAt":"2026-12-16T09:00:00Z","completedSteps":["captured"],"desiredGeneration":12,
        "destinationClaimName":"app-files-v2","destinationStorageClass":)" + kStorageClass +
           R"(,"destinationStorageClassSnapshot":)" + kSnapshot +
           R"(,"failureDetail":null,"open":true,"phase":"verifying","promotedAt":null,"retentionExpiresAt":null,
        "reviewedGeneration":11,"sourceClaimName":"app-files","sourceStorageClass":null,"status":"running",
        "uuid":"2b3c4d5e-6f70-4819-a2b3-c4d5e6f7a8b9","verifiedAt":null})";
}

// A full review whose capacity mixes zero, a negative number and nulls, to show that such values
// are readable. The move command prints inventoryDigest as its digest line, because the answer
// around this review has no digest of its own.
std::string volume_review() {
    return R"({"blockedReason":null,"capacity":{"destinationBytes":1,"fits":true,"headroomBytes":2,"measured":true,
        "purchaseAdmitsReplacement":true,"purchaseStorageMib":3,"reason":"fits","requiredStorageMib":4,
        "sourceFreeBytes":0,"sourceUsedBytes":-1,"stagingFreeBytes":null,"stagingNodePressure":null,
        "stagingRequiredBytes":5},"clusterKey":"jnb1","consumers":["web"],"desiredGeneration":12,
        "destinationAccessMode":"ReadWriteMany","destinationClaimName":"app-files-v2","destinationSizeMib":20480,
        "destinationStorageClass":)" + kStorageClass + R"(,"destinationStorageClassSnapshot":)" + kSnapshot +
           R"(,"destinationVolumeUuid":"4d5e6f70-8192-4a3b-b4c5-d6e7f8a9b0c1","environmentName":"Shop",
        "environmentUuid":"3f0c9a52-7d41-4e8b-9c2a-5b6d7e8f9a01","interruption":"A minute.",
        "inventoryDigest":"sha256:ab12","members":[],"migration":null,"retained":[],"sourceAccessMode":"ReadWriteOnce",
        "sourceClaimName":"app-files","sourceSizeMib":10240,"sourceStorageClass":null,"storageMigration":null})";
}

// The part is put in quotes here, but the digest is inserted as raw JSON. Callers pass either null
// or a string that already has its quotes; a bare digest would make the answer invalid JSON.
std::string step(const std::string& part, const std::string& digest) {
    return R"({"detail":null,"digest":)" + digest + R"(,"migrationUuid":null,"part":")" + part +
           R"(","phase":null,"state":"reviewed"})";
}

TEST(PlatformMoveNode, ReviewsThenConfirmsWithTheProofs) {
    FakeApi api;
    // The slash and the space in the two ids are both percent-encoded, so neither can change the
    // number of path segments.
    const std::string path = kEnvironments + "env%2F1/workloads/w%201/move";
    const std::string destination = "1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e";
    // With neither flag the command still sends a request, in mode "dry-run", so the API can work
    // out the review. Two answers are needed, one for the text run and one for the JSON run.
    api.expect("POST", path)
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"destinationEnvironmentUuid":")" + destination + R"(","mode":"dry-run"})")
        .times(2)
        .respond_json(200, golden("node_move_answer.json"));
    // The destination is typed in capitals, while the expected body and description have it in
    // small letters.
    const std::initializer_list<std::string> review_line{"move", "node", "env/1", "w 1", "--destination",
                                                        "1B2C3D4E-5F6A-4B7C-9D8E-0F1A2B3C4D5E"};
    auto review = run_harbrix(platform(api, review_line));
    EXPECT_EQ(review.status, 0) << review.err;
    // "digest none" refers to the proof given on the command line, which is absent here. The
    // digest on the next line comes from the API's answer and is the one an operator passes back
    // when confirming.
    EXPECT_EQ(review.out, "review: move stopped instance w 1 from env/1 to " + destination +
                              " (digest none)\n  digest sha256:1f2e3d4c\nReview only: nothing was moved.\n");
    auto line = platform(api, review_line);
    // platform() builds the complete line, so the flag is put in front of everything it produced.
    line.insert(line.begin(), "--json");
    auto json = ordered_json::parse(run_harbrix(line).out);
    EXPECT_EQ(json["kind"], "repair");
    EXPECT_EQ(json["operation"], "move node");
    // A review counts as sent because a request did go out. What tells it apart from a real move
    // is the mode and the moved flag inside the result.
    EXPECT_EQ(json["outcome"]["sent"], true);
    EXPECT_EQ(json["outcome"]["description"].get<std::string>().rfind("review: move stopped instance w 1", 0), 0u);
    EXPECT_EQ(json["outcome"]["result"]["mode"], "dry-run");
    EXPECT_EQ(json["outcome"]["result"]["moved"], false);
    // The negative generation passes through unchanged.
    EXPECT_EQ(json["outcome"]["result"]["review"]["destinationGeneration"], -1);

    // --dry-run wins over --confirm. Both registered answers are used up by now, so this run has
    // to manage without the API. Unlike the review, it prints "Would: " and no digest line from an
    // answer.
    auto dry = run_harbrix(platform(api, {"--dry-run", "--confirm", "move", "node", "env/1", "w 1", "--destination",
                                          destination, "--digest", "sha256:1f2e3d4c"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: move stopped instance w 1 from env/1 to " + destination +
                           " (digest sha256:1f2e3d4c)\nNothing was sent (--dry-run).\n");

    // The confirmed answer is the stored review with three fields changed. The empty message shows
    // that its line is printed even so.
    auto moved = ordered_json::parse(golden("node_move_answer.json"));
    moved["mode"] = "confirm";
    moved["moved"] = true;
    moved["message"] = "";
    // A confirmation carries the proofs from the command line. The staged files hash goes only
    // into the body and does not appear in the description.
    api.expect("POST", path)
        .body(R"({"destinationEnvironmentUuid":")" + destination +
              R"(","digest":"sha256:1f2e3d4c","mode":"confirm","stagedFilesSha256":"abc"})")
        .respond_json(200, moved.dump());
    auto confirmed = run_harbrix(platform(api, {"--confirm", "move", "node", "env/1", "w 1", "--destination",
                                                destination, "--digest", "sha256:1f2e3d4c",
                                                "--staged-files-sha256", "abc"}));
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    // The "review: " label is gone after a confirmation. The output ends in two line breaks: one
    // closes the digest line and the other is the empty message.
    EXPECT_EQ(confirmed.out, "move stopped instance w 1 from env/1 to " + destination +
                                 " (digest sha256:1f2e3d4c)\n  digest sha256:1f2e3d4c\n\n");
    api.verify();
}

TEST(PlatformMoveNode, RefusalsPrintNothingAndOnly200Counts) {
    FakeApi api;
    const std::string path = kEnvironments + "e/workloads/w/move";
    const std::string destination = "1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e";
    // No digest was given, so the body has none. The client sends a confirmation without proofs
    // and leaves the refusal to the API.
    api.expect("POST", path)
        .body(R"({"destinationEnvironmentUuid":")" + destination + R"(","mode":"confirm"})")
        .respond_json(422, R"({"message":"No.","errors":{"stagedFilesSha256":["x"],"digest":["y"]}})",
                      {{"x-request-id", "req-7"}});
    auto refused = run_harbrix(platform(api, {"--confirm", "move", "node", "e", "w", "--destination", destination}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The answer lists stagedFilesSha256 before digest, but the message names them in sorted
    // order. A search is used in place of equality, so other lines may stand around this one.
    EXPECT_NE(refused.err.find("harbrix: the API refused the move of w with 422 in digest, stagedFilesSha256\n"),
              std::string::npos)
        << refused.err;

    // The body is the one a 200 is accepted with, so only the status code can make these answers
    // unreadable. The run then exits with 2 and prints nothing on standard output.
    for (int status : {201, 202}) {
        api.expect("POST", path).respond_json(status, golden("node_move_answer.json"));
        auto unreadable = run_harbrix(platform(api, {"move", "node", "e", "w", "--destination", destination}));
        EXPECT_EQ(unreadable.status, 2);
        EXPECT_EQ(unreadable.out, "");
        EXPECT_EQ(unreadable.err, "harbrix: the API answered the move of w with " + std::to_string(status) +
                                      " and a body this client could not read\n");
    }
    // With status 200 the body is read, and the message can name the missing field, which the 201
    // and 202 cases above do not.
    auto incomplete = ordered_json::parse(golden("node_move_answer.json"));
    incomplete.erase("moved");
    api.expect("POST", path).respond_json(200, incomplete.dump());
    EXPECT_EQ(run_harbrix(platform(api, {"move", "node", "e", "w", "--destination", destination})).err,
              "harbrix: the API answered the move of w with 200 and a body this client could not read: the body "
              "carried no `moved` field\n");
    api.verify();
}

TEST(PlatformMoveStorage, SendsAllNineMembersInNameOrderAndPrintsFilesFirst) {
    FakeApi api;
    // The answer holds the database step before the files step and gives a digest only for the
    // files. Both differences show in the expected output.
    const std::string answer = R"({"database":)" + step("database", "null") + R"(,"databaseReview":null,"files":)" +
                               step("files", R"("sha256:f1")") + R"(,"message":"Both parts reviewed.","mode":"confirm"})";
    // The options are typed in another order than the members appear in the body. Zero and -1 are
    // sent because they were given: presence decides, not the value. The pressure flag takes no
    // argument and becomes true.
    api.expect("POST", kEnvironments + "env-1/storage-move")
        .body(R"({"databaseDigest":"sha256:d1","destinationStorageClassUuid":")" + kClass +
              R"(","filesDigest":"sha256:f1","holdDeadlineMinutes":1440,"mode":"confirm","sourceFreeBytes":-1,)"
              R"("sourceUsedBytes":0,"stagingFreeBytes":9,"stagingNodePressure":true})")
        .respond_json(200, answer);
    auto run = run_harbrix(platform(
        api, {"--confirm", "move", "storage", "env-1", "--storage-class", kClassUpper, "--source-used-bytes", "0",
              "--source-free-bytes", "-1", "--staging-free-bytes", "9", "--staging-node-pressure",
              "--files-digest", "sha256:f1", "--database-digest", "sha256:d1", "--hold-deadline-minutes", "1440"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Files come first whatever the order in the answer. The database step has a null digest, so
    // its line ends after "reviewed", even though a database digest was sent.
    EXPECT_EQ(run.out, "advance the storage move of env-1 onto class " + kClass +
                           "\n  files: reviewed digest sha256:f1\n  database: reviewed\nBoth parts reviewed.\n");

    // Seven of the nine members disappear when their options are not given, including the pressure
    // flag, which is left out instead of being sent as false.
    api.expect("POST", kEnvironments + "env-1/storage-move")
        .body(R"({"destinationStorageClassUuid":")" + kClass + R"(","mode":"dry-run"})")
        .respond_json(200, answer);
    auto review = run_harbrix(platform(api, {"move", "storage", "env-1", "--storage-class", kClass}));
    EXPECT_EQ(review.status, 0) << review.err;
    // The answer itself says "confirm" here, yet the label still reads "review: ". It follows from
    // the flags on the command line and not from the mode that comes back.
    EXPECT_EQ(review.out.rfind("review: advance the storage move of env-1 onto class " + kClass + "\n", 0), 0u);

    // The values lie just outside the range: 1440 minutes, one full day, was accepted above, while
    // 0 and 1441 end with status 2. No answer is registered for these runs.
    for (const std::string minutes : {"0", "1441"}) {
        EXPECT_EQ(run_harbrix(platform(api, {"move", "storage", "env-1", "--storage-class", kClass,
                                             "--hold-deadline-minutes", minutes}))
                      .status,
                  2);
    }
    // As with the node move, a complete body does not help when the status is 201.
    api.expect("POST", kEnvironments + "env-1/storage-move").respond_json(201, answer);
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "move", "storage", "env-1", "--storage-class", kClass})).err,
              "harbrix: the API answered the storage move of env-1 with 201 and a body this client could not read\n");
    api.verify();
}

TEST(PlatformMoveVolume, SendsOnlyWhatWasGivenAndShowsTheInventoryDigest) {
    FakeApi api;
    const std::string path = kEnvironments + "env%201/volume-migration";
    const std::string answer =
        R"({"message":"Would migrate.","migrationUuid":null,"mode":"dry-run","review":)" + volume_review() + "}";
    // Without options the body is reduced to the mode, with no null placeholders for the rest.
    api.expect("POST", path).body(R"({"mode":"dry-run"})").respond_json(200, answer);
    auto review = run_harbrix(platform(api, {"move", "volume", "env 1"}));
    EXPECT_EQ(review.status, 0) << review.err;
    // The digest line shows the review's inventoryDigest, which is what the confirmation below
    // passes as --digest.
    EXPECT_EQ(review.out,
              "review: record and start the reviewed volume migration of env 1\n  digest sha256:ab12\n"
              "Would migrate.\n");

    // Both ids are given in capitals and expected in small letters, as the storage class is. Their
    // last characters differ, B and C, so a mix-up of bucket and binding would show in the body.
    const std::string bucket = "AAAAAAAA-0000-4000-8000-00000000000B";
    const std::string binding = "AAAAAAAA-0000-4000-8000-00000000000C";
    // Members stand in name order, whatever the order of the options. The free bytes of 0 and the
    // used bytes of -5 are both sent as given.
    api.expect("POST", path)
        .body(R"({"destinationBucketUuid":"aaaaaaaa-0000-4000-8000-00000000000b","destinationStorageClassUuid":")" +
              kClass +
              R"(","digest":"sha256:ab12","mode":"confirm","sourceBindingUuid":"aaaaaaaa-0000-4000-8000-00000000000c",)"
              R"("sourceFreeBytes":0,"sourceUsedBytes":-5})")
        .respond_json(200, answer);
    auto confirmed = run_harbrix(platform(api, {"--json", "--confirm", "move", "volume", "env 1", "--storage-class",
                                                kClassUpper, "--source-binding", binding, "--destination-bucket",
                                                bucket, "--source-used-bytes", "-5", "--source-free-bytes", "0",
                                                "--digest", "sha256:ab12"}));
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    auto json = ordered_json::parse(confirmed.out);
    EXPECT_EQ(json["operation"], "move volume");
    // The same answer is served for the confirmation although it says "dry-run", and the
    // description has no label, because --confirm was on the command line.
    EXPECT_EQ(json["outcome"]["description"], "record and start the reviewed volume migration of env 1");
    EXPECT_EQ(json["outcome"]["result"]["migrationUuid"], nullptr);
    EXPECT_EQ(json["outcome"]["result"]["review"]["inventoryDigest"], "sha256:ab12");

    // --dry-run alone gives the "Would: " form, while leaving out both flags would ask the API for
    // a review.
    auto dry = run_harbrix(platform(api, {"--dry-run", "move", "volume", "env 1", "--staging-node-pressure"}));
    EXPECT_EQ(dry.out, "Would: record and start the reviewed volume migration of env 1\nNothing was sent (--dry-run).\n");

    // A volume answer needs its review: with null in that place it cannot be used, even with
    // status 200.
    api.expect("POST", path).respond_json(200, R"({"message":"m","mode":"dry-run","review":null})");
    EXPECT_EQ(run_harbrix(platform(api, {"move", "volume", "env 1"})).status, 2);
    api.verify();
}

// The pool move only queues work, so a confirmation may be answered with 202, a status that the
// node move treats as unreadable.
TEST(PlatformMovePoolTenant, ReviewAndConfirmDifferOnlyInModeAndTake202) {
    FakeApi api;
    const std::string path = kEnvironments + "env-1/database-pool-move";
    auto answer = ordered_json::parse(golden("pool_tenant_move_answer.json"));
    api.expect("POST", path).body(R"({"mode":"dry-run","pool":"pool-b"})").respond_json(200, answer.dump());
    auto review = run_harbrix(platform(api, {"move", "pool-tenant", "env-1", "--pool", "pool-b"}));
    EXPECT_EQ(review.status, 0) << review.err;
    // The middle line is taken from the plan in the stored answer, and "Move queued." is its
    // message, shown for a review too.
    EXPECT_EQ(review.out,
              "review: queue moving env-1's database to pool pool-b\n  shop: pool-a -> pool-b\nMove queued.\n");

    api.expect("POST", path).body(R"({"mode":"confirm","pool":"pool-b"})").respond_json(202, answer.dump());
    auto confirmed = run_harbrix(platform(api, {"--json", "--confirm", "move", "pool-tenant", "env-1", "--pool", "pool-b"}));
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    auto json = ordered_json::parse(confirmed.out);
    EXPECT_EQ(json["operation"], "move pool-tenant");
    EXPECT_EQ(json["outcome"]["result"]["queued"], true);
    EXPECT_EQ(json["outcome"]["result"]["plan"]["targetCapacity"], 200);

    // This refusal has no "errors" object, so the message ends after the status code without a
    // list of fields.
    api.expect("POST", path).respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(platform(api, {"move", "pool-tenant", "env-1", "--pool", "pool-b"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the pool move of env-1 with 403\n");
    // Accepting 202 does not extend to 204, which has no body to read.
    api.expect("POST", path).respond(204);
    EXPECT_EQ(run_harbrix(platform(api, {"move", "pool-tenant", "env-1", "--pool", "pool-b"})).status, 2);
    api.verify();
}

TEST(PlatformMoveVolumeDecisions, TheEarlyReasonReachesOnlyTheRetirement) {
    FakeApi api;
    // Two ids go into this path, the environment and the migration "m/1". The tests add
    // "retirement" or "rollback" after the closing slash.
    const std::string migrations = kEnvironments + "env-1/volume-migrations/m%2F1/";
    const std::string decision =
        R"({"accepted":false,"digest":"sha256:ef56","message":"Would retire.","migration":)" + migration() +
        R"(,"mode":"dry-run"})";
    struct Case {
        std::vector<std::string> options;
        std::string body;
    };
    // The cases go from no options to both, and each expected body grows only by what was given.
    // The option --early-reason appears in the body as earlyRetirementReason.
    const std::vector<Case> retirements{
        {{}, R"({"mode":"dry-run"})"},
        {{"--early-reason", "disk full"}, R"({"earlyRetirementReason":"disk full","mode":"dry-run"})"},
        {{"--digest", "d", "--early-reason", "disk full"},
         R"({"digest":"d","earlyRetirementReason":"disk full","mode":"dry-run"})"},
    };
    for (const Case& c : retirements) {
        api.expect("POST", migrations + "retirement").body(c.body).respond_json(200, decision);
        auto line = platform(api, {"move", "volume-retire", "env-1", "m/1"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 0) << run.err;
        // Status and phase come from the migration record, the digest from the answer around it.
        // The early reason is not repeated in the output, so all three cases print the same text.
        // "accepted" is false in the answer, yet the run succeeds, because a review has only to be
        // read.
        EXPECT_EQ(run.out, "review: retire the rollback material of volume migration m/1 of env-1\n"
                           "  running verifying digest sha256:ef56\nWould retire.\n");
    }
    // The verb "volume-return" posts to "rollback". It accepts --early-reason on its line, but the
    // exact body shows that the reason is not sent.
    api.expect("POST", migrations + "rollback")
        .body(R"({"digest":"sha256:ef56","mode":"confirm"})")
        .respond_json(200, decision);
    auto returned = run_harbrix(platform(api, {"--confirm", "move", "volume-return", "env-1", "m/1", "--digest",
                                               "sha256:ef56", "--early-reason", "ignored"}));
    EXPECT_EQ(returned.status, 0) << returned.err;
    EXPECT_EQ(returned.out, "roll volume migration m/1 of env-1 back to its retained source\n"
                            "  running verifying digest sha256:ef56\nWould retire.\n");

    // Only the pool move takes 202; for a rollback the same status makes a complete decision
    // unreadable.
    api.expect("POST", migrations + "rollback").respond_json(202, decision);
    EXPECT_EQ(run_harbrix(platform(api, {"move", "volume-return", "env-1", "m/1"})).err,
              "harbrix: the API answered the rollback of m/1 with 202 and a body this client could not read\n");
    // A refusal leaves standard output empty, so a script that reads it never mistakes the
    // description for a finished step.
    api.expect("POST", migrations + "retirement").respond_json(404, R"({"message":"No."})");
    auto refused = run_harbrix(platform(api, {"--confirm", "move", "volume-retire", "env-1", "m/1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the retirement of m/1 with 404\n");
    api.verify();
}

TEST(PlatformMoveStorageRetire, SendsTheMembersInNameOrderAndPrintsFilesFirst) {
    FakeApi api;
    const std::string path = kEnvironments + "env-1/storage-move/retirement";
    // The digests are the reverse of the storage move's answer: the database step has one and the
    // files step has null.
    const std::string answer = R"({"accepted":true,"database":)" + step("database", R"("sha256:d1")") +
                               R"(,"files":)" + step("files", "null") +
                               R"(,"message":"Retired.","mode":"confirm","parts":[]})";
    // Both digests and the reason are sent as proofs, sorted by name among the other members.
    api.expect("POST", path)
        .body(R"({"databaseDigest":"sha256:d1","destinationStorageClassUuid":")" + kClass +
              R"(","earlyRetirementReason":"space","filesDigest":"sha256:f1","mode":"confirm"})")
        .respond_json(200, answer);
    auto run = run_harbrix(platform(api, {"--confirm", "move", "storage-retire", "env-1", "--storage-class", kClass,
                                          "--files-digest", "sha256:f1", "--database-digest", "sha256:d1",
                                          "--early-reason", "space"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The files line has no digest although --files-digest was given. The output reports the
    // digests in the answer and not those on the command line.
    EXPECT_EQ(run.out, "retire the retained sources of env-1's storage move onto class " + kClass +
                           "\n  files: reviewed\n  database: reviewed digest sha256:d1\nRetired.\n");

    // Without the optional values only the class and the mode remain in the body.
    api.expect("POST", path)
        .body(R"({"destinationStorageClassUuid":")" + kClass + R"(","mode":"dry-run"})")
        .respond_json(200, answer);
    auto review = run_harbrix(platform(api, {"move", "storage-retire", "env-1", "--storage-class", kClass}));
    EXPECT_EQ(review.status, 0) << review.err;
    // An empty `parts` list was accepted in the runs above, but a missing one is an error. The
    // field is required even though the text output has no line for it.
    auto without_parts = ordered_json::parse(answer);
    without_parts.erase("parts");
    api.expect("POST", path).respond_json(200, without_parts.dump());
    EXPECT_EQ(run_harbrix(platform(api, {"move", "storage-retire", "env-1", "--storage-class", kClass})).err,
              "harbrix: the API answered the storage retirement of env-1 with 200 and a body this client could not "
              "read: the body carried no `parts` field\n");
    api.verify();
}

}  // namespace
}  // namespace platform_moves_test
}  // namespace harbrix::testing
