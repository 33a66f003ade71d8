// `harbrix application` deployment subcommands against the fake API: the reads and writes of
// one application's deployment, its builds, its source binding and its releases.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_deployment_test {
namespace {

using nlohmann::ordered_json;

// Checks one application's deployment commands, mostly from two tables of cases. Small builders
// make the JSON answers; subcommands() holds a row for each command with its request, answer and
// printed text, which two tests walk, once for sending and failing and once for the confirmation
// gate. bind_cases() does the same for source binding, where some inputs need up to two lookups
// before the bind. The remaining tests cover JSON forms, failure details and the options of a
// build. Each table row gets its own FakeApi, so no expectation carries over.
const std::string kApp = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1";
// This path belongs to the company and not to the application, so a lookup of connections goes
// outside kApp.
const std::string kRepositoryConnections = "/api/v1/c/acme/hosting/repository-connections";
// Both must be well-formed UUIDs, because the commands refuse a source that is not one before
// sending anything.
const std::string kSelection = "9f1c2b4e-8f3a-4c1d-a7b2-52e1d0c9e4aa";
const std::string kSshSource = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

// The list of pairs becomes a JSON object, because nlohmann's library reads a list of two-element
// entries that begin with strings that way. The fixed attempt 2 is what the expected "attempt 2"
// lines show.
ordered_json build(const std::string& uuid, const std::string& status) {
    return {{"attempt", 2}, {"deployMode", "deploy-when-built"}, {"sourceKind", "github"},
            {"status", status}, {"uuid", uuid}};
}

// `isRunning` is false, which gives the "running no" in the expected text. Tests that need a
// reason or task output add those members afterwards.
ordered_json release(const std::string& uuid, const std::string& status) {
    return {{"artifacts", {{"compatibility", "paired"}, {"explanation", "paired"}, {"releaseUuid", uuid}}},
            {"deployWaiting", false},
            {"imageDigest", "sha256:1"},
            {"isRequested", true},
            {"isRunning", false},
            {"sequence", 4},
            {"status", status},
            {"uuid", uuid}};
}

// Used in two roles: as a repository that a connection offers, and as the source in a deployment.
// `branch` is left out entirely when none is given; when present it is what the "source main" line
// prints.
ordered_json selection(const std::string& uuid, const std::optional<std::string>& branch) {
    ordered_json value{{"configPath", "hosting.yaml"}, {"defaultBranch", "main"}, {"name", "shop"},
                       {"owner", "acme"},             {"private", true},          {"repositoryId", 42},
                       {"uuid", uuid}};
    if (branch) value["branch"] = *branch;
    return value;
}

// A GitHub connection offering one selection.
ordered_json repository_connection(const std::string& uuid, ordered_json offered, bool revoked = false) {
    // The explicit array() keeps the single offered repository a list of one element. Repository
    // 42 inside it later becomes part of the path for its branches.
    return {{"accountLogin", "acme"},
            {"installationId", 7},
            {"repositories", ordered_json::array({std::move(offered)})},
            {"revoked", revoked},
            {"uuid", uuid}};
}

// Without an argument there is no `source` member at all, and source-unbind prints that as "source
// unbound".
ordered_json deployment(std::optional<ordered_json> source = std::nullopt) {
    ordered_json value{{"applicationUuid", "app-1"}, {"autoDeploy", false}, {"availableSources", ordered_json::array()},
                       {"builds", ordered_json::array()}, {"canManage", true}, {"releases", ordered_json::array()},
                       {"sourceKind", "github"}};
    if (source) value["source"] = *source;
    return value;
}

// The contents end with a line break and the expected output has two, so the command adds one of
// its own after the log.
ordered_json build_log() {
    return {{"attempt", 1}, {"available", true}, {"buildUuid", "b-1"}, {"contents", "npm ci\nok\n"},
            {"status", "succeeded"}, {"truncated", false}};
}

// One row drives several checks. `success` also yields the wrong status to try, and the part of
// `text` before the first indented line serves as the expected description at the gate.
struct Subcommand {
    std::vector<std::string> tail;  // after `application`
    std::string method;
    std::string path;           // after the application's path
    std::string body;           // the body sent; empty for none
    int success;                // the status that counts
    std::string answer;         // its body
    std::string subject;        // how failures name the call
    std::string text;           // standard output of the sent command
};

// Rows for writes must end with --confirm, because the gate test removes the last element of
// `tail` to get the bare command. The first element names the command in test traces and picks the
// refusal status for build-cancel.
std::vector<Subcommand> subcommands() {
    const std::string built = build("b-2", "queued").dump();
    // A bind to an SSH source is answered with it in `sshSource`, and no repository selection.
    ordered_json ssh_bound = deployment();
    // Overrides the "github" kind that deployment() sets, so that the bind is answered as an SSH
    // one and the text prints "source ssh site".
    ssh_bound["sourceKind"] = "ssh";
    ssh_bound["sshSource"] = {{"createdAt", "2026-01-01T00:00:00Z"}, {"host", "git.example"},
                              {"hostKeyFingerprint", "SHA256:host"}, {"hostKeyPublic", "ssh-ed25519 AAAA-server"},
                              {"hostKeyType", "ssh-ed25519"},        {"keyFingerprint", "SHA256:key"},
                              {"name", "site"},                      {"port", 22},
                              {"publicKey", "ssh-ed25519 AAAA-deploy"}, {"ref", "main"},
                              {"refKind", "branch"},                 {"repositoryUrl", "git@git.example:acme/site.git"},
                              {"uuid", kSshSource}};
    // A build without options still sends the body `{}`, while retry, cancel, redeploy, prepare
    // and deploy send none. Redeploy is answered with a build and not a release, which is why its
    // text ends in a build line.
    return {
        {{"deployment", "env-1", "app-1"}, "GET", "/deployment", "", 200, deployment().dump(),
         "the deployment for application app-1",
         "Application app-1\n  auto deploy  false\n  builds       0\n  sources      0\n"},
        {{"build-log", "env-1", "app-1", "b-1"}, "GET", "/builds/b-1/log", "", 200, build_log().dump(),
         "the log for build b-1", "npm ci\nok\n\n"},
        {{"build", "env-1", "app-1", "--confirm"}, "POST", "/builds", "{}", 201, built, "a build of application app-1",
         "Build application app-1 from its applied configuration, generation source the bound selection.\n"
         "The source resolves to an exact commit or a measured archive digest; nothing here names a commit or an "
         "image.\n  build b-2  attempt 2  queued\n"},
        {{"build-retry", "env-1", "app-1", "b-1", "--confirm"}, "POST", "/builds/b-1/retry", "", 200, built,
         "build b-1 of application app-1", "Run this build again.\n  build b-2  attempt 2  queued\n"},
        {{"build-cancel", "env-1", "app-1", "b-1", "--confirm"}, "POST", "/builds/b-1/cancel", "", 200, built,
         "build b-1 of application app-1",
         "Stop this build. A running build stops where it is.\n  build b-2  attempt 2  queued\n"},
        {{"source-bind", "env-1", "app-1", "--ssh-source", kSshSource, "--confirm"}, "PUT", "/source",
         R"({"autoDeploy":null,"branch":null,"repositorySelectionUuid":null,"sourceKind":"ssh","sshSourceUuid":")" +
             kSshSource + R"(","tag":null})",
         200, ssh_bound.dump(), "the source binding of application app-1",
         "Deploy this application from SSH source " + kSshSource + ".\n  source ssh site\n"},
        {{"source-unbind", "env-1", "app-1", "--confirm"}, "DELETE", "/source", "", 200, deployment().dump(),
         "the source binding of application app-1",
         "Stop deploying this application from a repository. The running release stays.\n  source unbound\n"},
        {{"redeploy", "env-1", "app-1", "r-1", "--confirm"}, "POST", "/releases/r-1/redeploy", "", 202, built,
         "release r-1 of application app-1",
         "Rebuild release r-1 of application app-1 forward from the source it recorded. The attempt becomes a "
         "candidate; it does not deploy itself.\n  build b-2  attempt 2  queued\n"},
        {{"prepare-image", "env-1", "app-1", "--confirm"}, "POST", "/releases/prepare", "", 202,
         R"({"releaseUuid":"r-9","status":null})", "the image of application app-1",
         "Prepare the image application app-1 declares: resolve its reference, import and verify it in Hosting's "
         "store. It becomes deployable automatically after publication; vulnerability scanning runs separately. "
         "Nothing is deployed by this command.\n  release r-9  preparing\n  Import and verification continue in "
         "the background. Scanning does not delay readiness. Deploy the ready release; this command deploys "
         "nothing.\n"},
        {{"deploy", "env-1", "app-1", "r-1", "--confirm"}, "POST", "/releases/r-1/deploy", "", 200,
         release("r-1", "deploying").dump(), "release r-1 of application app-1",
         "Deploy release r-1 to application app-1.\n  release r-1  deploying  running no\n"},
    };
}

