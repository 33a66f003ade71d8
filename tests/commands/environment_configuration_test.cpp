// `harbrix environment configuration` show, restore, preview, save and apply against the fake
// API: the page read, the review and its scope check, and the bodies that carry the review back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_configuration_test {
namespace {

using nlohmann::ordered_json;

// One path serves two methods: GET reads the page, and PUT carries both save and apply, told apart
// by the `apply` member of the body. Restore and preview append their own segment to it. The
// environment segment is the env-1 passed on the command lines.
const std::string kConfiguration = "/api/v1/c/acme/hosting/environments/env-1/configuration";

// Binary mode keeps the bytes as they are on disk, which matters where a golden file is compared
// with the program's output directly and not parsed first. A file that cannot be opened yields an
// empty string, so a wrong name shows up as a parse exception or a failed comparison.
std::string read_golden(const std::string& name) {
    std::ifstream file(tests_source_dir() / "unit" / "model" / "golden" / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Generation 14, revision sha256:7f3a, no known-good revision, a partial mail relay, two
// declared secrets (app-key set, webhook to be generated on apply).
ordered_json page_answer() { return ordered_json::parse(read_golden("hosting_configuration_page_answer.json")); }

// Generation 7, hash ph-2b1f9c, expiry 1772445600, creates an application, cannot apply yet,
// reviewed for the application "blog".
ordered_json preview_answer() {
    // Each call parses afresh, so a test may alter its copy without changing what another test
    // sees.
    return ordered_json::parse(read_golden("hosting_configuration_preview_answer.json"));
}

// The default text is the document that expect_review looks for in the preview body; a test that
// passes another text needs its own expectation.
std::string write_document(const TempDir& dir, const std::string& text = "applications: []\n") {
    const std::string path = (dir.path() / "hosting.yaml").string();
    // The stream is a temporary, destroyed at the end of this statement. The text is therefore
    // flushed and the file closed before the path is handed to a program that reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The text form of the unaltered page_answer(). Everything is literal except the revision hash,
// which is taken from the golden file. There is no newline at the end: callers add it, and the
// save test puts its description in front.
std::string page_text() {
    const ordered_json page = page_answer();
    return "Environment 3f1c2a9e-8b7d-4e6f-9a01-23456789abcd\n"
           "Desired generation: 14\n"
           "Revision: " + page["revision"]["configHash"].get<std::string>() + "\n"
           "Known good: none recorded\n"
           "Can manage: true  can restore: false\n"
           "Mail relay: partial (no value: MAIL_PASSWORD, MAIL_FROM_ADDRESS)\n"
           "  secret app-key  set  Laravel application key\n"
           "  secret webhook  will generate on apply  Webhook signing secret";
}

TEST(EnvironmentConfigurationShow, PrintsThePageAsTextAndAsTheWholeRecord) {
    FakeApi api;
    // Two answers, one for the text run and one for the --json run.
    api.expect("GET", kConfiguration).times(2).respond_json(200, page_answer().dump());
    auto text = run_harbrix(args(api, {"environment", "configuration", "show", "env-1"}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, page_text() + "\n");

    auto json = run_harbrix(args(api, {"--json", "environment", "configuration", "show", "env-1"}));
    EXPECT_EQ(json.status, 0);
    // Compared as bytes, not as parsed JSON, so indentation, member order and the final newline
    // are all held fixed.
    EXPECT_EQ(json.out, read_golden("hosting_configuration_page_pretty.json"));
}

// Takes two values away from the page and then has the API refuse a read. A null revision must
// read as `none recorded`, and an empty list of relay variables must drop the whole parenthesis
// after `partial`. The expected text also has no secret lines, although the test changes nothing
// but those two members.
TEST(EnvironmentConfigurationShow, APageWithoutRevisionsAndARefusal) {
    FakeApi api;
    ordered_json page = page_answer();
    page["revision"] = nullptr;
    page["mailRelay"]["missing"] = ordered_json::array();
    api.expect("GET", kConfiguration).respond_json(200, page.dump());
    auto bare = run_harbrix(args(api, {"environment", "configuration", "show", "env-1"}));
    EXPECT_EQ(bare.out,
              "Environment 3f1c2a9e-8b7d-4e6f-9a01-23456789abcd\nDesired generation: 14\n"
              "Revision: none recorded\nKnown good: none recorded\nCan manage: true  can restore: false\n"
              "Mail relay: partial\n");

    // The environment is given as `a b`. The path must carry it percent-encoded as a%20b, while
    // the error sentence repeats it as typed. The `no` from the answer's message does not appear
    // in that sentence.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/a%20b/configuration").respond_json(404, R"({"message":"no"})");
    auto missing = run_harbrix(args(api, {"environment", "configuration", "show", "a b"}));
    EXPECT_EQ(missing.err, "harbrix: the API refused environment a b configuration with 404\n");
    // Status 1 marks a refusal by the API; the refusals this program makes over options or a
    // lacking --confirm exit with 2.
    EXPECT_EQ(missing.status, 1);
}

// One text for three outcomes: it follows `harbrix:` when unconfirmed, `Would:` in a dry run, and
// becomes the `description` member in JSON. The 14 comes from the page, which is why no outcome
// can do without reading it.
const std::string kRestoreDescription =
    "Restore the known-good configuration revision for generation 14.\n"
    "  The document is re-applied through normal reconciliation, not written beside it.";

TEST(EnvironmentConfigurationRestore, ReadsThePageUnderEveryGateAndSendsItsGeneration) {
    FakeApi api;
    // One page read for each of the three runs: unconfirmed, dry and confirmed.
    api.expect("GET", kConfiguration).times(3).respond_json(200, page_answer().dump());
    auto refused = run_harbrix(args(api, {"environment", "configuration", "restore", "env-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kRestoreDescription +
                               "\n\nNothing was sent. Pass --confirm to make this change, or --dry-run "
                               "to see it without making it.\n");

    auto dry = run_harbrix(args(api, {"--dry-run", "environment", "configuration", "restore", "env-1"}));
    EXPECT_EQ(dry.out, "Would: " + kRestoreDescription + "\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);

    // Registered only now, after the two runs that must send nothing. The generation in the body
    // is the 14 just read from the page, which ties the restore to the state the user was shown.
    api.expect("POST", kConfiguration + "/restore")
        .header("content-type", "application/json")
        .body(R"({"desiredGeneration":14})")
        .respond_json(201, page_answer().dump());
    auto sent = run_harbrix(args(api, {"--confirm", "--json", "environment", "configuration", "restore", "env-1"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    auto answer = ordered_json::parse(sent.out);
    EXPECT_EQ(answer["sent"], true);
    EXPECT_EQ(answer["description"], kRestoreDescription);
    EXPECT_EQ(answer["result"]["desiredGeneration"], 14);
    // Readiness belongs to --wait, which was not passed, so the member must be left out altogether
    // and not be present as null.
    EXPECT_FALSE(answer.contains("readiness"));
}

// The review of a document for the application "blog": a page read, then the preview.
void expect_review(FakeApi& api, const ordered_json& preview, bool apply) {
    // The page is read first because its generation, 14, goes into the preview request. The
    // preview then answers with generation 7, and the difference lets the save test tell which of
    // the two numbers is sent on.
    api.expect("GET", kConfiguration).respond_json(200, page_answer().dump());
    api.expect("POST", kConfiguration + "/preview")
        .header("content-type", "application/json")
        .body(R"({"applicationKey":"blog","apply":)" + std::string(apply ? "true" : "false") +
              R"(,"desiredGeneration":14,"document":"applications: []\n","origin":"yaml","scope":"application"})")
        .respond_json(200, preview.dump());
}

// A preview writes nothing, so --dry-run must neither hold back its POST nor put `Would:` before
// the text. The key is passed as ` blog ` with spaces, and the body expected by expect_review
// proves that it is trimmed.
TEST(EnvironmentConfigurationPreview, PrintsTheReviewWhateverTheGateFlagsSay) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_document(dir);
    expect_review(api, preview_answer(), false);
    auto run = run_harbrix(args(api, {"--dry-run", "environment", "configuration", "preview", "env-1", "--file",
                                      file, "--scope", "application", "--application-key", " blog "}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Target: za-main · cluster jhb-1 · company acme · environment production\n"
              "Preview at generation 7 (hash ph-2b1f9c):\n"
              "  creates an application\n"
              "  runtime supported  yes\n"
              "  can apply          no\n"
              "  proposed storage   30720 MiB, retention 14 days\n"
              "  commits            2 application(s), requests 2000m / 2048Mi, limits 4000m / 4096Mi\n"
              "  sharing ceiling    CPU 8000m at 50% · memory 8192Mi at 100%\n"
              "  secrets unset      wp-salts\n"
              "  apply unavailable  Set the wp-salts secret first.\n"
              "Inferred:\n"
              "  port     blog 80 http  public  ready check: http-get /\n"
              "  disk     blog/uploads at /var/www/html/wp-content/uploads  10240 MiB  class nvme\n"
              "  reaches  blog → cache\n"
              "notice: The blog application is new and will be created.\n");
}

// The request asks for the application `blog` alone, and the answer has to repeat both the scope
// and the key. Going on without that could let a document meant for one application replace the
// whole environment's. --confirm is passed, so the refusal comes from this check and not from the
// gate, and no PUT is registered.
TEST(EnvironmentConfigurationPreview, AnApplicationReviewTheServerDoesNotConfirmIsRefused) {
    struct Case {
        const char* name;
        ordered_json scope;
        ordered_json key;
    };
    // Each row spoils one half of the confirmation and leaves the other valid. In `another key`
    // the scope is right but the answer says shop where blog was asked for. The nullptr entries
    // become JSON null.
    const Case cases[] = {
        {"no scope", nullptr, "blog"},
        {"environment scope", "environment", "blog"},
        {"another key", "application", "shop"},
        {"no key", "application", nullptr},
    };
    TempDir dir;
    const std::string file = write_document(dir);
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since the checks below are identical for each
        // row.
        SCOPED_TRACE(c.name);
        FakeApi api;
        ordered_json preview = preview_answer();
        preview["scope"] = c.scope;
        preview["applicationKey"] = c.key;
        expect_review(api, preview, false);
        auto run = run_harbrix(args(api, {"--confirm", "environment", "configuration", "save", "env-1", "--file", file,
                                          "--scope", "application", "--application-key", "blog"}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "harbrix: The server did not confirm application-scoped review, so this save could "
                  "replace the whole environment document. Nothing was written. Update Hosting before "
                  "applying a single application, or review the complete environment instead.\n");
    }
}

TEST(EnvironmentConfigurationSave, RefusesBadScopeOptionsBeforeAnyPreview) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_document(dir);
    // One page read per row of the table, so a new row needs a higher count. The options are
    // refused after this read but before the preview, for which nothing is registered.
    api.expect("GET", kConfiguration).times(3).respond_json(200, page_answer().dump());
    // The rows cover a key with an uppercase letter, a key without the scope it needs, and a UUID
    // made only of spaces, which counts as empty.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--scope", "application", "--application-key", "Blog"},
         "--scope application requires --application-key (a lowercase key, at most 63 characters)."},
        {{"--application-key", "blog"}, "--application-key requires --scope application."},
        {{"--application-uuid", "  "}, "--application-uuid needs a workload UUID."},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> line = args(api, {"--confirm", "environment", "configuration", "save", "env-1", "--file", file});
        line.insert(line.end(), options.begin(), options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + message + "\n");
    }
}

const std::string kSaveDescription =
    "Target: za-main · cluster jhb-1 · company acme · environment production\n"
    "Save the reviewed configuration at generation 7:\n"
    "  It creates an application.\n"
    "  It is recorded as a draft revision and is not applied.\n"
    "  It reuses bucket acme-media with 10 GiB from the package, then binds it to this environment "
    "before any application, and buys nothing.\n"
    "  Scope: application; target: blog. Sibling applications and omitted definitions are unchanged.";

// The page says generation 14 and the preview says 7; the PUT must carry 7, along with the
// preview's hash and expiry, so that the server can match the write to what was shown. The preview
// also says it cannot be applied yet, which does not stop a save, because `apply` is false and
// only a draft is recorded.
TEST(EnvironmentConfigurationSave, CarriesThePreviewsHashExpiryAndGenerationBack) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_document(dir);
    expect_review(api, preview_answer(), false);
    api.expect("PUT", kConfiguration)
        .header("content-type", "application/json")
        .body(R"({"applicationKey":"blog","apply":false,"desiredGeneration":7,"document":"applications: []\n",)"
              R"("expiresAt":1772445600,"origin":"yaml","previewHash":"ph-2b1f9c","scope":"application"})")
        .respond_json(200, page_answer().dump());
    auto run = run_harbrix(args(api, {"--confirm", "environment", "configuration", "save", "env-1", "--file", file,
                                      "--scope", "application", "--application-key", "blog"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // On a confirmed run the description is printed too, followed by the page that the PUT
    // answered with.
    EXPECT_EQ(run.out, kSaveDescription + "\n" + page_text() + "\n");
}

// Apply asks for its preview with `apply` true, so the dry run still makes that request. Even with
// --wait there is nothing to follow when nothing was written, so neither a PUT nor a read of the
// environment is registered.
TEST(EnvironmentConfigurationApply, ADryRunPreviewsAndReadsNoEnvironment) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_document(dir);
    ordered_json preview = preview_answer();
    preview["canApply"] = true;
    expect_review(api, preview, true);
    auto run = run_harbrix(args(api, {"--dry-run", "environment", "configuration", "apply", "--wait", "env-1",
                                      "--file", file, "--scope", "application", "--application-key", "blog"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Would: Target: za-main"), std::string::npos);
    EXPECT_NE(run.out.find("Apply the reviewed configuration at generation 7:\n  It creates an application.\n"
                           "  The review reports it can be applied."),
              std::string::npos);
}

TEST(EnvironmentConfigurationApply, WaitFollowsTheEnvironmentAndAddsItsReadiness) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_document(dir);
    ordered_json preview = preview_answer();
    preview["canApply"] = true;
    expect_review(api, preview, true);
    ordered_json saved = page_answer();
    // The write moves the environment from generation 14 to 15, and 15 is the number the wait has
    // to look for.
    saved["desiredGeneration"] = 15;
    api.expect("PUT", kConfiguration)
        .match([](const RecordedRequest& request) { return ordered_json::parse(request.body)["apply"] == true; })
        .respond_json(200, saved.dump());
    ordered_json environment = ordered_json::parse(
        [] {
            std::ifstream in(tests_source_dir() / "unit/model/golden/hosting_environment_answer.json");
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }());
    // The environment reports itself ready with generation 15 both wanted and applied, so the
    // first read already satisfies the wait.
    environment["status"]["status"] = "ready";
    environment["status"]["generation"] = 15;
    environment["status"]["appliedGeneration"] = 15;
    environment["status"]["message"] = "  All applications running. ";
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1").respond_json(200, environment.dump());
    auto run = run_harbrix(args(api, {"--json", "--confirm", "environment", "configuration", "apply", "--wait",
                                      "env-1", "--file", file, "--scope", "application", "--application-key",
                                      "blog"}));
    EXPECT_EQ(run.status, 0) << run.err;
    auto answer = ordered_json::parse(run.out);
    std::vector<std::string> members;
    // ordered_json keeps the members in the order they were printed. A plain nlohmann::json would
    // sort them and put description first, hiding a change of order.
    for (auto it = answer.begin(); it != answer.end(); ++it) members.push_back(it.key());
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // braced list at its commas into extra macro arguments.
    EXPECT_EQ(members, (std::vector<std::string>{"sent", "description", "result", "readiness"}));
    EXPECT_EQ(answer["readiness"]["status"]["appliedGeneration"], 15);
}

}  // namespace
}  // namespace environment_configuration_test
}  // namespace harbrix::testing
