// `harbrix environment mode`, `object-cache`, `references`, `storage-usage`, `outbound-rules`,
// `storage` and the credential rotations, against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_extras_test {
namespace {

using nlohmann::ordered_json;

// Exercises the remaining environment commands against a fake API: mode, object cache, references,
// storage usage, outbound rules, storage classes and credential rotations. Replies are queued
// before each run, and the exact text, JSON or request body is then compared. Two writes, mode and
// outbound rules, first read the current state and send its generation back, so their tests need a
// GET reply ahead of the PUT. The helper here supplies a mode review from live to test at
// generation 3 and splices extra fields in before the closing brace, so an extra must begin with a
// comma.
std::string review(const std::string& extra = "") {
    return R"({"addresses":[],"changes":[],"currentMode":"live","dataHandoverRequired":false,)"
           R"("desiredGeneration":3,"targetMode":"test","warnings":[])" +
           extra + "}";
}

// The verdict line depends on blockedReason: absent gives "May be confirmed now.", present gives
// "Refused now:" and the reason.
TEST(EnvironmentMode, ReviewText) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/mode/review").query("mode=test").respond_json(200, review());
    EXPECT_EQ(run_harbrix(args(api, {"environment", "mode", "review", "env-1", "--to", "test"})).out,
              "Mode: live -> test (generation 3)\nMay be confirmed now.\n");
    // Fills in the optional parts so that each one prints its own line: a change as before ->
    // after, the joined addresses, a warning marked with "!", and the reminder about the data
    // handover.
    api.expect("GET", kEnvironment + "/mode/review")
        .respond_json(200, R"({"addresses":["a.example","b.example"],"blockedReason":"busy","changes":[)"
                           R"({"after":"captured","area":"mail","before":"sent"}],"currentMode":"test",)"
                           R"("dataHandoverRequired":true,"desiredGeneration":7,"targetMode":"live","warnings":["careful"]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "mode", "review", "env-1", "--to", "live"})).out,
              "Mode: test -> live (generation 7)\nRefused now: busy\n  mail: sent -> captured\n"
              "Addresses: a.example, b.example\n! careful\nGoing live needs --data-handover.\n");
    // Same content as review() except for currentMode. "staging" is not a mode the client knows,
    // so the whole body is rejected as unreadable even though the status is 200.
    api.expect("GET", kEnvironment + "/mode/review").respond_json(200, R"({"addresses":[],"changes":[],"currentMode":"staging",)"
                                                                 R"("dataHandoverRequired":false,"desiredGeneration":3,)"
                                                                 R"("targetMode":"test","warnings":[]})");
    auto unreadable = run_harbrix(args(api, {"environment", "mode", "review", "env-1", "--to", "test"}));
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the mode review of environment env-1 with 200 and a body "
                              "this client could not read\n");
}

// Setting the mode takes two requests: a GET of the review for the target mode, then a PUT that
// repeats the generation found there.
TEST(EnvironmentMode, SetNeedsAHandoverToGoLiveAndSendsTheReviewedGeneration) {
    FakeApi api;
    // The handover is demanded before anything else, so even a dry run to live fails without it.
    auto missing = run_harbrix(args(api, {"environment", "mode", "set", "env-1", "--to", "live", "--dry-run"}));
    EXPECT_EQ(missing.err, "harbrix: going live needs --data-handover test_copy_is_current|refreshed_from_source.\n");
    auto dry = run_harbrix(args(api, {"--json", "environment", "mode", "set", "env-1", "--to", "live",
                                      "--data-handover", "refreshed_from_source", "--dry-run"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "mode-write"},
                            {"outcome",
                             {{"sent", false},
                              {"description", "Make this environment live (refreshed_from_source): real mail, outside "
                                              "services and scheduled tasks switch on."}}}}));
    EXPECT_TRUE(api.requests().empty());

    // A blockedReason in the review does not stop the command: the PUT still goes out, carrying
    // generation 3 from this reply. The run passes --data-handover, but the body has no such field
    // because the target is test.
    api.expect("GET", kEnvironment + "/mode/review").query("mode=test").respond_json(200, review(R"(,"blockedReason":"x")"));
    api.expect("PUT", kEnvironment + "/mode")
        .body(R"({"desiredGeneration":3,"mode":"test"})")
        .respond_json(200, R"({"limitations":[],"mode":"test","modeGeneration":4,"previewSignInRequired":false,)"
                           R"("state":"protected"})");
    auto sent = run_harbrix(args(api, {"environment", "mode", "set", "env-1", "--to", "test", "--data-handover",
                                       "refreshed_from_source", "--confirm"}));
    EXPECT_EQ(sent.out, "Return this environment to test protection: mail is captured and outside services are "
                        "blocked from now on.\nRecorded: this environment is now test; the change is applying.\n");

    // This review names test as its target although live was asked for. The PUT still says live,
    // so the mode comes from --to and the review contributes the generation. For live, the
    // handover value is part of the body.
    api.expect("GET", kEnvironment + "/mode/review").query("mode=live").respond_json(200, review());
    api.expect("PUT", kEnvironment + "/mode")
        .body(R"({"dataHandover":"test_copy_is_current","desiredGeneration":3,"mode":"live"})")
        .respond_json(409, R"({"message":"Stale."})");
    auto stale = run_harbrix(args(api, {"environment", "mode", "set", "env-1", "--to", "live", "--data-handover",
                                        "test_copy_is_current", "--confirm"}));
    // A 409 is reported like other refusals, with the action and the code; the reply's "Stale." is
    // not shown.
    EXPECT_EQ(stale.err, "harbrix: the API refused the mode of environment env-1 with 409\n");
}

