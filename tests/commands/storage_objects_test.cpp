// `harbrix storage objects`, `delete-object`, `download-url` and `upload-url` against the fake
// API. A signed URL reaches standard output and never standard error, and asking for one is no
// write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace storage_objects_test {
namespace {

using nlohmann::ordered_json;
using namespace storage_fixtures;

// Used with GET to list and DELETE to remove, both with their arguments in the query, and with
// /grants appended to ask for a signed URL.
const std::string kObjects = kStorage + "/u-1/objects";

// The second object leaves out etag and lastModified, and the page claims to be truncated while
// its nextToken is null. Both are cases the printed text has to cope with.
const std::string kPage =
    R"({"nextToken":null,"objects":[{"etag":"\"e1\"","key":"photos/a.jpg","lastModified":"2026-12-15T09:00:00Z",)"
    R"("size":1572864},{"key":"photos/b.jpg","size":1073741824}],"truncated":true})";

// Runs the same page through four sets of flags to show which query each one sends and which
// heading it prints.
TEST(StorageObjects, OnePageAndTheQueryItIsAskedWith) {
    // Blank values, a no-break space among them, are dropped as if the flag were absent. Others
    // are trimmed and encoded: " photos/ " becomes photos%2F and " t 1 " becomes t+1. The limit is
    // sent unjudged, so -5 reaches the API, and 0 is not mistaken for no limit.
    const struct {
        std::vector<std::string> flags;
        std::string query;
        std::string heading;
    } cases[] = {
        {{}, "", "Objects:"},
        {{"--prefix", " \u00a0 ", "--continuation-token", "  "}, "", "Objects:"},
        {{"--prefix", " photos/ ", "--continuation-token", " t 1 ", "--limit", "-5"},
         "prefix=photos%2F&continuationToken=t+1&limit=-5", "Objects under photos/:"},
        {{"--limit", "0"}, "limit=0", "Objects:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // A fresh fake API for each case keeps an expectation left over from one case from
        // answering the next.
        FakeApi api;
        std::vector<std::string> argv = storage_args(api, {"objects", "u-1"});
        argv.insert(argv.end(), c.flags.begin(), c.flags.end());
        api.expect("GET", kObjects).match(json_accept).query(c.query).respond_json(200, kPage);
        // 1572864 bytes are 1.5 MiB and print as 2 MiB, while 1073741824 bytes are exactly 1.0
        // GiB. The second line ends after its size because that object has no lastModified.
        EXPECT_EQ(run_harbrix(argv).out,
                  c.heading +
                      "\n"
                      "  photos/a.jpg  2 MiB  2026-12-15T09:00:00Z\n"
                      "  photos/b.jpg  1.0 GiB\n"
                      "This page is truncated. Continue with --continuation-token (none returned).\n");
    }
}

// Checks an empty page, a last page and a truncated page with a token, in text and partly in JSON.
TEST(StorageObjects, AnEmptyPageAndTheJsonAnswer) {
    FakeApi api;
    // An empty page can still be marked truncated and carry a token. The text then just says none,
    // so the token t-2 is found in the JSON output alone.
    const std::string empty = R"({"nextToken":"t-2","objects":[],"truncated":true})";
    api.expect("GET", kObjects).times(2).respond_json(200, empty);
    EXPECT_EQ(run_harbrix(storage_args(api, {"objects", "u-1", "--prefix", "logs/"})).out, "Objects under logs/: none.\n");
    // Without --prefix the JSON still has a prefix member, as an empty string and not as null.
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"objects", "u-1", "--json"})).out),
              (ordered_json{{"kind", "objects"},
                            {"bucketUuid", "u-1"},
                            {"prefix", ""},
                            {"page", ordered_json::parse(empty)}}));

    // With truncated false the text says that this is every object, even though a nextToken is
    // present: the flag decides, not the token.
    api.expect("GET", kObjects)
        .times(2)
        .respond_json(200, R"({"nextToken":"t-3","objects":[{"key":"a","size":0}],"truncated":false})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"objects", "u-1"})).out, "Objects:\n  a  0 MiB\nThat is every object.\n");
    // A size of 0 is kept as a number, whereas the etag and lastModified that were not sent become
    // null.
    EXPECT_EQ(ordered_json::parse(run_harbrix(storage_args(api, {"objects", "u-1", "--json"})).out)["page"]["objects"][0],
              (ordered_json{{"etag", nullptr}, {"key", "a"}, {"lastModified", nullptr}, {"size", 0}}));
    // The counterpart of kPage: truncated and with a token, so the hint can name t-4 to continue
    // with.
    api.expect("GET", kObjects).respond_json(200, R"({"nextToken":"t-4","objects":[{"key":"a","size":0}],"truncated":true})");
    EXPECT_TRUE(run_harbrix(storage_args(api, {"objects", "u-1"}))
                    .out.ends_with("This page is truncated. Continue with --continuation-token t-4.\n"));
    api.expect("GET", kObjects).respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(storage_args(api, {"objects", "u-1"})).err,
              "harbrix: the API refused the objects in bucket u-1 with 403\n");
}

