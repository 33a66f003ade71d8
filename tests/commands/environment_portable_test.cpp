// `harbrix environment portable` preview, prepare, confirm and export against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_portable_test {
namespace {

using nlohmann::ordered_json;

// The preview goes to the environment the platform named (the record's uuid).
const std::string kPreview =
    "/api/v1/c/acme/hosting/environments/9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d/portable-site/preview";

// "Café shop" (cafe-shop), generation 42.
std::string portable_environment_answer() {
    // The generation in this record matters beyond display: the preview test expects 42 to go out
    // as `desiredGeneration`, so changing the golden file breaks the expected request body as
    // well.
    return read_file(tests_source_dir() / "unit/model/golden/hosting_environment_answer.json");
}

// Two sections (hosting ready with two items, email blocked), hash sha256:5d41..., expiry
// 1772443200, one unset secret.
ordered_json portable_preview_answer() {
    // Parsed afresh on each call and returned by value, so a test can alter its own copy, as the
    // prepare and confirm tests do, without touching what another test receives. Tests that need
    // no change just dump it again.
    return ordered_json::parse(read_file(tests_source_dir() / "unit/model/golden/portable_site_preview_answer.json"));
}

// `dir` must stay the first member: members are initialised in declaration order, and both paths
// are built from it. The folder also has to outlive every run that reads the two files, so a test
// keeps one `Files` for its whole body.
struct Files {
    TempDir dir;
    std::string pattern = (dir.path() / "site.yaml").string();
    std::string bindings = (dir.path() / "bindings.json").string();
    Files() {
        // The quotes and the final newline are there to be escaped: this text has to arrive as
        // `site: \"quoted\"\n` in the JSON body. The stream is a temporary, so the file is closed
        // at the end of the statement, before any run reads it.
        std::ofstream(pattern, std::ios::binary) << "site: \"quoted\"\n";
        // Untidy on purpose for the expected body: `z` stands before `a`, `other` is not a
        // bindings family, and only one of the three consents is given.
        std::ofstream(bindings, std::ios::binary)
            << R"({"bindings":{"domains":{"z":"b","a":{"uuid":"x"}},"other":1},"consents":{"autoDeploy":true}})";
    }
};

// What the bindings file in `Files` becomes in the request. Families left out are filled in empty
// (`aliasRecipients` as an array, the others as objects), `other` is dropped, `a` is sorted before
// `z`, and the two consents not given become false.
const std::string kBindingsMembers =
    R"("bindings":{"accessUsers":{},"aliasRecipients":[],"applications":{},"domains":{"a":{"uuid":"x"},"z":"b"},)"
    R"("emailDomains":{},"loginKeys":{},"members":{},"repositories":{},"services":{},"siteUsers":{}},)"
    R"("consents":{"autoDeploy":true,"emailInvitations":false,"serviceAddition":false})";

TEST(EnvironmentPortablePreview, SendsThePatternWithItsBindingsAndPrintsTheReview) {
    FakeApi api;
    Files files;
    // The environment is read first because the preview needs two things from the answer: the uuid
    // for its path and the generation for its body.
    api.expect("GET", kEnvironment).respond_json(200, portable_environment_answer());
    api.expect("POST", kPreview)
        .header("content-type", "application/json")
        .body("{" + kBindingsMembers + R"(,"desiredGeneration":42,"document":"site: \"quoted\"\n"})")
        .respond_json(200, portable_preview_answer().dump());
    // The bindings path is passed with a space on either side and the file is still found, so the
    // option value is trimmed before use. The pattern path is passed as it is.
    auto run = run_harbrix(args(api, {"environment", "portable", "preview", "env-1", "--file", files.pattern,
                                      "--bindings", " " + files.bindings + " "}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The generation printed is 14, from the preview answer, and not the 42 that was sent. The
    // text also shows how an item's optional parts appear: a reused one gets an arrow and its
    // target, a created one its reason in brackets and a next step.
    EXPECT_EQ(run.out,
              "Portable preview for 9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d  format 2026-01  generation 14\n"
              "  hosting  ready\n"
              "    hosting.applications.shop  application shop  reuse  -> 3f1c2a7d-9b10-4a86-9f4e-0b6f2d0e5c1a\n"
              "    hosting.services.cache  service cache  create  (A new Valkey service is added)  next: confirm "
              "the service addition\n"
              "  email  blocked  (Verify the domain first)\n"
              "  Required secrets: STRIPE_KEY, SMTP_PASSWORD\n"
              "  Unset secrets: SMTP_PASSWORD\n"
              "  Blockers: email: the domain shop.example is not verified\n"
              "  Not prepared yet; run `prepare` before `confirm`.\n"
              "  Set each unset secret through the existing configuration secret control before confirming.\n"
              "  Nothing was written. Run `prepare` (draft only) and then `confirm` with the same --file.\n");
}

// No stub is registered on this server, so each message has to come from the local checks on the
// files. Status 2 marks a refusal by the program itself, where a refusal by the API ends in 1.
TEST(EnvironmentPortablePreview, BadFilesAreRefusedBeforeAnythingIsSent) {
    FakeApi api;
    Files files;
    // Opening an output stream this way truncates the file, so each case replaces the one before
    // it and no tail of a longer text remains.
    const auto write = [&](const std::string& text) { std::ofstream(files.bindings, std::ios::binary) << text; };
    // The wording depends on how far the text gets: text that does not parse, then a value that is
    // not an object, then a member of the wrong type. A bad `consents` member is reported as the
    // consents file, though the path is the same. The last case has balanced brackets, 200 deep,
    // and is still refused as not valid JSON, so nesting is limited.
    const std::pair<std::string, std::string> cases[] = {
        {"[1]", "The bindings file [" + files.bindings + "] must contain one JSON object."},
        {"{", "The bindings file [" + files.bindings + "] is not valid JSON."},
        {R"({"bindings":null})", "The bindings file [" + files.bindings + "] must contain one JSON object."},
        {R"({"bindings":{"aliasRecipients":"a"}})",
         "The bindings file [" + files.bindings + "] does not match the bindings contract."},
        {R"({"consents":[]})", "The consents file [" + files.bindings + "] must contain one JSON object."},
        {std::string(200, '[') + std::string(200, ']'), "The bindings file [" + files.bindings + "] is not valid JSON."},
    };
    for (const auto& [text, message] : cases) {
        // Cut to 20 characters so that the case with 400 brackets does not flood a failure report.
        SCOPED_TRACE(text.substr(0, 20));
        write(text);
        auto run = run_harbrix(args(api, {"environment", "portable", "preview", "env-1", "--file", files.pattern,
                                          "--bindings", files.bindings}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + message + "\n");
    }
    // A folder can be named but not read as a file, so this covers the read failure of the pattern
    // itself; no bindings option is given, which leaves the pattern as the only possible cause.
    auto folder = run_harbrix(args(api, {"environment", "portable", "preview", "env-1", "--file", files.dir.str()}));
    EXPECT_EQ(folder.err, "harbrix: the portable pattern file [" + files.dir.str() + "] could not be read\n");
}

TEST(EnvironmentPortablePrepare, TheWriteCarriesTheSecondPreviewsReview) {
    FakeApi api;
    Files files;
    api.expect("GET", kEnvironment).respond_json(200, portable_environment_answer());
    // Hash, expiry and generation all differ from the first preview, so the body expected below
    // can only be built from the second answer. With the first answer the expiry would be
    // 1772443200 instead of 1772443999.
    ordered_json second = portable_preview_answer();
    second["previewHash"] = "sha256:second";
    second["expiresAt"] = 1772443999;
    second["desiredGeneration"] = 15;
    api.expect("POST", kPreview).respond_json(200, portable_preview_answer().dump());
    api.expect("POST", kPreview).respond_json(200, second.dump());
    // The expected body holds just the document and the three review values. The bindings and
    // consents that a preview sends have no place in it.
    api.expect("POST", kEnvironment + "/portable-site/prepare")
        .body(R"({"desiredGeneration":15,"document":"site: \"quoted\"\n","expiresAt":1772443999,)"
              R"("previewHash":"sha256:second"})")
        .respond_json(200, R"({"desiredGeneration":15,"environmentUuid":"env-1","formatVersion":"2026-01",)"
                           R"("prepared":true,"requiredSecrets":[],"sections":[],"unsetSecrets":["X"]})");
    auto run = run_harbrix(args(api, {"--confirm", "environment", "portable", "prepare", "env-1", "--file", files.pattern}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The result lines come from the prepare answer, not from the previews: the preview names
    // STRIPE_KEY and SMTP_PASSWORD, while here the required list is empty and X is unset. Empty
    // lists are spelled out, as "No sections were reviewed." and "none", and the description is
    // printed even though `--confirm` was given.
    EXPECT_EQ(run.out,
              "Record the reviewed portable pattern for Café shop (cafe-shop) as a draft: it saves the composed "
              "hosted configuration with no workloads, so its declared secret names become writable. It creates "
              "no resources, purchases nothing and starts no deployment.\n"
              "  Prepared the draft for env-1 at generation 15; no workloads were created.\n"
              "  No sections were reviewed.\n"
              "  Required secrets: none\n"
              "  Unset secrets: X\n"
              "  Set each unset secret through the existing configuration secret control, then preview and "
              "confirm again.\n");
}

TEST(EnvironmentPortableConfirm, ARejectedPreviewStopsEvenADryRunAndTheCountIsOfCreateAndReuse) {
    FakeApi api;
    Files files;
    // Two runs follow and each reads the environment for itself, hence `times(2)`. The preview
    // stubs are registered one by one, since the two runs need different answers.
    api.expect("GET", kEnvironment).times(2).respond_json(200, portable_environment_answer());
    api.expect("POST", kPreview).respond_json(422, R"({"message":"bad","errors":{"document":["bad"]}})");
    auto rejected = run_harbrix(args(api, {"--dry-run", "environment", "portable", "confirm", "env-1", "--file", files.pattern}));
    EXPECT_EQ(rejected.status, 1);
    // The error names the field that was refused, `document`, and leaves out both the API's
    // message and the text listed under that field. The status is 1 because the API refused.
    EXPECT_EQ(rejected.err,
              "harbrix: the API refused the preview of 9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d with 422 in document\n");

    ordered_json preview = portable_preview_answer();
    // The statuses are now `ready` and `create`, which makes the count 1. The `ready` section adds
    // nothing, although the items inside it are themselves marked reuse and create, so it is the
    // section's own status that counts.
    preview["sections"][1]["status"] = "create";
    api.expect("POST", kPreview).respond_json(200, preview.dump());
    // No stub for the confirm request exists, so this run has to end at the description. With
    // `--json` the description is a member of the printed object, which is why the output is
    // parsed rather than compared as text.
    auto dry = run_harbrix(args(api, {"--dry-run", "--json", "environment", "portable", "confirm", "env-1", "--file",
                                      files.pattern}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(ordered_json::parse(dry.out)["description"],
              "Record 1 reviewed section(s) of Café shop (cafe-shop) as accepted desired state. This creates or "
              "reuses only; nothing is removed, reset, purchased or deployed.");
}

// Three statuses for one rule: only the exact word `included` counts as covered, so `Included` is
// reported as a gap. The file name climbs out of its folder, so that a test can tell printing the
// name from using it as a path.
const std::string kExportAnswer =
    R"({"coverage":[{"reason":"r1","section":"hosting","status":"included"},)"
    R"({"reason":"not verified","section":"email","status":"skipped"},)"
    R"({"reason":"r3","section":"dns","status":"Included"}],)"
    R"("document":"site: 1\n","environmentUuid":"env-1","filename":"../../etc/cafe.yaml",)"
    R"("formatVersion":"2026-01","mediaType":"application/yaml"})";

TEST(EnvironmentPortableExport, PrintsTheDocumentWithTheGapsOnStandardError) {
    FakeApi api;
    TempDir dir;
    const auto selection = dir.path() / "selection.json";
    // Only `domains` is given, plus a member the selection does not know. The expected body has
    // the missing members filled in, lists as empty and flags as false, and `extra` left out.
    std::ofstream(selection, std::ios::binary) << R"({"domains":["shop.example"],"extra":true})";
    api.expect("POST", kEnvironment + "/portable-site/export")
        .header("content-type", "application/json")
        .body(R"({"selection":{"access":false,"dns":[],"domains":["shop.example"],"emailDomains":[],)"
              R"("sections":[],"sources":false}})")
        .respond_json(200, kExportAnswer);
    auto run = run_harbrix(args(api, {"environment", "portable", "export", "env-1", "--selection", selection.string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The document already ends in a newline and printing adds one more, hence two. The file
    // written by `--out` gets the document's own bytes without that addition.
    EXPECT_EQ(run.out, "site: 1\n\n");
    // The gaps go to standard error, so redirecting standard output captures the pattern alone.
    // The section with status `included` and reason `r1` gets no line.
    EXPECT_EQ(run.err, "coverage: email skipped - not verified\ncoverage: dns Included - r3\n");

    // Without `--selection` the request has no body at all, which the zero length checks; an
    // object full of defaults would be a different request.
    api.expect("POST", kEnvironment + "/portable-site/export").header("content-length", "0").respond_json(200, kExportAnswer);
    auto json = run_harbrix(args(api, {"--json", "environment", "portable", "export", "env-1"}));
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(ordered_json::parse(json.out)["filename"], "../../etc/cafe.yaml");

    // A member that is left out gets its default, but one that is present as null breaks the
    // contract. The program refuses this itself with status 2.
    std::ofstream(selection, std::ios::binary) << R"({"domains":null})";
    auto contract = run_harbrix(args(api, {"environment", "portable", "export", "env-1", "--selection", selection.string()}));
    EXPECT_EQ(contract.status, 2);
    EXPECT_EQ(contract.err, "harbrix: The selection file [" + selection.string() +
                                "] does not match the selection contract.\n");
}

TEST(EnvironmentPortableExport, OutReplacesTheFileWholeAndOnlyPrintsTheServersName) {
    FakeApi api;
    TempDir dir;
    const auto out = dir.path() / "pattern.yaml";
    // 26 bytes of old content against 8 new ones: writing over the start without truncating would
    // leave a tail that the comparison below catches.
    std::ofstream(out, std::ios::binary) << "old content that is longer";
    api.expect("POST", kEnvironment + "/portable-site/export").respond_json(200, kExportAnswer);
    auto run = run_harbrix(args(api, {"environment", "portable", "export", "env-1", "--out", out.string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  Wrote ../../etc/cafe.yaml to " + out.string() + ".\n");
    EXPECT_EQ(read_file(out), "site: 1\n");
    // One entry in the folder means that no temporary file was left beside the pattern, and that
    // nothing was created there under the server's name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    api.expect("POST", kEnvironment + "/portable-site/export").respond_json(200, kExportAnswer);
    // The parent folder does not exist and is not created for the user; the save fails with status
    // 2 and names the path that was asked for.
    const auto nowhere = dir.path() / "missing" / "pattern.yaml";
    auto failed = run_harbrix(args(api, {"environment", "portable", "export", "env-1", "--out", nowhere.string()}));
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "harbrix: the export file [" + nowhere.string() + "] could not be written\n");
}

// A file that is written into (here one of two hard links, which a renamed file would split)
// on a share that tells of a full quota only at the flush, as NFS does on write-back: the
// refused save leaves what `>` leaves, the new bytes alone, never the old tail after them.
TEST(EnvironmentPortableExport, AQuotaToldOnlyAtTheFlushLeavesTheNewBytesAlone) {
    FakeApi api;
    TempDir dir;
    const auto out = dir.path() / "pattern.yaml";
    const std::string old = "old content, longer than the new";
    // Both names lead to one inode, so reading `other` afterwards tells whether the save wrote
    // into the file or put a new one in its place. The old text is 32 bytes, longer than the new
    // 8, so a leftover tail would show.
    write_file(dir.path() / "other", old);
    std::filesystem::create_hard_link(dir.path() / "other", out);
    api.expect("POST", kEnvironment + "/portable-site/export").respond_json(200, kExportAnswer);
    auto run = run_harbrix(args(api, {"environment", "portable", "export", "env-1", "--out", out.string()}),
                           {.env = save_seams_environment({SaveSeam::LateQuota})});
    EXPECT_EQ(run.status, 2);
    // The failure says what the file holds.
    EXPECT_EQ(run.err, "harbrix: the export file [" + out.string() +
                           "] could not be written; the old content of " + out.string() +
                           " could not be put back, so it holds what was written of the new "
                           "content\n");
    EXPECT_EQ(read_file(out), "site: 1\n");
    // The second name shows the new bytes too, so the link was not split even though the save
    // failed.
    EXPECT_EQ(read_file(dir.path() / "other"), "site: 1\n");
    api.verify();
}

// The recipe shared by the tests below: what is saved, how to run the save against a given target,
// and which texts success and refusal must print for a path. The target supplies both the path and
// the way the command is started, so the callback must use `target.run` and not `run_harbrix`.
RedirectedSave pattern_save() {
    return {
        .name = "pattern.yaml",
        .bytes = "site: 1\n",
        .save =
            [](const SaveTarget& target) {
                // A new server for each save keeps the expectation to that one run, and `verify`
                // then checks it before the result is handed back.
                FakeApi api;
                api.expect("POST", kEnvironment + "/portable-site/export").respond_json(200, kExportAnswer);
                auto run = target.run(
                    args(api, {"environment", "portable", "export", "env-1", "--out", target.path().string()}));
                api.verify();
                return run;
            },
        .out = [](const std::string& out) { return "  Wrote ../../etc/cafe.yaml to " + out + ".\n"; },
        .refused = [](const std::string& out) { return "harbrix: the export file [" + out + "] could not be written\n"; },
    };
}

// The reference for this group is what the shell's `>` does to the same path. The tests differ in
// what they ask of the machine, so a failure points to the condition involved.
TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWould) {
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, pattern_save());
}

// Extended attributes and access lists belong to the inode. Replacing the file by renaming another
// over it would lose them unless they were copied, while writing into it keeps them.
TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldOverAttributesAndAccessLists) {
    expect_saves_as_redirection(SaveTargetNeeds::Attributes, pattern_save());
}

// A file made by this user and renamed into place would change the owner, which a redirection
// never does.
TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldOverAnotherUsersFiles) {
    expect_saves_as_redirection(SaveTargetNeeds::AnotherUser, pattern_save());
}

// Linux can refuse to follow a link in a sticky, world-writable folder when the link belongs
// neither to the user following it nor to the folder's owner, so ordinary permissions alone do not
// predict the result.
TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldPastALinkPlantedInAStickyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::ProtectedLinks, pattern_save());
}

TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldPastAFilePlantedInAStickyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::ProtectedFiles, pattern_save());
}

TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldOverInodeFlags) {
    expect_saves_as_redirection(SaveTargetNeeds::InodeFlags, pattern_save());
}

// In an append-only folder on Linux new names can be added but none renamed or removed, so a save
// that relies on swapping files cannot work there.
TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldInAnAppendOnlyFolder) {
    expect_saves_as_redirection(SaveTargetNeeds::AppendOnly, pattern_save());
}

TEST(EnvironmentPortableExport, OutIsWrittenAsOpeningThePathForWritingWouldWhereNamelessFilesAreRefusedOrCannotBeNamed) {
    // A nameless file can fail at two points, when it is made and when it is given its name. Each
    // seam blocks one of them, and the saves must come out the same by the remaining way.
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, pattern_save(), SaveSeam::NoNamelessFiles);
    expect_saves_as_redirection(SaveTargetNeeds::Nothing, pattern_save(), SaveSeam::NoDescriptorLinks);
}

// The path is free when the save starts and taken before it ends, a race that the fixed targets
// above do not cover, hence the separate helper.
TEST(EnvironmentPortableExport, AFilePutAtANewPathWhileItIsWrittenTakesThePattern) {
    expect_saves_into_a_file_put_in_place(pattern_save());
}

}  // namespace
}  // namespace environment_portable_test
}  // namespace harbrix::testing