TEST(EnvironmentObjectCache, ReadsTheChoice) {
    FakeApi api;
    // Two replies, since the read goes out in both runs; --dry-run on the first has no effect on a
    // command that changes nothing.
    api.expect("GET", kEnvironment + "/object-cache")
        .times(2)
        .respond_json(200, R"({"capability":{"available":true,"reason":"kept"},"desiredGeneration":2,"enabled":false,)"
                           R"("environmentUuid":"env-1","status":{"appliedGeneration":2,"generation":2,"message":"",)"
                           R"("status":"ready"}})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "object-cache", "env-1", "--dry-run"})).out,
              "  choice    off\n  can serve can serve it\n  rollout   ready; applied generation 2 of 2 requested\n");
    // The capability's reason, "kept", is missing from the text output but survives in JSON, under
    // a document of exactly two keys.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "object-cache", "env-1"})).out);
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["kind"], "object-cache");
    EXPECT_EQ(json["settings"]["capability"]["reason"], "kept");
}

TEST(EnvironmentReferences, ColumnsSortedFieldsAndCredentials) {
    FakeApi api;
    // The field names test byte order, where capitals come before lower case and a prefix before
    // the longer name: Z, a, ab. One key has 28 characters, more than its column, and must print
    // uncut with a single space after it.
    api.expect("GET", kEnvironment + "/references")
        .respond_json(200, R"({"producers":[{"fields":[{"name":"name","secret":false},{"name":"login","secret":true},)"
                           R"({"name":"host","secret":false}],"key":"orders-db","kind":"database"},)"
                           R"({"fields":[{"name":"ab","secret":false},{"name":"a","secret":true},{"name":"Z","secret":false}],)"
                           R"("key":"a-key-that-is-longer-than-24","kind":"secret"},{"fields":[],"key":"cache","kind":"redis"}]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "references", "env-1"})).out,
              "Producers a configuration document for this environment may reference (3):\n"
              "  database     orders-db                host, login (credential), name\n"
              "  secret       a-key-that-is-longer-than-24 Z, a (credential), ab\n"
              "  redis        cache                    no field\n");
    api.expect("GET", kEnvironment + "/references").times(2).respond_json(200, R"({"producers":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "references", "env-1"})).out,
              "No producers: a configuration document for this environment may not reference anything yet.\n");
    // This JSON output is the bare reply, with no "kind" key around it, unlike that of the object
    // cache.
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "references", "env-1"})).out,
              "{\n  \"producers\": []\n}\n");
}

