// `harbrix environment show`, `scale`, `reconcile` and `profile` against the fake API, and
// the order in which an environment command meets its failures.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace environment_test {
namespace {

using nlohmann::ordered_json;

// Runs the environment subcommands as a user would type them and compares stdout, stderr and exit
// status with exact text, while a fake API holds the requests each run is expected to make. Most
// answers come from one golden fixture, used whole for the show tests and cut down by
// scalable_environment() for the scale and reconcile tests. The write tests follow a fixed path:
// read the environment, describe the change, pass the confirmation gate, then send. Exit status 1
// goes with a refusal by the API, and 2 with runs stopped on the client's side, such as an
// unreadable answer, a missing flag or an unconfirmed write.
constexpr std::string_view kEnv = "/api/v1/c/acme/hosting/environments/env-1";

// A full environment answer: two workloads (blog 500m/1000m 512/1024 MiB, runtime 8.3 asked and
// 8.2 serving; cache 100m/250m 128/256 MiB), a failed status with its explanation and an
// allocation summary.
ordered_json environment_answer_json() {
    // Parsed afresh on each call, so a caller can alter its copy without touching another test;
    // ordered_json keeps the fixture's key order when it is dumped again.
    return ordered_json::parse(read_fixture("unit/model/golden/hosting_environment_answer.json"));
}

// Ends before the status line, so the failed environment of the show test and the ready one of the
// scale test can share it and append their own endings.
const std::string kShowText =
    "Café shop (cafe-shop)\n"
    "  uuid       9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d\n"
    "  namespace  env-cafe-shop-3k9x\n"
    "  cluster    fra-2\n";

// The failed status brings the explanation lines from Why to Platform's record, and the allocation
// summary brings the last two lines. The percentages fit the limits on the line above them: 3000m
// of a 3000m ceiling is 100%, and 3072Mi of 6144Mi is 50%.
TEST(EnvironmentShow, PrintsTheStatusBlockWithTheFailureExplainedAndTheAllocation) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).header("accept", "application/json").respond_json(200, environment_answer_json().dump());
    auto run = run_harbrix(args(api, {"environment", "show", "env-1"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kShowText +
              "  status     failed  generation 42 applied 41\n"
              "  Why: The runtime version changed since the last build.\n"
              "  Cause: rebuild-required\n"
              "  Who acts next: you\n"
              "  What to do: Start a new deployment of blog.\n"
              "  Retry: a retry will not help\n"
              "  Platform's record: Waiting for a new build of blog\n"
              "  observed   2026-04-12T08:31:12Z\n"
              "  reconciled none retained\n"
              "  commits            2 application(s), requests 1500m / 1536Mi, limits 3000m / 3072Mi\n"
              "  sharing ceiling    CPU 3000m at 100% · memory 6144Mi at 50%\n");
}

TEST(EnvironmentShow, JsonIsTheWholeRecordInDeclaredOrder) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).respond_json(200, environment_answer_json().dump());
    auto run = run_harbrix(args(api, {"--json", "environment", "show", "env-1"}));
    EXPECT_EQ(run.status, 0);
    std::string golden = read_fixture("unit/model/golden/hosting_environment_pretty.json");
    // The command's output ends in a newline, which the golden file may lack. The empty() test
    // comes first because back() on an empty string is undefined.
    if (!golden.empty() && golden.back() != '\n') golden += '\n';
    EXPECT_EQ(run.out, golden);
}

TEST(EnvironmentShow, RefusalsAndUnreadableAnswersNameTheEnvironmentAsTyped) {
    FakeApi api;
    // The space in the typed name travels as %20 in the path, while the error message repeats the
    // name as typed. The X-Request-Id header supplies the second line of the error.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/a%20b")
        .respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "req-7"}});
    auto missing = run_harbrix(args(api, {"environment", "show", "a b"}));
    EXPECT_EQ(missing.err, "harbrix: the API refused environment a b with 404\nRequest req-7\n");
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.status, 1);

    // This body is valid JSON with status 200, so only the missing field makes it unreadable. That
    // is why the exit status is 2 here and 1 for the 404 above.
    api.expect("GET", std::string(kEnv)).respond_json(200, R"({"name":"x"})");
    auto unreadable = run_harbrix(args(api, {"environment", "show", "env-1"}));
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered environment env-1 with 200 and a body this client could not "
              "read: the body carried no `allocation` field\n");
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.status, 2);
}