// Puts `application` and the connection options in front of a row's tail, so the rows need not
// repeat them.
std::vector<std::string> application_args(const FakeApi& api, const std::vector<std::string>& tail) {
    std::vector<std::string> all = args(api, {"application"});
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// Each subcommand sends its one request as declared and prints its answer; another 2xx status
// than its own is an answer it cannot read; a refusal carries the status and the request id.
TEST(ApplicationDeployment, EverySubcommandSendsItsRequestAndWordsItsFailures) {
    // Three runs per row: the expected status, another 2xx status, and a refusal. Each expectation
    // is registered just before the run that uses it.
    for (const auto& c : subcommands()) {
        SCOPED_TRACE(c.tail[0]);
        FakeApi api;
        auto& stub = api.expect(c.method, kApp + c.path).respond_json(c.success, c.answer);
        // The body is compared only for rows that declare one; the headers below cover a POST
        // without a body.
        if (!c.body.empty()) stub.body(c.body);
        auto sent = run_harbrix(application_args(api, c.tail));
        EXPECT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, c.text);
        const auto request = api.requests().at(0);
        EXPECT_EQ(request.header("accept"), "application/json");
        EXPECT_EQ(request.header("authorization"), "Bearer t");
        // A POST with no body must still state a length of 0, and must not claim a content type
        // for content it does not have.
        if (!c.body.empty()) {
            EXPECT_EQ(request.header("content-type"), "application/json");
        } else if (c.method == "POST") {
            EXPECT_EQ(request.header("content-length"), "0");
            EXPECT_FALSE(request.header("content-type"));
        }

        // Picks a success status that is wrong for the row: 201 where 200 is expected, and 200
        // where 201 or 202 is. The body is the correct one, so only the status can cause the
        // failure.
        const int other = c.success == 200 ? 201 : 200;
        api.expect(c.method, kApp + c.path).respond_json(other, c.answer);
        auto unreadable = run_harbrix(application_args(api, c.tail));
        EXPECT_EQ(unreadable.status, 2);
        EXPECT_EQ(unreadable.err, "harbrix: the API answered " + c.subject + " with " + std::to_string(other) +
                                      " and a body this client could not read\n");

        // Reads get 404, build-cancel 409 and the other writes 422. The error names the status and
        // the request id, but neither the message nor the detail of the body.
        const int refusal = c.method == "GET" ? 404 : (c.tail[0] == "build-cancel" ? 409 : 422);
        api.expect(c.method, kApp + c.path)
            .respond_json(refusal, R"({"message":"No.","detail":"d"})", {{"X-Request-Id", "req-9"}});
        auto refused = run_harbrix(application_args(api, c.tail));
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err,
                  "harbrix: the API refused " + c.subject + " with " + std::to_string(refusal) + "\nRequest req-9\n");
    }
}