TEST(EnvironmentStorageUsage, SizesPiecesAndNotes) {
    FakeApi api;
    // The numbers sit on rounding edges. 1073741823 bytes is one short of a GiB, so it stays in
    // MiB and rounds up to 1024. 1342177280 bytes is exactly 1.25 GiB and prints as 1.2, and
    // 524288 bytes is half a MiB and prints as 0. A row without usedBytes reads "not measured".
    api.expect("GET", kEnvironment + "/storage-usage")
        .respond_json(200, R"({"rows":[{"claim":"files","idle":false,"provisionedBytes":1073741824,"usedBytes":1073741823},)"
                           R"({"claim":"db","freeBytes":524288,"idle":true,"provisionedBytes":1342177280,"unreadable":"df failed"}],)"
                           R"("unreadable":"one node was down"})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "storage-usage", "env-1"})).out,
              "  files  1024 MiB of 1.0 GiB\n"
              "  db  not measured of 1.2 GiB, 0 MiB free  idle: almost nothing written against a large allocation"
              "  unreadable: df failed\n\none node was down\n");
    api.expect("GET", kEnvironment + "/storage-usage").times(2).respond_json(200, R"({"rows":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "storage-usage", "env-1"})).out,
              "No volumes are recorded for this environment yet.\n");
    // The reply has no top-level "unreadable", but JSON output still writes it as null.
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "storage-usage", "env-1"})).out,
              "{\n  \"rows\": [],\n  \"unreadable\": null\n}\n");
}

// The applied and desired generations differ on purpose, 4 against 5, so the set test can tell
// which of them is sent back. Optional fields are left out to show how they are filled in.
const std::string kRules =
    R"({"appliedGeneration":4,"desiredGeneration":5,"rules":[{"port":443,"protocol":"TCP"}]})";
// The expected output for kRules, with keys in alphabetical order and the absent appliedRules,
// endPort and rulesAppliedGeneration written as null.
const std::string kRulesPretty =
    "{\n  \"appliedGeneration\": 4,\n  \"appliedRules\": null,\n  \"desiredGeneration\": 5,\n  \"rules\": [\n    {\n"
    "      \"endPort\": null,\n      \"port\": 443,\n      \"protocol\": \"TCP\"\n    }\n  ],\n"
    "  \"rulesAppliedGeneration\": null\n}";

// The rules have no separate text form, so --json must make no difference here.
TEST(EnvironmentOutboundRules, ShowPrintsTheSameJsonInBothModes) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/outbound-rules").times(2).respond_json(200, kRules);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "outbound-rules", "show", "env-1"})).out, kRulesPretty + "\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "outbound-rules", "show", "env-1"})).out,
              kRulesPretty + "\n");
}

TEST(EnvironmentOutboundRules, SetReadsTheRulesThenSendsThemAgainstTheReadGeneration) {
    FakeApi api;
    const std::string description =
        "Change public outbound ports for the whole environment, including tools and jobs.";
    // Each value breaks one rule: lower-case protocol, port as a string, port as a fraction, no
    // protocol, a repeated key, an object instead of an array, empty input, and text after a valid
    // null. The repeated key matters because an ordinary parse would quietly keep one of the two
    // ports.
    for (const char* refused : {R"([{"protocol":"tcp","port":1}])", R"([{"protocol":"TCP","port":"443"}])",
                                R"([{"protocol":"TCP","port":443.0}])", R"([{"port":1}])",
                                R"([{"protocol":"TCP","port":1,"port":2}])", R"({"protocol":"TCP","port":1})", "",
                                "null x"}) {
        auto run = run_harbrix(args(api, {"environment", "outbound-rules", "set", "env-1", "--rules", refused,
                                          "--dry-run"}));
        EXPECT_EQ(run.err, "harbrix: --rules must be null or a JSON array of protocol, port and optional endPort.\n")
            << refused;
        EXPECT_EQ(run.status, 2);
    }
    auto dry = run_harbrix(args(api, {"--json", "environment", "outbound-rules", "set", "env-1", "--rules", "[]",
                                      "--dry-run"}));
    // A dry run here prints sent and description at the top level, without the "kind" and
    // "outcome" wrapper that the mode command uses.
    EXPECT_EQ(ordered_json::parse(dry.out), (ordered_json{{"sent", false}, {"description", description}}));
    EXPECT_TRUE(api.requests().empty());

    struct Case {
        std::string rules, body;
    };
    // null and an empty array must stay distinct in the body. In the third case the unknown key x
    // is dropped, an endPort given as null is sent as null, and one not given is left out; keys
    // are sorted, but the rules keep their order.
    for (const Case& c : std::vector<Case>{
             {" null ", R"({"desiredGeneration":5,"rules":null})"},
             {"[]", R"({"desiredGeneration":5,"rules":[]})"},
             {R"([{"x":{"y":1},"protocol":"UDP","port":53},{"endPort":null,"port":1,"protocol":"TCP"},)"
              R"({"port":2,"endPort":9,"protocol":"TCP"}])",
              R"({"desiredGeneration":5,"rules":[{"port":53,"protocol":"UDP"},{"endPort":null,"port":1,)"
              R"("protocol":"TCP"},{"endPort":9,"port":2,"protocol":"TCP"}]})"}}) {
        // Each run reads before it writes, and the body repeats 5, the desired generation of that
        // read. The output then shows the rules from the PUT reply.
        api.expect("GET", kEnvironment + "/outbound-rules").respond_json(200, kRules);
        api.expect("PUT", kEnvironment + "/outbound-rules").body(c.body).respond_json(200, kRules);
        auto run = run_harbrix(args(api, {"environment", "outbound-rules", "set", "env-1", "--rules", c.rules,
                                          "--confirm"}));
        EXPECT_EQ(run.out, description + "\n" + kRulesPretty + "\n") << c.rules;
    }
}