// Two workloads reserving 250m and 100m with limits 1000m and 100m, no runtime versions.
ordered_json scalable_environment() {
    ordered_json environment = environment_answer_json();
    // A reference, so the assignments below change the document that is returned and not a copy of
    // the workload.
    auto& blog = environment["workloads"][0];
    blog["resources"] = {{"cpuLimitMillicores", 1000}, {"cpuRequestMillicores", 250},
                         {"memoryLimitMib", 1024}, {"memoryRequestMib", 512}};
    // With no version asked for but 8.2 in effect, the description still shows runtime 8.2
    // (unchanged), and the PATCH body must leave runtimeVersion out.
    blog["runtimeVersion"] = nullptr;
    blog["runtimeVersionEffective"] = "8.2";
    environment["workloads"][1]["resources"] = {{"cpuLimitMillicores", 100}, {"cpuRequestMillicores", 100},
                                                {"memoryLimitMib", 512}, {"memoryRequestMib", 512}};
    // Replaces the failed status as a whole, which removes the explanation lines from the output.
    // The null observedAt is what prints as never.
    environment["status"] = {{"appliedGeneration", 42}, {"generation", 42}, {"message", ""},
                             {"observedAt", nullptr}, {"status", "ready"}};
    // Without the summary the show block ends at the reconciled line, with no commits or sharing
    // ceiling lines.
    environment.erase("allocationSummary");
    return environment;
}

// Each limit keeps its distance from its request: blog has 1000 - 250 = 750, so a request of 500
// gives 500 + 750 = 1250, and cache has 100 - 100 = 0, so its limit becomes 500. Memory carries no
// (unchanged) mark because only --cpu was given. There is no final newline, since the text is also
// used inside the JSON answer and the gate's message.
const std::string kScaleDescription =
    "Scale Café shop (generation 42):\n"
    "  blog  cpu 250m request / 1000m limit  mem 512MiB request / 1024MiB limit  →  "
    "cpu 500m request / 1250m limit  mem 512MiB request / 1024MiB limit  runtime 8.2 (unchanged)\n"
    "  cache  cpu 100m request / 100m limit  mem 512MiB request / 512MiB limit  →  "
    "cpu 500m request / 500m limit  mem 512MiB request / 512MiB limit";

TEST(EnvironmentScale, MovesEachLimitWithItsRequestAndAnswersWithTheEnvironment) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).respond_json(200, scalable_environment().dump());
    ordered_json answer = scalable_environment();
    // Only desiredGeneration moves to 43; the status object still says 42. The expected output
    // prints generation 42, so the status line takes its number from the status object.
    answer["desiredGeneration"] = 43;
    api.expect("PATCH", std::string(kEnv))
        .header("content-type", "application/json")
        .match([](const RecordedRequest& request) {
            auto body = ordered_json::parse(request.body);
            const auto& blog = body["workloads"][0];
            const auto& cache = body["workloads"][1];
            // The body returns the generation that was read, 42, and carries volumes and budget
            // along although only CPU changes. Comparing ordered_json objects also compares key
            // order, so the four resource keys must be sent in the order listed here. The
            // contains() checks require absent keys, which a null value would not satisfy.
            return body["desiredGeneration"] == 42 && blog["name"] == "blog" &&
                   blog["resources"] == ordered_json{{"cpuLimitMillicores", 1250}, {"cpuRequestMillicores", 500},
                                                     {"memoryLimitMib", 1024}, {"memoryRequestMib", 512}} &&
                   cache["resources"]["cpuRequestMillicores"] == 500 &&
                   cache["resources"]["cpuLimitMillicores"] == 500 && !blog.contains("runtimeVersion") &&
                   blog["tuning"]["reset"] == false && !cache["tuning"].contains("reset") &&
                   body["volumes"].size() == 2 && body["budget"]["storageLimitMib"] == 30720 &&
                   !body["budget"].contains("toolsCpuLimitMillicores") && !body.contains("certificateIssuer");
        })
        .respond_json(200, answer.dump());
    auto run = run_harbrix(args(api, {"environment", "scale", "--cpu", "500", "--confirm", "env-1"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kScaleDescription + "\n" + kShowText +
                           "  status     ready  generation 42 applied 42\n"
                           "  observed   never\n"
                           "  reconciled none retained\n");
}

TEST(EnvironmentScale, DryRunAndUnconfirmedReadButSendNothing) {
    FakeApi api;
    // One read for each of the three runs below and no PATCH expected, since none of them may get
    // as far as the write.
    api.expect("GET", std::string(kEnv)).times(3).respond_json(200, scalable_environment().dump());
    // Given both flags, --dry-run wins over --confirm.
    auto dry = run_harbrix(args(api, {"environment", "scale", "--cpu", "500", "--dry-run", "--confirm", "env-1"}));
    EXPECT_EQ(dry.out, "Would: " + kScaleDescription + "\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);

    auto json = run_harbrix(args(api, {"--json", "environment", "scale", "--cpu", "500", "--dry-run", "env-1"}));
    EXPECT_EQ(ordered_json::parse(json.out), (ordered_json{{"sent", false}, {"description", kScaleDescription}}));

    // An unconfirmed run puts the description on stderr and leaves stdout empty, so a script
    // reading stdout does not mistake it for a result.
    auto unconfirmed = run_harbrix(args(api, {"environment", "scale", "--cpu", "500", "env-1"}));
    EXPECT_EQ(unconfirmed.out, "");
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kScaleDescription +
                                   "\n\nNothing was sent. Pass --confirm to make this change, or --dry-run "
                                   "to see it without making it.\n");
    EXPECT_EQ(unconfirmed.status, 2);
}

TEST(EnvironmentScale, AMemoryAlreadyReservedIsMarkedUnchanged) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).respond_json(200, scalable_environment().dump());
    // Blog reserves 512 with a limit of 1024, so the new limit is 512 + (1024 - 512) = 1024, and
    // cache stays at 512/512. Asking for the value already held adds the (unchanged) mark, which
    // an unrequested memory setting does not get.
    auto run = run_harbrix(args(api, {"environment", "scale", "--memory", "512", "--dry-run", "env-1"}));
    EXPECT_NE(run.out.find("  cache  cpu 100m request / 100m limit  mem 512MiB request / 512MiB limit  →  "
                           "cpu 100m request / 100m limit  mem 512MiB request / 512MiB limit  (unchanged)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("mem 512MiB request / 1024MiB limit  (unchanged)  runtime 8.2 (unchanged)\n"),
              std::string::npos)
        << run.out;
}

