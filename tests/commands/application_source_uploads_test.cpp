// `application source-upload`, `source-uploads`, `source-upload-show` and
// `source-upload-discard` against the fake API: the form as it leaves, the gate before the file
// is looked at, the bare-array lists and the discard that only a 204 completes.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_source_uploads_test {
namespace {

using nlohmann::ordered_json;

// Drives the upload commands through `run_harbrix` against a `FakeApi` and checks exit status,
// stdout, stderr and the requests that arrived. A test registers its expected request and answer
// first, then runs the command, and closes with `verify` or a check that `requests` is empty.
// `upload_record` is the wire form of an upload and `kUploadText` its printed form, so a change to
// one needs the matching change in the other. Across these cases a refusing status exits 1, while
// bad input, a missing confirmation or an unreadable answer exits 2.
const std::string kUploads = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/source/uploads";

// Returns a new object on each call, so a test can erase or overwrite members without touching
// another's copy. It has twelve top-level members, the number the show test counts in the
// command's JSON.
ordered_json upload_record(const std::string& uuid = "up-1") {
    return ordered_json{{"uuid", uuid},
                        {"workloadUuid", "app-1"},
                        {"status", "ready"},
                        {"archiveSha256", "ab12"},
                        {"compressedBytes", 1536},
                        {"expandedBytes", 1048576},
                        {"fileCount", 42},
                        {"createdAt", "2026-03-01T10:00:00Z"},
                        {"detectedRoot", "site"},
                        {"originalFilename", "site.zip"},
                        {"expiresAt", "2026-03-02T10:00:00Z"},
                        {"review",
                         {{"hasLockfile", true},
                          {"hasPackageJson", true},
                          {"lockfileName", "package-lock.json"},
                          {"nodeEngine", ">=20"},
                          {"missing", ordered_json::array()}}}};
}

// Sizes are in steps of 1024: 1536 / 1024 gives 1.5 KiB and 1048576 / 1024 / 1024 gives 1.0 MiB.
// The text has no closing newline, because the list test joins records with one and each caller
// adds the last.
const std::string kUploadText =
    "  upload up-1  ready  site.zip\n"
    "  1.5 KiB compressed, 1.0 MiB expanded, 42 file(s)\n"
    "  root site  sha256 ab12\n"
    "  review: package.json found, package-lock.json, node >=20\n"
    "  missing: nothing \u2014 the archive carries what a build needs.\n"
    "  expires 2026-03-02T10:00:00Z";

// The same sentence serves the dry run, the refusal without a flag and the confirmed write. `path`
// must be the trimmed one, since that is what the command prints.
std::string upload_description(const std::string& path) {
    return "Upload " + path +
           " as the staged source for application app-1.\nThe platform normalizes the archive, measures it and "
           "reviews it; installing dependencies and changing anything\nthat serves is a later build and an explicit "
           "deploy.";
}

// GoogleTest builds a new fixture object for each TEST_F, so files and registered expectations do
// not carry over from one test to the next.
class SourceUpload : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed
    // and the file closed before the path is handed to a command. Binary mode keeps the bytes free
    // of newline translation, which the exact form comparison relies on.
    std::string file(const std::string& name, const std::string& bytes) {
        auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // `flag` is passed on as it is, so a run without any flag cannot go through here; the gate
    // test builds its own argument list for that. `--json` goes in front of everything, ahead of
    // the subcommand.
    RunResult upload(const std::string& path, const std::string& flag, bool json = false) {
        std::vector<std::string> all = args(api, {"application", "source-upload", "env-1", "app-1", "--file", path, flag});
        if (json) all.insert(all.begin(), "--json");
        return run_harbrix(all);
    }
};

TEST_F(SourceUpload, StreamsTheFileAsOneZipPartNamedArchive) {
    // Four signature bytes and 300 fillers make a 304-byte file; the tarball below has no such
    // signature, so the pair shows that content does not affect the part's type.
    const std::string zip = file("site.zip", std::string("PK\x03\x04", 4) + std::string(300, 'z'));
    const std::string tarball = file("project.tar.gz", "not a zip at all");
    api.expect("POST", kUploads)
        .header("authorization", "Bearer t")
        .match(multipart_form_is({{"archive", "site.zip", "application/zip", std::string("PK\x03\x04", 4) + std::string(300, 'z')}}))
        .respond_json(201, upload_record().dump());
    // The padding around the path must be gone both when the file is opened and in the
    // description, which is compared with the bare `zip`.
    auto run = upload("  " + zip + "  ", "--confirm");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, upload_description(zip) + "\n" + kUploadText + "\n");