// Writes pass the gate: a dry run sends nothing and prints no result, a write with neither
// flag is refused with its whole description; reads ignore both flags.
TEST(ApplicationDeployment, WritesPassTheGateAndReadsIgnoreIt) {
    for (const auto& c : subcommands()) {
        if (c.method == "GET") continue;
        SCOPED_TRACE(c.tail[0]);
        FakeApi api;
        // Leaves out the final --confirm of the row. The flags added after it are then changed
        // from run to run.
        std::vector<std::string> tail(c.tail.begin(), c.tail.end() - 1);
        tail.emplace_back("--dry-run");
        // Both flags are given together to show that --dry-run wins over --confirm.
        tail.emplace_back("--confirm");
        auto dry = run_harbrix(application_args(api, tail));
        EXPECT_EQ(dry.status, 0) << dry.err;
        // Result lines are indented by two spaces, so the description ends before the first of
        // them: "Run this build again.\n  build b-2" gives "Run this build again." A description
        // with an indented line of its own would be cut short here.
        const std::string description = c.text.substr(0, c.text.find("\n  "));
        EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

        // Replaces --confirm, leaving --dry-run and --json at the end of the command.
        tail.back() = "--json";
        auto json = ordered_json::parse(run_harbrix(application_args(api, tail)).out);
        // Some commands wrap the outcome together with a kind and others print it directly. Both
        // forms must hold the same two members, and a dry run has no result.
        const auto& plain = json.contains("outcome") ? json["outcome"] : json;
        EXPECT_EQ(plain, (ordered_json{{"sent", false}, {"description", description}}));

        // Removes --json and then --dry-run, which leaves the write with no flag at all.
        tail.pop_back();
        tail.pop_back();
        auto unconfirmed = run_harbrix(application_args(api, tail));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
        // Covers all three runs of the row, since they share this fake API.
        EXPECT_TRUE(api.requests().empty());
    }

    // A read sends its request even with --dry-run, so it needs an answer here and ends with
    // status 0.
    FakeApi api;
    api.expect("GET", kApp + "/deployment").respond_json(200, deployment().dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "deployment", "env-1", "app-1", "--dry-run"})).status, 0);
}

