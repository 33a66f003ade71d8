// `harbrix storage keys`, `rotate`, `revoke` and `encryption` against the fake API. The secret
// access key of a new key reaches standard output once, and never standard error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_keys_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// One path serves three commands: GET lists the keys, POST issues a new one, and DELETE takes the
// credential as a further segment.
const std::string kKeys = kStorage + "/u-1/credentials";
const std::string kRotation = kStorage + "/u-1/encryption-rotation";
// Has to stay above kIssued, which splices it in: namespace-scope objects of one file that are
// built at run time are initialized in the order they are defined.
const std::string kSecret = "wJdvqABhvDYDA/E6CENBR+wNbEscUUeXEGORJCNNY";

// Covers a list with a revoked and a pending key, an empty list and a refusal. Text leaves out
// what a key does not have, while JSON prints it as null.
TEST(StorageKeys, TextAndJson) {
    FakeApi api;
    // Answered twice, for the text run and the JSON run. The second key carries neither
    // activatedAt nor revokedAt, which is what separates the two outputs below.
    api.expect("GET", kKeys).match(json_accept).match(no_query).times(2).respond_json(200, R"({"items":[)"
        R"({"accessKeyHint":"HBX…9Z1","activatedAt":"2026-12-01T10:05:00Z","createdAt":"2026-12-01T10:00:00Z",)"
        R"("revokedAt":"2026-12-10T08:00:00Z","state":"revoked","uuid":"c-1"},)"
        R"({"accessKeyHint":"HBX…4Q2","createdAt":"2026-12-10T08:00:00Z","state":"pending","uuid":"c-2"}]})");
    // The revoked column appears for c-1 alone, since c-2 has no revokedAt. The activatedAt of c-1
    // is not part of the text at all.
    EXPECT_EQ(run_harbrix(storage_args(api, {"keys", "u-1"})).out,
              "Access keys of bucket u-1:\n"
              "  HBX…9Z1  c-1  revoked  issued 2026-12-01T10:00:00Z  revoked 2026-12-10T08:00:00Z\n"
              "  HBX…4Q2  c-2  pending  issued 2026-12-10T08:00:00Z\n");
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"keys", "u-1", "--json"})).out);
    EXPECT_EQ(json["kind"], "keys");
    EXPECT_EQ(json["bucketUuid"], "u-1");
    // Comparing the dumped text fixes the member order as well as the values: the null activatedAt
    // stands between accessKeyHint and createdAt, although the answer never sent it.
    EXPECT_EQ(json["keys"]["items"][1].dump(),
              R"({"accessKeyHint":"HBX…4Q2","activatedAt":null,"createdAt":"2026-12-10T08:00:00Z","revokedAt":null,)"
              R"("state":"pending","uuid":"c-2"})");

    // An empty list is a sentence in text but stays an empty items array in JSON, so a script can
    // read both cases in the same way.
    api.expect("GET", kKeys).times(2).respond_json(200, R"({"items":[]})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"keys", "u-1"})).out, "Bucket u-1 has issued no access key.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"keys", "u-1", "--json"})).out)["keys"].dump(),
              R"({"items":[]})");
    // The printed refusal is built from the bucket and the status; the API's own message "No."
    // does not appear in it.
    api.expect("GET", kKeys).respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"keys", "u-1"})).err,
              "harbrix: the API refused the keys of bucket u-1 with 403\n");
}

// The same description serves three outcomes: after "harbrix: " when no flag is given, after
// "Would: " in a dry run, and as the first line once the write was confirmed.
const std::string kIssue =
    "Issue a new access key for bucket u-1 (acme). The secret is printed once in the answer and cannot be read "
    "again; the previous key stays valid until the new one is authorized.";