    // The platform's review decides what an archive is: any name goes as a ZIP, with its own name.
    api.expect("POST", kUploads)
        .match(multipart_form_is({{"archive", "project.tar.gz", "application/zip", "not a zip at all"}}))
        .respond_json(200, upload_record().dump());
    // This answer is a 200 where the first was a 201: both count as success.
    auto json = upload(tarball, "--confirm", true);
    EXPECT_EQ(json.status, 0) << json.err;
    auto answer = ordered_json::parse(json.out);
    EXPECT_EQ(answer["kind"], "source-upload-write");
    EXPECT_EQ(answer["outcome"]["sent"], true);
    EXPECT_EQ(answer["outcome"]["description"], upload_description(tarball));
    EXPECT_EQ(answer["outcome"]["result"]["uuid"], "up-1");
    EXPECT_EQ(answer["outcome"]["result"]["review"]["lockfileName"], "package-lock.json");
    api.verify();

    auto sent = api.requests();
    // Stops the test here if a request is lacking, since the next line indexes both.
    ASSERT_EQ(sent.size(), 2u);
    // A multipart content type carries the boundary, so two equal headers would mean that the
    // boundary was reused.
    EXPECT_NE(sent[0].header("content-type"), sent[1].header("content-type")) << "a fresh boundary each time";
}

TEST_F(SourceUpload, TheGateComesBeforeTheFileIsLookedAt) {
    // The file is never created. A dry run that exits 0 and describes it therefore proves that the
    // path was not opened.
    const std::string missing = (dir.path() / "gone.zip").string();
    auto dry = upload(missing, "--dry-run");
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + upload_description(missing) + "\nNothing was sent (--dry-run).\n");
    auto dry_json = upload(missing, "--dry-run", true);
    // `ordered_json` objects compare in insertion order, so this fixes the order of the members
    // too. An unsent outcome has no `result`.
    EXPECT_EQ(ordered_json::parse(dry_json.out),
              (ordered_json{{"kind", "source-upload-write"},
                            {"outcome", {{"sent", false}, {"description", upload_description(missing)}}}}));

    struct Case {
        std::string path;
        std::string flag;
        std::string err;
    };
    // The rows fix the order of the checks. A blank path fails even in a dry run, so that check
    // precedes the gate; an absent file or a directory is reported only once `--confirm` has
    // passed it. With neither flag the absent file goes unmentioned and the description is printed
    // as the refusal.
    const Case cases[] = {
        {"   ", "--dry-run", "harbrix: --file is required.\n"},
        {missing, "--confirm", "harbrix: --file [" + missing + "] is not a readable file.\n"},
        {dir.str(), "--confirm", "harbrix: --file [" + dir.str() + "] is not a readable file.\n"},
        {missing, "--quiet", "harbrix: " + upload_description(missing) + kNothingSent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.flag);
        std::vector<std::string> all = args(api, {"application", "source-upload", "env-1", "app-1", "--file", c.path});
        // `--quiet` is only a marker in the table for "no flag at all" and never reaches the
        // command.
        if (c.flag != "--quiet") all.push_back(c.flag);
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // Covers both dry runs above as well as the four cases, as they share one fake.
    EXPECT_TRUE(api.requests().empty());
}