// The commands differ in their outer shape: build-retry and source-unbind wrap the outcome under
// the kind "build-write", while redeploy and prepare-image put the result at the top level.
TEST(ApplicationDeployment, SentWritesAnswerInTheirJsonForms) {
    FakeApi api;
    api.expect("POST", kApp + "/builds/b-1/retry").respond_json(200, build("b-2", "queued").dump());
    auto retried = ordered_json::parse(
        run_harbrix(args(api, {"--json", "application", "build-retry", "env-1", "app-1", "b-1", "--confirm"})).out);
    EXPECT_EQ(retried["kind"], "build-write");
    EXPECT_EQ(retried["outcome"]["sent"], true);
    EXPECT_EQ(retried["outcome"]["result"]["uuid"], "b-2");
    EXPECT_EQ(retried["outcome"]["result"]["deployMode"], "deploy-when-built");

    // Redeploy and deploy answer plainly; the redeploy's result is a build, not a release.
    api.expect("POST", kApp + "/releases/r-1/redeploy").respond_json(202, build("b-3", "queued").dump());
    auto redeployed = ordered_json::parse(
        run_harbrix(args(api, {"--json", "application", "redeploy", "env-1", "app-1", "r-1", "--confirm"})).out);
    EXPECT_FALSE(redeployed.contains("kind"));
    EXPECT_EQ(redeployed["result"]["attempt"], 2);

    // The empty status is passed on as an empty string and not turned into null. In the table row
    // the same member is null.
    api.expect("POST", kApp + "/releases/prepare").respond_json(202, R"({"releaseUuid":"r-9","status":""})");
    auto prepared = ordered_json::parse(
        run_harbrix(args(api, {"--json", "application", "prepare-image", "env-1", "app-1", "--confirm"})).out);
    EXPECT_EQ(prepared["result"], (ordered_json{{"releaseUuid", "r-9"}, {"status", ""}}));

    // Source binding prints the deployment whole, absent members as null.
    api.expect("DELETE", kApp + "/source").respond_json(200, deployment().dump());
    auto unbound = ordered_json::parse(
        run_harbrix(args(api, {"--json", "application", "source-unbind", "env-1", "app-1", "--confirm"})).out);
    EXPECT_EQ(unbound["kind"], "build-write");
    EXPECT_EQ(unbound["outcome"]["result"]["interrupted"], nullptr);
    EXPECT_EQ(unbound["outcome"]["result"]["uploadedSource"], nullptr);
}