TEST(EnvironmentScale, RefusalsOfTheWriteNameTheRejectedFields) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).respond_json(200, scalable_environment().dump());
    // The error lists budget before workloads.0.resources although the answer has them the other
    // way round, so the names are sorted. The API's own messages are left out, and stdout stays
    // empty even though a successful run prints the description there.
    api.expect("PATCH", std::string(kEnv))
        .respond_json(422, R"({"message":"Invalid.","errors":{"workloads.0.resources":["too big"],"budget":["x"]}})");
    auto run = run_harbrix(args(api, {"environment", "scale", "--cpu", "500000", "--confirm", "env-1"}));
    EXPECT_EQ(run.err, "harbrix: the API refused the scale of environment env-1 with 422 in budget, "
                       "workloads.0.resources\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
}

TEST(EnvironmentScale, AnOverflowingLimitIsRefusedBeforeAnythingIsSent) {
    FakeApi api;
    ordered_json environment = scalable_environment();
    // With a request of 0 the distance to keep is INT64_MAX itself, so adding the new request of
    // 500 cannot fit in 64 bits. Only the GET is expected, as the update fails while it is being
    // built. The message names the uuid from the answer, not the env-1 that was typed.
    environment["workloads"][0]["resources"]["cpuLimitMillicores"] = INT64_MAX;
    environment["workloads"][0]["resources"]["cpuRequestMillicores"] = 0;
    api.expect("GET", std::string(kEnv)).respond_json(200, environment.dump());
    auto run = run_harbrix(args(api, {"environment", "scale", "--cpu", "500", "--confirm", "env-1"}));
    EXPECT_EQ(run.err, "harbrix: Environment 9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d could not be described as an "
                       "update: the cpuLimitMillicores of workload blog would leave the range of a 64-bit "
                       "number\n");
    EXPECT_EQ(run.status, 2);
}

TEST(EnvironmentReconcile, PostsWithoutBodyAfterTheGate) {
    FakeApi api;
    // Both runs read the environment, since the description needs its name and generation, but
    // only the confirmed one may reach the POST.
    api.expect("GET", std::string(kEnv)).times(2).respond_json(200, scalable_environment().dump());
    api.expect("POST", std::string(kEnv) + "/retry")
        .header("content-length", "0")
        .respond_json(200, scalable_environment().dump());
    const std::string description = "Apply the recorded desired state for Café shop again (generation 42).";
    auto unconfirmed = run_harbrix(args(api, {"environment", "reconcile", "env-1"}));
    EXPECT_EQ(unconfirmed.status, 2);
    // The 9 is the length of the prefix "harbrix: ", so this compares the prefix and description
    // and ignores the gate's advice after them.
    EXPECT_EQ(unconfirmed.err.substr(0, description.size() + 9), "harbrix: " + description);

    auto run = run_harbrix(args(api, {"--json", "environment", "reconcile", "--confirm", "env-1"}));
    EXPECT_EQ(run.status, 0);
    auto outcome = ordered_json::parse(run.out);
    EXPECT_EQ(outcome["sent"], true);
    EXPECT_EQ(outcome["description"], description);
    EXPECT_EQ(outcome["result"]["desiredGeneration"], 42);
}