// A key of blanks is caught before the gate flags matter, and in the same words for the three
// commands that take --key.
TEST(StorageObjects, BlankKeysAreRefusedBeforeAnything) {
    FakeApi api;
    for (const char* command : {"delete-object", "download-url", "upload-url"}) {
        // --dry-run does not turn the usage error into a preview; the status is 2, not 0.
        auto refused = run_harbrix(storage_args(api, {"--dry-run", command, "u-1", "--key", " \t "}));
        EXPECT_EQ(refused.status, 2) << command;
        EXPECT_EQ(refused.err, "harbrix: --key is required: the object's key inside the bucket.\n");
    }
}

// Takes one deletion through the gate, the request, the printed result and two failing answers.
// The key is trimmed at its ends, while the space inside it stays.
TEST(StorageDeleteObject, GateQueryAndNoContent) {
    FakeApi api;
    const std::string description =
        "Delete object a b.txt from bucket u-1 (acme): it is removed everywhere it is stored and there is no undo. A "
        "client may write that key again afterwards.";
    EXPECT_EQ(run_harbrix(storage_args(api, {"delete-object", "u-1", "--key", " a b.txt "})).err,
              "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(storage_args(api, {"--dry-run", "--confirm", "delete-object", "u-1", "--key", " a b.txt "})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // The key travels in the query and not in the path, where its inner space becomes a plus sign.
    // No body is sent and no Accept header, since success is a 204 without content.
    api.expect("DELETE", kObjects)
        .query("key=a+b.txt")
        .match([](const RecordedRequest& r) { return r.body.empty() && !r.header("accept"); })
        .times(2)
        .respond(204);
    EXPECT_EQ(run_harbrix(storage_args(api, {"--confirm", "delete-object", "u-1", "--key", " a b.txt "})).out,
              description + "\nDeleted object a b.txt from bucket u-1. There is no undo.\n");
    auto json =
        ordered_json::parse(run_harbrix(storage_args(api, {"--confirm", "--json", "delete-object", "u-1", "--key", "a b.txt"})).out);
    EXPECT_EQ(json["result"], (ordered_json{{"kind", "object-deleted"}, {"bucketUuid", "u-1"}, {"key", "a b.txt"}}));

    // A 200 does not count as a deletion even with a valid JSON body: 204 is the one success
    // status accepted here.
    api.expect("DELETE", kObjects).respond_json(200, "{}");
    auto unreadable = run_harbrix(storage_args(api, {"--confirm", "delete-object", "u-1", "--key", "a b.txt"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered object a b.txt in bucket u-1 with 200 and a body this client could not read\n");
    // The refusal names the object and the rejected field key, and ends with status 1.
    api.expect("DELETE", kObjects).respond_json(422, R"({"message":"Held.","errors":{"key":["x"]}})");
    auto refused = run_harbrix(storage_args(api, {"--confirm", "delete-object", "u-1", "--key", "a b.txt"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused object a b.txt in bucket u-1 with 422 in key\n");
}

// The query parameter X-Amz-Signature is the text the failing runs below look for, so renaming it
// here means changing that search too.
const std::string kUrl = "https://s3.example/b-media/a.txt?X-Amz-Signature=0123456789abcdef";

// Asking for a signed URL is a POST but changes nothing stored, so it goes through the same with
// --dry-run or with no gate flag at all.
TEST(StorageGrants, SentWhateverTheGateFlagsSayAndPrintedOnStandardOutputOnly) {
    // Each command fixes the direction it sends and the HTTP method it gets back: download goes
    // with GET and upload with PUT.
    const struct {
        const char* command;
        const char* direction;
        const char* method;
    } cases[] = {{"download-url", "download", "GET"}, {"upload-url", "upload", "PUT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        FakeApi api;
        const std::string grant = std::string(R"({"expiresAt":"2026-12-17T12:15:00Z","key":"a.txt","method":")") +
                                  c.method + R"(","url":")" + kUrl + R"("})";
        // The body is compared as exact text, with direction before key and the key trimmed. Two
        // answers are registered, for the text run and the JSON run.
        api.expect("POST", kObjects + "/grants")
            .header("content-type", "application/json")
            .match(json_accept)
            .body(std::string(R"({"direction":")") + c.direction + R"(","key":"a.txt"})")
            .times(2)
            .respond_json(200, grant);
        // --dry-run is given on purpose: the request must still be sent and the real URL printed.
        auto text = run_harbrix(storage_args(api, {"--dry-run", c.command, "u-1", "--key", " a.txt "}));
        EXPECT_EQ(text.err, "");
        // The URL stands alone on the first line, so a caller can take that line without parsing
        // the explanation under it.
        EXPECT_EQ(text.out, kUrl + "\n\n" + c.method +
                                " on a.txt, valid until 2026-12-17T12:15:00Z.\n"
                                "The URL is the whole authorization for that one request and it is short-lived: ask "
                                "again for a fresh one.\n");
        auto json = run_harbrix(storage_args(api, {"--json", c.command, "u-1", "--key", "a.txt"}));
        EXPECT_EQ(json.err, "");
        EXPECT_EQ(ordered_json::parse(json.out), (ordered_json{{"kind", "grant"}, {"grant", ordered_json::parse(grant)}}));

        // A grant this client cannot read still held the URL; it stays off standard error.
        api.expect("POST", kObjects + "/grants").respond_json(201, grant);
        // Here expiresAt is a number instead of a text, which makes the body unreadable although
        // the status is right. The answer before it has a good body but the status 201.
        api.expect("POST", kObjects + "/grants").respond_json(200, R"({"expiresAt":7,"key":"a.txt","method":"GET","url":")" + kUrl + R"("})");
        // One run for each of the two answers just registered.
        for (int run = 0; run < 2; ++run) {
            auto failed = run_harbrix(storage_args(api, {c.command, "u-1", "--key", "a.txt"}));
            EXPECT_EQ(failed.status, 2);
            EXPECT_EQ(failed.out, "");
            // Looking for the parameter name instead of the whole URL also catches a shortened or
            // partly quoted URL.
            EXPECT_EQ(failed.err.find("X-Amz-Signature"), std::string::npos) << failed.err;
        }
        // The sentence says "an object" and leaves out the key, unlike the refusal of
        // delete-object, which names it.
        api.expect("POST", kObjects + "/grants").respond_json(404, R"({"message":"No such key."})");
        auto missing = run_harbrix(storage_args(api, {c.command, "u-1", "--key", "a.txt"}));
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "harbrix: the API refused an object in bucket u-1 with 404\n");
    }
}

}  // namespace
}  // namespace storage_objects_test
}  // namespace harbrix::testing