// Starts from the plain release and build answers and adds the members that tell of a failure;
// each one adds lines to the text in a fixed order.
TEST(ApplicationDeployment, ReleaseAndBuildAnswersTellWhatWentWrong) {
    FakeApi api;
    ordered_json waiting = release("r-1", "failed");
    waiting["deployWaiting"] = true;
    waiting["failureReason"] = "migration failed";
    // `truncated` brings up the notice that only the beginning of the output was kept, which is
    // printed before the contents.
    waiting["taskOutput"] = {{"contents", "SQLSTATE 42\n"}, {"truncated", true}};
    api.expect("POST", kApp + "/releases/r-1/deploy").respond_json(200, waiting.dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "deploy", "env-1", "app-1", "r-1", "--confirm"})).out,
              "Deploy release r-1 to application app-1.\n"
              "  release r-1  failed  running no\n"
              "  will deploy when the current change finishes\n"
              "  Recorded reason (the platform's record): migration failed\n"
              "  What the release task printed:\n"
              "  This is the beginning of the output: the task printed more than is retained.\n"
              "SQLSTATE 42\n\n");

    // A failed build prints its stage, the reference for support and a ready command for reading
    // the log. That command repeats the environment, the application and the company, so it can be
    // run as it stands.
    ordered_json failed = build("b-1", "failed");
    failed["failureStage"] = "install";
    failed["correlationId"] = "corr-1";
    api.expect("POST", kApp + "/builds/b-1/retry").respond_json(200, failed.dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "build-retry", "env-1", "app-1", "b-1", "--confirm"})).out,
              "Run this build again.\n"
              "  build b-1  attempt 2  failed\n"
              "  Failed at: install\n"
              "  Reference to quote to support: corr-1\n"
              "  Read this attempt's output: harbrix application build-log env-1 app-1 b-1 --company acme\n");
}