const std::string kIssued = R"({"accessKeyHint":"HBX…9Z1","accessKeyId":"HBXAKIA9Z1","createdAt":"2026-12-16T12:00:00Z",)"
                            R"("secretAccessKey":")" + kSecret + R"(","state":"pending","uuid":"c-3"})";

// Follows a rotation from the unconfirmed description to the issued key, then through three
// answers the client cannot use and one refusal. The secret may appear in standard output of a
// successful run and nowhere else.
TEST(StorageRotate, TheSecretIsPrintedOnceOnStandardOutput) {
    FakeApi api;
    EXPECT_EQ(run_harbrix(storage_args(api, {"rotate", "u-1"})).err, "harbrix: " + kIssue + kNothingSent);
    // With both flags given, --dry-run wins over --confirm and nothing is posted.
    EXPECT_EQ(run_harbrix(storage_args(api, {"rotate", "u-1", "--dry-run", "--confirm"})).out,
              "Would: " + kIssue + "\nNothing was sent (--dry-run).\n");

    // The POST has no body but must still state a content-length of 0. The two answers are used by
    // the text run and the JSON run that follow.
    api.expect("POST", kKeys)
        .match(json_accept)
        .match([](const RecordedRequest& r) { return r.body.empty() && r.header("content-length") == "0"; })
        .times(2)
        .respond_json(200, kIssued);
    auto text = run_harbrix(storage_args(api, {"rotate", "u-1", "--confirm"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
              kIssue +
                  "\n"
                  "  access key id      HBXAKIA9Z1\n"
                  "  secret access key  " + kSecret + "\n"
                  "  key hint           HBX…9Z1\n"
                  "  state              pending\n"
                  "\n"
                  "This is the only time the secret access key is printed. It is not stored on this machine and the\n"
                  "platform cannot show it again: put it in the environment's own secret store now. The previous key\n"
                  "stays valid until this one is authorized.\n");
    auto json = run_harbrix(storage_args(api, {"rotate", "u-1", "--confirm", "--json"}));
    EXPECT_EQ(json.err, "");
    // Equality of ordered_json objects depends on member order, so this checks that the issued key
    // is passed on with its members in the order of kIssued, secret included.
    EXPECT_EQ(ordered_json::parse(json.out)["result"],
              (ordered_json{{"kind", "issued"}, {"issued", ordered_json::parse(kIssued)}}));

    // Answers that fail still carried the secret; none of it reaches standard error.
    api.expect("POST", kKeys).respond_json(201, kIssued);
    std::string missing_state = kIssued;
    // The literal must match the text of kIssued exactly: if find came back with npos, erase would
    // throw. Its trailing comma goes too, which keeps the rest valid JSON and leaves the absent
    // field as the one thing wrong.
    missing_state.erase(missing_state.find(R"("state":"pending",)"), std::string(R"("state":"pending",)").size());
    api.expect("POST", kKeys).respond_json(200, missing_state);
    // Valid JSON, but an array where an object is needed, so the error has no field to name. The
    // secret sits inside it to show that the body is not echoed.
    api.expect("POST", kKeys).respond_json(200, R"(["h","id","t",")" + kSecret + R"(",7,"u"])");
    // Listed in the order the three answers were registered: a 201 with a good body, a 200 without
    // state, and a 200 holding an array. The first shows that a readable body is not enough,
    // because the status must be 200.
    const std::vector<std::string> sentences = {
        "harbrix: the API answered bucket u-1 with 201 and a body this client could not read\n",
        "harbrix: the API answered bucket u-1 with 200 and a body this client could not read: the body carried no "
        "`state` field\n",
        "harbrix: the API answered bucket u-1 with 200 and a body this client could not read\n",
    };
    // After the failure's own words, that the key was issued and its secret lost.
    const std::string lost =
        "Issue a new access key for bucket u-1 (acme). The secret is printed once in the answer "
        "and cannot be read again; the previous key stays valid until the new one is "
        "authorized.\nThe API carried out this write and issued a secret that cannot be shown "
        "again; it was not shown.\n";
    // Each run takes the next registered answer, so the sentences and the expectations above have
    // to be kept in step.
    for (const std::string& sentence : sentences) {
        auto failed = run_harbrix(storage_args(api, {"rotate", "u-1", "--confirm"}));
        // Status 2 marks an answer that could not be read; the refusal further down ends with 1.
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, sentence + lost);
        // Already implied by the comparison above, but it states the rule by itself and keeps
        // holding if the expected wording is ever edited.
        EXPECT_EQ(failed.err.find(kSecret), std::string::npos);
    }
    // A refusal issued no key, so the notice about a lost secret must be absent. Of the errors
    // object the field name bucket is printed, not its text "limit" and not the message.
    api.expect("POST", kKeys).respond_json(422, R"({"message":"Too many keys.","errors":{"bucket":["limit"]}})");
    auto refused = run_harbrix(storage_args(api, {"rotate", "u-1", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused bucket u-1 with 422 in bucket\n");
}

// The credential is trimmed once and then used in that form in the description, the request path,
// the confirmation, the JSON result and the refusal.
TEST(StorageRevoke, TheTrimmedCredentialEverywhere) {
    FakeApi api;
    // U+2003 is an em space, so trimming has to cover Unicode blanks and not just ASCII ones. A
    // credential that is blank after trimming is a usage error even with --confirm.
    auto blank = run_harbrix(storage_args(api, {"revoke", "u-1", " \u2003 ", "--confirm"}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: revoke needs the credential uuid of the key to stop.\n");

    const std::string description =
        "Revoke access key c/1 of bucket u-1 (acme): it stops working at the gateway and cannot be restored. The "
        "bucket's other issued keys are unchanged, and a replacement is issued by `storage rotate`.";
    // No flag is given, so the description goes to standard error; it already shows c/1 without
    // the surrounding spaces.
    EXPECT_EQ(run_harbrix(storage_args(api, {"revoke", "u-1", " c/1 "})).err, "harbrix: " + description + kNothingSent);
    // The slash inside the credential must be sent as %2F. Left as it is, it would split the
    // credential into two path segments, c and 1.
    api.expect("DELETE", kKeys + "/c%2F1")
        .match([](const RecordedRequest& r) { return r.body.empty() && !r.header("accept"); })
        .times(2)
        .respond(204);
    EXPECT_EQ(run_harbrix(storage_args(api, {"revoke", "u-1", " c/1 ", "--confirm"})).out,
              description + "\nRevoked access key c/1 of bucket u-1. It stops working at the gateway and cannot be "
                            "restored.\n");
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"revoke", "u-1", "c/1", "--confirm", "--json"})).out);
    // The JSON result holds the credential as it was typed, c/1, not the encoded form used in the
    // path.
    EXPECT_EQ(json["result"], (ordered_json{{"kind", "revoked"}, {"bucketUuid", "u-1"}, {"credentialUuid", "c/1"}}));

    api.expect("DELETE", kKeys + "/c%2F1").respond_json(404, R"({"message":"Gone."})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"revoke", "u-1", "c/1", "--confirm"})).err,
              "harbrix: the API refused key c/1 of bucket u-1 with 404\n");
}

// The bare rotation object. The POST answers with exactly this, while the GET wraps it in a
// rotation member.
const std::string kRotationAnswer = R"({"completedAt":null,"objectsRewritten":10,"observedAt":"2026-12-16T12:00:00Z",)"
                                    R"("phase":"waiting_for_uploads","retainedVersions":3,"totalObjects":20,"uuid":"r-1"})";
// Built from kRotationAnswer: the phase waiting_for_uploads is printed as words, 10 of 20 is
// objectsRewritten of totalObjects, and the 3 is retainedVersions.
const std::string kRotationLine =
    "Bucket u-1: waiting for uploads. Objects processed: 10 of 20. 3 retained object version(s) still need the "
    "previous key.";

// Reading the status is no write, so --dry-run does not hold the request back and --confirm is not
// needed.
TEST(StorageEncryption, TheStatusReadIgnoresTheGate) {
    FakeApi api;
    // A null rotation means that none exists; it is a normal answer and not an unreadable body.
    api.expect("GET", kRotation).match(json_accept).times(2).respond_json(200, R"({"rotation":null})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"--dry-run", "encryption", "u-1"})).out,
              "Bucket u-1 has no encryption-key rotation.\n");
    // The word status is optional: this run names it and the one above does not, and both send the
    // same GET. In JSON the null is kept.
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"--json", "encryption", "u-1", "status"})).out),
              (ordered_json{{"kind", "encryption-rotation"}, {"bucketUuid", "u-1"}, {"rotation", nullptr}}));

    // Here the rotation is present inside its wrapper; text reduces it to one line and JSON passes
    // on the whole object.
    api.expect("GET", kRotation).times(2).respond_json(200, R"({"rotation":)" + kRotationAnswer + "}");
    EXPECT_EQ(run_harbrix(storage_args(api, {"encryption", "u-1"})).out, kRotationLine + "\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"--json", "encryption", "u-1"})).out)["rotation"],
              ordered_json::parse(kRotationAnswer));
    api.expect("GET", kRotation).respond_json(401, R"({"message":"Who?"})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"encryption", "u-1"})).err,
              "harbrix: the API refused encryption-key rotation with 401\n");
}