TEST_F(SourceUpload, RedirectsAndUnreadableOrOversizedAnswersFail) {
    const std::string zip = file("site.zip", "zip");
    // The errors print the full address. `api_url()` already ends in the `/api/v1` prefix that
    // `kUploads` spells out, so only the rest is appended.
    const std::string url = api.api_url() + "/c/acme/hosting/environments/env-1/applications/app-1/source/uploads";
    ordered_json no_sha = upload_record();
    no_sha.erase("archiveSha256");
    struct Case {
        int status;
        std::string body;
        std::string err;
        int exit;
    };
    // Exit 1 means the API refused, exit 2 that it accepted but the answer was unusable. The last
    // body is well-formed JSON of a little over 9 MiB, and its message differs from the
    // missing-field one: it fails while being read, before its fields matter.
    const Case cases[] = {
        {302, "", "the API refused POST " + url + " with 302\n", 1},
        {422, R"({"message":"Not a ZIP."})", "the API refused POST " + url + " with 422: Not a ZIP.\n", 1},
        {201, no_sha.dump(),
         "the API answered " + url + " with 201 and a body this client could not read: the body carried no "
         "`archiveSha256` field\n",
         2},
        {201, R"({"pad":")" + std::string(9 * 1024 * 1024, 'x') + "\"}",
         "the API answered " + url + " but its body could not be read: ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each answer has a `Location`, but only the 302 could be followed. The expected error
        // names the original address with 302, so the redirect has to be reported and not pursued.
        api.expect("POST", kUploads).respond(c.status, c.body, {{"Content-Type", "application/json"}, {"Location", "/x"}});
        auto run = upload(zip, "--confirm");
        EXPECT_EQ(run.status, c.exit);
        // Only the start is compared, because the oversized case goes on with a reason that the
        // table leaves open.
        EXPECT_TRUE(run.err.starts_with("harbrix: " + c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    api.verify();
}

TEST_F(SourceUpload, FailuresNeverShowTheLoginOfTheApiAddress) {
    const std::string zip = file("site.zip", "zip");
    std::string with_login = api.api_url();
    with_login.insert(std::string("http://").size(), "ops:s3cret@");
    api.expect("POST", kUploads).respond(422, R"({"message":"Not a ZIP."})", {{"Content-Type", "application/json"}});
    // Spelled out in full because `args` would supply the fake's own address, without the login.
    auto run = run_harbrix({"--api-url", with_login, "--token", "t", "--company", "acme", "application", "source-upload",
                            "env-1", "app-1", "--file", zip, "--confirm"});
    EXPECT_EQ(run.status, 1);
    // An exact comparison: the address appears in the error, but with the login removed.
    EXPECT_EQ(run.err, "harbrix: the API refused POST " + api.api_url() +
                           "/c/acme/hosting/environments/env-1/applications/app-1/source/uploads with 422: Not a ZIP.\n");
    api.verify();
}

TEST(SourceUploadReads, ListsAreBareArraysAndShowsNameTheirKind) {
    FakeApi api;
    // Two answers, one for the text run and one for the JSON run.
    api.expect("GET", kUploads).times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-uploads", "env-1", "app-1"})).out,
              "No staged source uploads for this application. Upload one with `application source-upload --file "
              "<path-to.zip>`.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "source-uploads", "env-1", "app-1"})).out),
              (ordered_json{{"kind", "source-uploads"}, {"uploads", ordered_json::array()}}));

    // Takes the other branch of each printed line: 1023 is one short of 1024 and stays in bytes,
    // an empty root gets a phrase, and a null expiry means a build holds the upload. `hasLockfile`
    // false outweighs the lockfile name that is still present. The inner braces of `missing` hold
    // plain strings, not pairs, so they become an array.
    ordered_json bare = upload_record("up-2");
    bare["expiresAt"] = nullptr;
    bare["detectedRoot"] = "";
    bare["review"] = {{"hasLockfile", false}, {"hasPackageJson", false}, {"lockfileName", "yarn.lock"},
                      {"missing", {"package.json", "a lockfile"}}};
    bare["compressedBytes"] = 1023;
    api.expect("GET", kUploads).respond_json(200, ordered_json::array({upload_record(), bare}).dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-uploads", "env-1", "app-1"})).out,
              kUploadText +
                  "\n  upload up-2  ready  site.zip\n"
                  "  1023 B compressed, 1.0 MiB expanded, 42 file(s)\n"
                  "  root the archive's own root  sha256 ab12\n"
                  "  review: no package.json, no lockfile\n"
                  "  missing: package.json, a lockfile\n"
                  "  expires no staging clock: a build has bound it\n");

    // An object around the list is refused even though it holds an empty array; reading it as "no
    // uploads" would hide a changed answer.
    api.expect("GET", kUploads).respond_json(200, R"({"items":[]})");
    auto envelope = run_harbrix(args(api, {"application", "source-uploads", "env-1", "app-1"}));
    EXPECT_EQ(envelope.status, 2);
    EXPECT_TRUE(envelope.err.starts_with("harbrix: the API answered the application's staged source uploads with "
                                         "200 and a body this client could not read"))
        << envelope.err;

    // The slash is encoded, so the identifier stays one path segment. The record that comes back
    // is `up-1`, and the command shows it without comparing the two identifiers.
    api.expect("GET", kUploads + "/a%2Fb").respond_json(200, upload_record().dump());
    auto show = run_harbrix(args(api, {"--json", "application", "source-upload-show", "env-1", "app-1", "a/b"}));
    auto shown = ordered_json::parse(show.out);
    EXPECT_EQ(shown["kind"], "source-upload");
    EXPECT_EQ(shown["upload"]["expiresAt"], "2026-03-02T10:00:00Z");
    EXPECT_EQ(shown["upload"].size(), 12u);
    api.expect("GET", kUploads + "/up-1").respond_json(404, R"({"message":"No such upload."})");
    auto missing = run_harbrix(args(api, {"application", "source-upload-show", "env-1", "app-1", "up-1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("harbrix: the API refused the staged source upload with 404")) << missing.err;
    api.verify();
}

TEST(SourceUploadDiscard, OnlyANoContentAnswerCompletesIt) {
    FakeApi api;
    const std::string description =
        "Discard the staged source upload up-1.\nA build that already used it keeps the copy it was handed, so "
        "nothing that is serving changes.";
    // Flags go after the identifier, so `--json` is exercised here in last place, where `upload`
    // puts it first.
    auto discard = [&](std::initializer_list<std::string> flags) {
        std::vector<std::string> all = args(api, {"application", "source-upload-discard", "env-1", "app-1", "up-1"});
        all.insert(all.end(), flags);
        return run_harbrix(all);
    };
    auto refused = discard({});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);
    // With both flags given, the dry run wins and nothing is sent.
    EXPECT_EQ(discard({"--dry-run", "--confirm"}).out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    api.expect("DELETE", kUploads + "/up-1").times(2).respond(204);
    // A 204 has no record to print, so the description is followed by an empty line where an
    // upload's text would stand.
    EXPECT_EQ(discard({"--confirm"}).out, description + "\n\n");
    EXPECT_EQ(ordered_json::parse(discard({"--json", "--confirm"}).out),
              (ordered_json{{"kind", "source-upload-write"},
                            {"outcome", {{"sent", true}, {"description", description}}}}));

    // The DELETE did reach the API, as `verify` confirms, yet a 200 with a readable message still
    // exits 2 and prints nothing on stdout.
    api.expect("DELETE", kUploads + "/up-1").respond_json(200, R"({"message":"Gone."})");
    auto wrong = discard({"--confirm"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.starts_with("harbrix: the API answered the staged source upload with 200 and a body this "
                                      "client could not read"))
        << wrong.err;
    EXPECT_EQ(wrong.out, "");
    api.verify();
}

}  // namespace
}  // namespace application_source_uploads_test
}  // namespace harbrix::testing