// The body holds only the given options, trimmed, with UUIDs in their written form; a source
// that is no UUID is refused before the gate.
TEST(ApplicationBuild, TheBodyHoldsTheGivenOptions) {
    // Each case gives the options, the exact body and the words the description uses for the
    // source. An upper-case UUID shows the difference: it is sent in lower case but described as
    // typed.
    const struct {
        std::vector<std::string> options;
        std::string body;
        std::string phrase;
    } cases[] = {
        {{}, "{}", "generation source the bound selection"},
        {{"--source", "  "}, "{}", "generation source the bound selection"},
        {{"--source", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
         R"({"repositorySelectionUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff"})",
         "generation source 6F9619FF-8B86-D011-B42D-00C04FC964FF"},
        {{"--source-upload", " " + kSshSource + " ", "--idempotency-key", " k-1 "},
         R"({"idempotencyKey":"k-1","sourceUploadUuid":")" + kSshSource + R"("})", "staged upload " + kSshSource},
        {{"--ssh-source", kSshSource}, R"({"sshSourceUuid":")" + kSshSource + R"("})", "SSH source " + kSshSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        api.expect("POST", kApp + "/builds").body(c.body).respond_json(201, build("b-2", "queued").dump());
        std::vector<std::string> tail{"application", "build", "env-1", "app-1", "--confirm"};
        tail.insert(tail.end(), c.options.begin(), c.options.end());
        std::vector<std::string> all = args(api, {});
        all.insert(all.end(), tail.begin(), tail.end());
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, 0) << run.err;
        // Only the first line is compared, as that is where the source is named; the rest does not
        // change between the cases.
        EXPECT_TRUE(run.out.starts_with("Build application app-1 from its applied configuration, " + c.phrase + ".\n"))
            << run.out;
    }

    FakeApi api;
    // The position in the message counts from 1, so the `s` at the start of ssh-1 is found at 1.
    // The check runs under --dry-run too.
    auto bad = run_harbrix(args(api, {"application", "build", "env-1", "app-1", "--ssh-source", "ssh-1", "--dry-run"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "harbrix: the build source must name a source UUID: UUID parsing failed: invalid character: "
                       "found `s` at 1\n");
    // Naming two sources fails with status 2 even though each is a valid UUID.
    auto two = run_harbrix(args(api, {"application", "build", "env-1", "app-1", "--source", kSelection,
                                      "--ssh-source", kSshSource, "--dry-run"}));
    EXPECT_EQ(two.status, 2);
    EXPECT_TRUE(api.requests().empty());
}

TEST(ApplicationBuild, AWaitUnderDryRunSendsNothingWhateverTheTimeout) {
    FakeApi api;
    // The timeout is 2^64 - 1, the largest value of an unsigned 64-bit integer. The dry run must
    // accept it and return without waiting for anything.
    auto dry = run_harbrix(args(api, {"application", "build", "env-1", "app-1", "--wait", "--timeout",
                                      "18446744073709551615", "--dry-run"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "Would: Build application app-1 from its applied configuration, generation source the bound selection.\n"
              "The source resolves to an exact commit or a measured archive digest; nothing here names a commit or "
              "an image. Then wait for it and deploy its release once it succeeds.\nNothing was sent (--dry-run).\n");
    // Here --timeout comes without --wait, and the command ends with status 2 before any request.
    auto timeout_alone = run_harbrix(args(api, {"application", "build", "env-1", "app-1", "--timeout", "5"}));
    EXPECT_EQ(timeout_alone.status, 2);
    EXPECT_TRUE(api.requests().empty());
}

// `body` decides whether a PUT is expected and whether --confirm is added; `err` decides which
// outcome is checked. A row that ends in a dry run or needs --confirm without sending must put the
// flag in its own options.
struct BindCase {
    std::string name;
    std::vector<std::string> options;
    std::vector<std::pair<std::string, std::string>> reads;  // path and answer, in order
    std::string body;                                        // the bind request; empty when nothing is sent
    std::string err;                                         // empty when the command succeeds
    std::string out;
};

// Unlike a build, a bind sends every member and writes null for what was not given. This is the
// body for a selection and nothing else.
const std::string kBindBase = R"({"autoDeploy":null,"branch":null,"repositorySelectionUuid":")" + kSelection +
                              R"(","sourceKind":"github","sshSourceUuid":null,"tag":null})";

std::vector<BindCase> bind_cases() {
    // conn-1 is revoked and offers a different selection, while conn-2 and conn-3 offer the same
    // one. The lookup must settle on conn-2, the first that matches.
    const std::string connections =
        ordered_json::array({repository_connection("conn-1", selection("other", std::nullopt), true),
                             repository_connection("conn-2", selection(kSelection, std::nullopt)),
                             repository_connection("conn-3", selection(kSelection, std::nullopt))})
            .dump();
    // Built from the uuid of the chosen connection and the repositoryId 42 that selection() sets.
    // A lookup through conn-3 would ask for a path with no answer registered.
    const std::string branches_path = kRepositoryConnections + "/conn-2/repositories/42/branches";
    const std::string branches = R"({"branches":["main","next"],"defaultBranch":"main","truncated":false})";
    // When the list is cut off, a missing branch proves nothing, so "gone" is accepted with this
    // answer and refused with the complete one.
    const std::string truncated = R"({"branches":["main"],"defaultBranch":"main","truncated":true})";
    const std::string with_branch = R"({"autoDeploy":true,"branch":"next","repositorySelectionUuid":")" + kSelection +
                                    R"(","sourceKind":"github","sshSourceUuid":null,"tag":null})";
    // The tag row swaps the 10 characters of `"tag":null` in kBindBase for the given tag. The rows
    // that bind all expect "source main", because the test answers each bind with the same
    // deployment; that line reflects the answer and not the options.
    return {
        {"selection alone reads nothing", {"--selection", " " + kSelection + " "}, {}, kBindBase, "",
         "Deploy this application from the selected repository.\n  source main\n"},
        {"an SSH source with a branch reads nothing",
         {"--ssh-source", kSshSource, "--branch", "dev", "--source-kind", "ssh", "--auto-deploy", "off"},
         {},
         R"({"autoDeploy":false,"branch":"dev","repositorySelectionUuid":null,"sourceKind":"ssh","sshSourceUuid":")" +
             kSshSource + R"(","tag":null})",
         "", "Deploy this application from SSH source " + kSshSource + " at dev.\n  source main\n"},
        {"a tag is never looked up", {"--selection", kSelection, "--tag", "v1"}, {},
         std::string(kBindBase).replace(kBindBase.find(R"("tag":null)"), 10, R"("tag":"v1")"), "",
         "Deploy this application from the selected repository at v1.\n  source main\n"},
        {"a selection with a branch reads twice, the first connection offering it winning",
         {"--selection", kSelection, "--branch", "next", "--auto-deploy", "on"},
         {{kRepositoryConnections, connections}, {branches_path, branches}},
         with_branch, "",
         "Deploy this application from the selected repository at next, automatically on push.\n  source main\n"},
        {"a truncated list accepts any branch", {"--selection", kSelection, "--branch", "gone", "--dry-run"},
         {{kRepositoryConnections, connections}, {branches_path, truncated}}, "", "",
         "Would: Deploy this application from the selected repository at gone.\nNothing was sent (--dry-run).\n"},
        {"an unlisted branch", {"--selection", kSelection, "--branch", "gone", "--dry-run"},
         {{kRepositoryConnections, connections}, {branches_path, branches}}, "",
         "Branch \"gone\" is not a branch of acme/shop. Its branches: main, next.", ""},
        {"a selection no connection offers", {"--selection", kSshSource, "--branch", "main", "--confirm"},
         {{kRepositoryConnections, connections}}, "",
         "Selection " + kSshSource +
             " is not one of this company's repository selections. List them with `harbrix repository list`.",
         ""},
        {"a kind mismatch", {"--selection", kSelection, "--source-kind", "ssh"}, {}, "",
         "--source-kind ssh does not match the github reference named.", ""},
        {"a blank source", {"--selection", "  "}, {}, "", "source-bind needs exactly one of --selection or --ssh-source.",
         ""},
        {"a source that is no UUID", {"--ssh-source", "ssh-1", "--dry-run"}, {}, "",
         "the binding must name a source UUID: UUID parsing failed: invalid character: found `s` at 1", ""},
    };
}