// Starting a rotation is a write and so needs --confirm. Its success is a 202, and the output
// reports progress rather than a finished rotation.
TEST(StorageEncryption, StartingARotationIsAcceptedNotDone) {
    FakeApi api;
    const std::string description =
        "Rotate the encryption key of bucket u-1 in company acme. New writes use the replacement key while existing "
        "objects are re-encrypted in the background. Storage stays available; the previous key is kept until "
        "retained versions no longer need it.";
    // Without a flag the description is printed to standard error, and no POST has been registered
    // at this point.
    EXPECT_EQ(run_harbrix(storage_args(api, {"encryption", "u-1", "rotate"})).err, "harbrix: " + description + kNothingSent);
    api.expect("POST", kRotation)
        .match([](const RecordedRequest& r) { return r.body.empty() && r.header("content-length") == "0"; })
        .times(2)
        .respond_json(202, kRotationAnswer);
    // The description comes first and then the same progress line that the status read prints.
    EXPECT_EQ(run_harbrix(storage_args(api, {"--confirm", "encryption", "u-1", "rotate"})).out,
              description + "\n" + kRotationLine + "\n");
    auto json = ordered_json::parse(run_harbrix(storage_args(api, {"--confirm", "--json", "encryption", "u-1", "rotate"})).out);
    EXPECT_EQ(json["result"], (ordered_json{{"kind", "encryption-rotation"},
                                            {"bucketUuid", "u-1"},
                                            {"rotation", ordered_json::parse(kRotationAnswer)}}));

    // The body is the one that was just accepted, but the status is 200 and not 202, so the answer
    // counts as unreadable. No lost-secret notice follows, as a rotation answer carries no secret.
    api.expect("POST", kRotation).respond_json(200, kRotationAnswer);
    auto unreadable = run_harbrix(storage_args(api, {"--confirm", "encryption", "u-1", "rotate"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered encryption-key rotation with 200 and a body this client could not read\n");
    // The name after "in" is the key of the errors object, here rotation; the message "Busy." is
    // not printed.
    api.expect("POST", kRotation).respond_json(422, R"({"message":"Busy.","errors":{"rotation":["running"]}})");
    auto refused = run_harbrix(storage_args(api, {"--confirm", "encryption", "u-1", "rotate"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused encryption-key rotation with 422 in rotation\n");
}

}  // namespace
}  // namespace storage_keys_test
}  // namespace harbrix::testing