// One claim type with no classes on offer. The extra text lands inside that object, so it too must
// start with a comma.
std::string choices(const std::string& extra = "") {
    return R"([{"classes":[],"volumeType":"database-data")" + extra + "}]";
}

TEST(EnvironmentStorage, GetSetAndClear) {
    FakeApi api;
    // Without effectiveName the line says new claims "take nothing", and the empty class list
    // leaves a blank after "offered:".
    api.expect("GET", kEnvironment + "/storage").respond_json(200, choices());
    EXPECT_EQ(run_harbrix(args(api, {"environment", "storage", "get", "env-1"})).out,
              "  database-data: new claims take nothing; offered: \n");

    // Neither the claim type nor the class is valid, yet the dry run repeats both unchecked. The
    // same arguments with --confirm fail on the UUID, so that is checked before the claim type.
    auto dry = run_harbrix(args(api, {"environment", "storage", "set", "env-1", "--volume-type", "Nope", "--class",
                                      "not-a-uuid", "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Allocate future Nope claims in environment env-1 from class not-a-uuid\n"
                       "Nothing was sent (--dry-run).\n");
    auto bad = run_harbrix(args(api, {"environment", "storage", "set", "env-1", "--volume-type", "Nope", "--class",
                                      "not-a-uuid", "--confirm"}));
    EXPECT_EQ(bad.err, "harbrix: [not-a-uuid] is not a UUID.\n");
    // Braces and capitals are accepted in the UUID, which lets the check reach the claim type;
    // there case counts, and "Redis-Data" is refused.
    auto capitals = run_harbrix(args(api, {"environment", "storage", "set", "env-1", "--volume-type", "Redis-Data",
                                           "--class", "{3F2A1C4E-5B6D-4E7F-8A9B-0C1D2E3F4A5B}", "--confirm"}));
    EXPECT_EQ(capitals.err,
              "harbrix: [Redis-Data] is not a claim type; use application-files, database-data or redis-data.\n");

    // The body holds the cleaned values: no braces, lower case, no outer spaces. The description
    // echoes the raw arguments, hence the double spaces around redis-data.
    api.expect("PUT", kEnvironment + "/storage")
        .body(R"({"storageClassUuid":"3f2a1c4e-5b6d-4e7f-8a9b-0c1d2e3f4a5b","volumeType":"redis-data"})")
        .respond_json(200, choices(R"(,"effectiveName":"fast")"));
    auto set = run_harbrix(args(api, {"environment", "storage", "set", "env-1", "--volume-type", " redis-data ",
                                      "--class", "{3F2A1C4E-5B6D-4E7F-8A9B-0C1D2E3F4A5B}", "--confirm"}));
    EXPECT_EQ(set.out, "Allocate future  redis-data  claims in environment env-1 from class "
                       "{3F2A1C4E-5B6D-4E7F-8A9B-0C1D2E3F4A5B}\n  database-data: new claims take fast; offered: \n");

    // Clearing is a DELETE followed by a fresh read of the storage classes. Here the DELETE
    // succeeds and the read fails, so the error speaks of the read and the status is 1 although
    // the choice has already been cleared.
    api.expect("DELETE", kEnvironment + "/storage/redis-data").respond(204);
    api.expect("GET", kEnvironment + "/storage").respond_json(500, "{}");
    auto clear = run_harbrix(args(api, {"environment", "storage", "clear", "env-1", "--volume-type", "redis-data",
                                        "--confirm"}));
    EXPECT_EQ(clear.err, "harbrix: the API refused the storage classes of environment env-1 with 500\n");
    EXPECT_EQ(clear.status, 1);

    // The DELETE must answer 204. A 200 is treated as an unreadable reply, and no read is queued
    // after it.
    api.expect("DELETE", kEnvironment + "/storage/redis-data").respond(200, "{}");
    auto wrong = run_harbrix(args(api, {"environment", "storage", "clear", "env-1", "--volume-type", "redis-data",
                                        "--confirm"}));
    EXPECT_EQ(wrong.err, "harbrix: the API answered returning a claim type to the cluster default with 200 and a "
                         "body this client could not read\n");
}

// A full rotation state shared by several commands. It has no phase or uuid, and its version
// differs from the applied one.
const std::string kRotation =
    R"({"appliedVersion":3,"canRetry":false,"canRotate":true,"message":"Rotation idle.","pending":false,"version":4})";

TEST(EnvironmentCredentialRotations, StatusIsTheDefaultAndRotateIsGated) {
    FakeApi api;
    // Without an action word the command reads the status, even with --confirm, so confirming
    // alone cannot start a rotation.
    api.expect("GET", kEnvironment + "/tool-credential-rotation").respond_json(200, kRotation);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "tool-credentials", "env-1", "--confirm"})).out, "Rotation idle.\n");

    auto unconfirmed = run_harbrix(args(api, {"environment", "tool-credentials", "env-1", "rotate"}));
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Start or resume tool credential rotation for environment env-1 in company acme. Tool "
              "sessions close, SSH host fingerprints change and managed applications restart. Customer-owned SFTP "
              "keys are unchanged." +
                  kNothingSent);
    // When both flags are given, --dry-run wins: the outcome has no "result".
    auto dry = ordered_json::parse(
        run_harbrix(args(api, {"--json", "environment", "tool-credentials", "env-1", "rotate", "--dry-run", "--confirm"})).out);
    EXPECT_EQ(dry["kind"], "tool-credentials-write");
    EXPECT_FALSE(dry["outcome"].contains("result"));

    api.expect("POST", kEnvironment + "/services/w-1/credential-rotation")
        .header("content-length", "0")
        .respond_json(202, kRotation);
    auto redis = run_harbrix(args(api, {"environment", "redis-password", "env-1", "w-1", "rotate", "--confirm"}));
    // Only the two ends of the output are compared: the first 60 characters of the description,
    // and the last 16, which are the message's 14 plus the newlines around it.
    EXPECT_EQ(redis.out.substr(0, 60), "Start or resume Redis password rotation for service w-1 in e");
    EXPECT_EQ(redis.out.substr(redis.out.size() - 16), "\nRotation idle.\n");

    // The same body that passed with 202 above is rejected with 200, so a rotation request counts
    // as accepted by its status code as well as its content.
    api.expect("POST", kEnvironment + "/cache-purge-rotation").respond_json(200, kRotation);
    auto wrong = run_harbrix(args(api, {"environment", "purge-tokens", "env-1", "rotate", "--confirm"}));
    EXPECT_EQ(wrong.err, "harbrix: the API answered cache purge-token rotation with 200 and a body this client could "
                         "not read\n");

    // The message is empty, so the line begins with the space that separates it from the version.
    // The tool credential status above prints its message alone. A negative applied version and a
    // missing canRetry are both accepted.
    api.expect("GET", kEnvironment + "/cache-purge-rotation")
        .respond_json(200, R"({"appliedVersion":-1,"canRotate":true,"message":"","pending":false,"version":4})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "purge-tokens", "env-1"})).out, " Version 4 (applied -1).\n");

    // A rotation that has never run may lack its versions, phase and uuid. The body is still
    // readable, and JSON output gives phase and uuid as null.
    api.expect("GET", kEnvironment + "/file-backup-rotation")
        .respond_json(200, R"({"canRetry":false,"canRotate":true,"message":"Never rotated.","pending":false})");
    auto backup = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "backup-password", "env-1"})).out);
    EXPECT_EQ(backup["kind"], "backup-password");
    EXPECT_TRUE(backup["rotation"]["phase"].is_null());
    EXPECT_TRUE(backup["rotation"]["uuid"].is_null());
}

}  // namespace
}  // namespace environment_extras_test
}  // namespace harbrix::testing