TEST(EnvironmentReconcile, AnUnknownEnvironmentFailsOnTheReadBeforeTheGate) {
    FakeApi api;
    api.expect("GET", std::string(kEnv)).respond_json(404, R"({"message":"Not found."})");
    // Run without --confirm on purpose: the 404 and status 1 appear in place of the gate's message
    // and status 2, which shows that the read comes first.
    auto run = run_harbrix(args(api, {"environment", "reconcile", "env-1"}));
    EXPECT_EQ(run.err, "harbrix: the API refused environment env-1 with 404\n");
    EXPECT_EQ(run.status, 1);
}

TEST(EnvironmentProfile, ListsWhatIsMissingOrSaysNothingIs) {
    FakeApi api;
    // Expected 3 less present 1 leaves the 2 missing keys, printed in the order of the answer and
    // not sorted.
    api.expect("GET", std::string(kEnv) + "/profile")
        .respond_json(200, R"({"expected":3,"missing":[{"key":"redis"},{"key":"mail"}],"mode":"short_of_catalog","present":1})");
    auto run = run_harbrix(args(api, {"environment", "profile", "env-1"}));
    EXPECT_EQ(run.out, "Mode: short_of_catalog\nPresent 1 of 3\nMissing (2):\n  redis\n  mail\n");

    // The answer's keys are deliberately shuffled: the JSON output has to follow the declared
    // order, expected to present, and not the order received.
    api.expect("GET", std::string(kEnv) + "/profile")
        .times(2)
        .respond_json(200, R"({"present":2,"mode":"complete","missing":[],"expected":2})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "profile", "env-1"})).out,
              "Mode: complete\nPresent 2 of 2\nNothing missing.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "environment", "profile", "env-1"})).out,
              "{\n  \"expected\": 2,\n  \"missing\": [],\n  \"mode\": \"complete\",\n  \"present\": 2\n}\n");
}

TEST(EnvironmentCommand, CredentialThenCompanyThenTheSubcommandsOwnChecks) {
    FakeApi api;
    // Written out without args() so the credential can be left off. The company and --cpu are
    // missing too, so whichever complaint appears shows which check runs first; the credential
    // check needs no request.
    auto no_credential = run_harbrix({"--api-url", api.api_url(), "environment", "scale", "env-1"});
    EXPECT_EQ(no_credential.status, 2);
    EXPECT_EQ(no_credential.err.find("Pass --cpu"), std::string::npos) << no_credential.err;
    EXPECT_EQ(no_credential.err.find("--company"), std::string::npos) << no_credential.err;
    EXPECT_TRUE(api.requests().empty());

    // Two companies, so the client cannot settle on one by itself. The command still lacks --cpu,
    // yet the company is what it complains about.
    api.expect("GET", "/api/v1/me/companies")
        .respond_json(200, R"([{"name":"Acme","permissions":[],"slug":"acme"},{"name":"Beta","permissions":[],"slug":"beta"}])");
    auto no_company = run_harbrix({"--api-url", api.api_url(), "--token", "t", "environment", "scale", "env-1"});
    EXPECT_EQ(no_company.err.rfind("harbrix: No --company.", 0), 0u) << no_company.err;
    EXPECT_EQ(no_company.status, 2);

    // Credential and company are now settled, and no environment read is expected, so the missing
    // change is reported before any read.
    auto no_change = run_harbrix(args(api, {"environment", "scale", "--confirm", "env-1"}));
    EXPECT_EQ(no_change.err, "harbrix: Pass --cpu, --memory or both.\n");
    EXPECT_EQ(no_change.status, 2);
}

TEST(EnvironmentCommand, ASetupWhoseDocumentCannotBeReadSendsNothing) {
    FakeApi api;
    // Even with --confirm, the plan is read before any request goes out, so a failure there leaves
    // the request list empty.
    auto run = run_harbrix(args(api, {"environment", "setup", "--file", "plan.json", "--name", "shop", "--confirm"}));
    EXPECT_EQ(run.err, "harbrix: Could not read the configuration file [plan.json].\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace environment_test
}  // namespace harbrix::testing