TEST(ApplicationSourceBind, LooksUpABranchOfASelectionBeforeTheGate) {
    for (const auto& c : bind_cases()) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        // Registers the lookups in the order the command makes them: first the connections, then
        // the branches of the repository found there.
        for (const auto& [path, answer] : c.reads) api.expect("GET", path).respond_json(200, answer);
        if (!c.body.empty()) {
            api.expect("PUT", kApp + "/source").body(c.body).respond_json(200, deployment(selection(kSelection, "main")).dump());
        }
        std::vector<std::string> tail{"source-bind", "env-1", "app-1"};
        tail.insert(tail.end(), c.options.begin(), c.options.end());
        // Added only where a request is expected, so the refusals in the other rows cannot be due
        // to a missing confirmation on a command that would otherwise succeed; those rows bring
        // their own flags.
        if (!c.body.empty()) tail.emplace_back("--confirm");
        auto run = run_harbrix(application_args(api, tail));
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, c.out);
        } else {
            // Every refusal in the table is made by the client itself, even when a lookup came
            // first, so the status is 2. A lookup that the API refuses gives 1, as the runs after
            // the loop show.
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.err + "\n");
        }
        api.verify();
    }

    FakeApi api;
    // The branch makes the lookup necessary even in a dry run, and its failure ends the command
    // before any description is printed.
    api.expect("GET", kRepositoryConnections).respond_json(403, R"({"message":"no"})");
    auto refused = run_harbrix(args(api, {"application", "source-bind", "env-1", "app-1", "--selection", kSelection,
                                          "--branch", "main", "--dry-run"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the GitHub connections with 403\n");
    // The connection id contains a space. It has to be escaped as %20 in the path of the branches
    // request, while the error message shows it as it was given.
    api.expect("GET", kRepositoryConnections)
        .respond_json(200, ordered_json::array({repository_connection("c 1", selection(kSelection, "x"))})
                               .dump());
    api.expect("GET", kRepositoryConnections + "/c%201/repositories/42/branches").respond_json(422, R"({"message":"m","detail":"d"})");
    auto branches = run_harbrix(args(api, {"application", "source-bind", "env-1", "app-1", "--selection", kSelection,
                                           "--branch", "main", "--dry-run"}));
    EXPECT_EQ(branches.err, "harbrix: the API refused the branches of repository 42 through connection c 1 with 422\n");
}

// None of these runs has an answer registered: no source, two sources at once, and an
// --auto-deploy value other than the accepted words all stop with status 2 before a request.
TEST(ApplicationSourceBind, TheParserWantsOneSource) {
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-bind", "env-1", "app-1"})).status, 2);
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-bind", "env-1", "app-1", "--selection", kSelection,
                                     "--ssh-source", kSshSource, "--dry-run"}))
                  .status,
              2);
    // The table above uses on and off for this option; "yes" is not accepted as another way to
    // write on.
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-bind", "env-1", "app-1", "--ssh-source", kSshSource,
                                     "--auto-deploy", "yes", "--dry-run"}))
                  .status,
              2);
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace application_deployment_test
}  // namespace harbrix::testing
