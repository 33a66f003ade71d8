// The application writes against the fake API: what each sends, which reads come before the
// gate, and the checks that stop a write before anything leaves.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace application_writes_test {
namespace {

using nlohmann::ordered_json;

// Checks the writing subcommands of `harbrix application` against a FakeApi, first through a
// shared table and then case by case. A write goes through local checks, any reads its description
// needs, a gate that wants `--confirm`, any read needed only for sending, and then the request.
// The table states for each write where its environment read falls, and three tests walk it:
// confirmed, answered with the wrong success status, and stopped at the gate. The later tests pin
// wording, order of checks and the shape of `--json` output. Stubs must be registered before the
// run that uses them.
const std::string kWrittenApplication = kEnvironment + "/applications/app-1";
// Names the workload that the runtime-version messages call "blog". Its lower-case spelling
// matters, since the lookup compares it exactly and the same uuid in capitals is not found.
const std::string kBlog = "7d1e4c52-90ab-4f0e-b7a3-2c5d8e6f1a90";

// The environment answer: generation 42, named "Café shop", whose blog runs 8.3 asked, 8.2 serving.
std::string environment() { return read_fixture("unit/model/golden/hosting_environment_answer.json"); }
// A complete application answer, kept as text because the stubs send it as it stands. It has to
// stay readable as a whole: the wrong-status test reuses it, and a member missing here would make
// that test fail to show that the status was the cause.
std::string application() {
    return R"({"administrator":null,
        "bounds":{"maximumCpuLimitMillicores":2000,"maximumReplicas":1,"minimumCpuLimitMillicores":250,
                  "minimumMemoryLimitMib":256,"minimumReplicas":1,"recommendedCpuLimitMillicores":500,
                  "recommendedMemoryLimitMib":512},
        "canManage":true,
        "capabilities":{"auth":null,"backups":true,"outputs":[],"pause":false,"schemas":[],"unsupported":[],
                        "upgradableVersions":[],"version":null},
        "database":null,"domains":[],"environmentName":"Production","environmentUuid":"env-1",
        "generatedHostnames":["shop.harbrix.app"],"hostname":null,"label":"Shop","name":"shop",
        "objectName":"app-shop","replicas":1,
        "resources":{"cpuLimitMillicores":500,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256},
        "runtimeRevision":null,"runtimeVersion":null,"runtimeVersionEffective":null,"stoppedAt":null,
        "tuning":{"effective":{},"latestRevision":2,"mariadbConfig":null,"mode":"balanced","modeLabel":"Balanced",
                  "overrides":{},"revision":2},
        "type":"wordpress","typeName":"WordPress","uuid":"app-1","webServer":null,"webServerEffective":null})";
}

// All four members are present so that the run can be read. The schedule test sends the same
// answer without `runToken` and expects it to be rejected.
const std::string kRun = R"({"message":"Started.","runName":"run-7","runToken":"tok","scheduleKey":"nightly"})";
// `isOpen`, `statusName` and `uuid` come back in the last line of the remove test as "removal rm-2
// Pending  open yes".
const std::string kRemoval =
    R"({"completedAt":null,"completedSteps":[],"failure":null,"isOpen":true,"requestedAt":"now","status":"pending",)"
    R"("statusName":"Pending","uuid":"rm-2","workloadName":"shop","workloadUuid":"app-1"})";
// Leaves out `completedAt` on purpose of the cache test at the end, where the printed result still
// carries that member as null.
const std::string kPurge =
    R"({"applicationUuid":"app-1","cleared":true,"message":"Cleared.","retryable":false})";

// Places the environment read relative to the confirmation gate. BeforeGate reads happen even for
// a dry run or a refusal, because the command cannot describe or check the write without them.
// AfterGate reads happen only once the write is confirmed, to obtain the generation that goes into
// the body. None means that the environment is not read at all.
enum class Read { None, BeforeGate, AfterGate };

// One row of the table: the command line, the reads around it, the request expected and the two
// answers to try. The rows are filled by position, so a new field in the middle shifts every row;
// `review` stands last and can be left out, as all rows but `remove` do.
struct Write {
    const char* name;
    // What follows `application` on the command line, without the confirming or dry-run flag.
    // write_line() adds that, so one row serves a confirmed, a dry and a refused run.
    std::vector<std::string> tail;
    Read environment_read;
    std::string method;
    std::string path;
    std::string body;  // compact, exactly as sent; empty for none
    int success;
    // Sent with both statuses, the accepted one and the wrong one, so it must be a body the
    // command can read.
    std::string answer;
    int wrong_success;  // a 2xx the operation does not take
    // The words an error message uses for the target, between "the API answered" and "with". They
    // repeat identifiers as typed: the schedule appears as night/ly here although its path has
    // night%2Fly.
    std::string subject;
    // Another read before the gate: its path and answer.
    std::optional<std::pair<std::string, std::string>> review;
};

// The inputs are chosen to show how arguments are cleaned up. " Front " is sent as "Front",
// "WordPress" as "wordpress", and `imp 1` becomes `imp%201` in the path. In route-add, a source in
// capitals and a target without dashes both go out as lower-case dashed uuids, and a domain of two
// spaces is left out of the body. cache-set gives `--fresh` before `--enabled`, yet the body has
// `enabled` first, so member order does not follow option order.
std::vector<Write> writes() {
    // The number 42 in these bodies is the environment's generation, which is why the rows that
    // send it also read the environment. `remove` reads no environment: its generation 12 and its
    // confirmation come with the removal review, fetched by GET from the path the POST then uses.
    // `runtime` with restart sends `running` as true, the same body a start sends.
    return {
        {"create", {"create", "env-1", "--type", "WordPress", "--name", "Shop", "--cpu-request", "250",
                    "--memory-request", "256"},
         Read::BeforeGate, "POST", kEnvironment + "/applications",
         R"({"desiredGeneration":42,"intendedHostname":null,"label":null,"name":"Shop",)"
         R"("resources":{"cpuRequestMillicores":250,"memoryRequestMib":256},"type":"wordpress"})",
         201, application(), 200, "the creation of application Shop"},
        {"update", {"update", "env-1", "app-1", "--label", " Front "}, Read::None, "PATCH", kWrittenApplication,
         R"({"label":"Front"})", 200, application(), 201, "application app-1's label"},
        {"runtime", {"runtime", "env-1", "app-1", "--mode", "restart"}, Read::AfterGate, "POST",
         kWrittenApplication + "/runtime", R"({"desiredGeneration":42,"running":true})", 200, application(), 201,
         "the runtime of application app-1"},
        {"runtime-version", {"runtime-version", "env-1", kBlog, "--version", "8.4"}, Read::BeforeGate, "PATCH",
         kEnvironment, "", 200, environment(), 201, "the runtime version of application " + kBlog},
        {"schedule-run", {"schedule-run", "env-1", "app-1", "night/ly"}, Read::None, "POST",
         kWrittenApplication + "/schedules/night%2Fly/run", "", 202, kRun, 200, "schedule night/ly of application app-1"},
        {"schedule-suspend", {"schedule-suspend", "env-1", "app-1", "nightly"}, Read::None, "POST",
         kWrittenApplication + "/schedules/nightly/suspend", "", 200, R"({"message":"Suspended."})", 202,
         "schedule nightly of application app-1"},
        {"schedule-resume", {"schedule-resume", "env-1", "app-1", "nightly"}, Read::None, "POST",
         kWrittenApplication + "/schedules/nightly/resume", "", 200, R"({"message":"Resumed."})", 202,
         "schedule nightly of application app-1"},
        {"route-add", {"route-add", "env-1", "--source", "A1B2C3D4-0000-4000-8000-000000000001", "--target",
                       "a1b2c3d4000040008000000000000002", "--path", "/blog", "--domain", "  "},
         Read::AfterGate, "POST", kEnvironment + "/application-routes",
         R"({"canonical":false,"desiredGeneration":42,"path":"/blog",)"
         R"("sourceWorkloadUuid":"a1b2c3d4-0000-4000-8000-000000000001",)"
         R"("targetWorkloadUuid":"a1b2c3d4-0000-4000-8000-000000000002"})",
         200, golden("application_route_page_answer.json"), 201, "route /blog in environment env-1"},
        {"route-remove", {"route-remove", "env-1", "r1"}, Read::AfterGate, "POST",
         kEnvironment + "/application-routes/r1/remove", R"({"desiredGeneration":42})", 200,
         golden("application_route_page_answer.json"), 201, "route r1 of environment env-1"},
        {"canonical", {"canonical", "env-1", "app-1", "--route", "ABCDEF00-0000-4000-8000-000000000009"},
         Read::AfterGate, "POST", kWrittenApplication + "/canonical-route",
         R"({"desiredGeneration":42,"routeUuid":"abcdef00-0000-4000-8000-000000000009"})", 200,
         golden("application_route_page_answer.json"), 201, "the canonical route of application app-1"},
        {"import-discard", {"import-discard", "env-1", "app-1", "imp 1"}, Read::None, "DELETE",
         kWrittenApplication + "/import/imp%201", "", 200, R"({"message":"Discarded."})", 202,
         "staged import imp 1 of application app-1"},
        {"cache-set", {"cache-set", "env-1", "app-1", "--fresh", "300", "--enabled", "on"}, Read::None, "PUT",
         kWrittenApplication + "/cache", R"({"enabled":true,"freshSeconds":300})", 200, golden("http_cache_answer.json"),
         201, "the HTTP cache of application app-1"},
        {"cache-purge", {"cache-purge", "env-1", "app-1"}, Read::None, "POST", kWrittenApplication + "/cache/purge", "",
         200, kPurge, 202, "the HTTP cache of application app-1"},
        {"remove", {"remove", "env-1", "app-1"}, Read::None, "POST", kWrittenApplication + "/removal",
         R"({"confirmation":"sha256:77aa","desiredGeneration":12})", 201, kRemoval, 200,
         "the removal of application app-1",
         std::pair{kWrittenApplication + "/removal", golden("application_removal_review_answer.json")}},
        {"recovery-retry", {"recovery-retry", "env-1", "app-1", "rc-1"}, Read::None, "POST",
         kWrittenApplication + "/recovery/rc-1/retry", "", 200, golden("application_url_repair_recovery_answer.json"), 201,
         "recovery rc-1 of application app-1"},
        {"recovery-cancel", {"recovery-cancel", "env-1", "app-1", "rc-1"}, Read::None, "POST",
         kWrittenApplication + "/recovery/rc-1/cancel", "", 200, golden("application_url_repair_recovery_answer.json"), 201,
         "recovery rc-1 of application app-1"},
        {"url-repair-confirm", {"url-repair-confirm", "env-1", "app-1", "rc-1", "--confirmation", " say \"yes\" "},
         Read::AfterGate, "POST", kWrittenApplication + "/url-repair/rc-1/confirm",
         R"({"confirmation":"say \"yes\"","desiredGeneration":42})", 200,
         golden("application_url_repair_recovery_answer.json"), 201, "the URL repair of application app-1"},
    };
}

// Registers the environment answer for a read. Tests that run several commands call it again
// before each run that needs the read, so the calls also mark which runs do.
void expect_application_environment_read(FakeApi& api) {
    api.expect("GET", kEnvironment).respond_json(200, environment());
}

// Puts the flag last, after the row's own arguments. An empty flag adds nothing at all, not an
// empty argument, which gives the command line that the gate refuses.
std::vector<std::string> write_line(const FakeApi& api, const Write& write, const std::string& flag) {
    auto all = args(api, {"application"});
    all.insert(all.end(), write.tail.begin(), write.tail.end());
    if (!flag.empty()) all.push_back(flag);
    return all;
}

TEST(ApplicationWrites, EachConfirmedWriteSendsItsRequestOnce) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        // A new fake for each row keeps one write's stubs and recorded requests out of the next
        // row's checks.
        FakeApi api;
        // `--confirm` takes the run past the gate, so reads on either side of it take place and
        // only None goes without the stub.
        if (write.environment_read != Read::None) expect_application_environment_read(api);
        if (write.review) api.expect("GET", write.review->first).respond_json(200, write.review->second);
        // Held by reference because the branches below add further conditions to this same stub
        // before the command runs.
        auto& stub = api.expect(write.method, write.path).header("accept", "application/json");
        if (!write.body.empty()) {
            if (std::string(write.name) == "runtime-version") {
                stub.match([](const RecordedRequest& request) {
                    auto body = ordered_json::parse(request.body);
                    return body["desiredGeneration"] == 42 && body["workloads"][0]["runtimeVersion"] == "8.4" &&
                           !body["workloads"][1].contains("runtimeVersion");
                });
            } else {
                // The body is compared as compact text, so a member in another position counts as
                // a difference, as does a null that is dropped.
                stub.body(write.body).header("content-type", "application/json");
            }
        } else if (write.method == "POST") {
            // A POST without a body must still announce a length of 0, and must not claim a
            // content type for something it does not send. This applies to the schedule,
            // cache-purge and recovery rows; the DELETE of import-discard is outside this branch.
            stub.header("content-length", "0").match(
                [](const RecordedRequest& request) { return !request.header("content-type"); });
        }
        stub.respond_json(write.success, write.answer);
        auto run = run_harbrix(write_line(api, write, "--confirm"));
        EXPECT_EQ(run.status, 0) << run.err;
        api.verify();
    }
}

// Sends each write its normal body under a success status that belongs to another kind of
// operation. `create` takes 201 and gets 200, while `schedule-run` takes 202 and gets 200. A 2xx
// alone is thus not enough for the command to report success; it exits with 2.
TEST(ApplicationWrites, ASuccessStatusTheOperationDoesNotTakeIsUnreadable) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        FakeApi api;
        if (write.environment_read != Read::None) expect_application_environment_read(api);
        if (write.review) api.expect("GET", write.review->first).respond_json(200, write.review->second);
        api.expect(write.method, write.path).respond_json(write.wrong_success, write.answer);
        auto run = run_harbrix(write_line(api, write, "--confirm"));
        EXPECT_EQ(run.status, 2);
        // Searched for and not compared in full, since the message goes on with a reason after
        // these words.
        EXPECT_NE(run.err.find("the API answered " + write.subject + " with " +
                               std::to_string(write.wrong_success) + " and a body this client could not read"),
                  std::string::npos)
            << run.err;
    }
}

// Runs each row twice without confirming it, once as a dry run and once with no flag. The write
// itself is not registered on the fake, so neither run has a stub that would answer it.
TEST(ApplicationWrites, ADryRunMakesOnlyTheReadsBeforeTheGateAndTheRefusalTheSame) {
    for (const Write& write : writes()) {
        SCOPED_TRACE(write.name);
        for (const std::string flag : {"--dry-run", ""}) {
            FakeApi api;
            // Only BeforeGate rows get the stub here. A command that moved its read from after the
            // gate to before it would need its row changed, and would then cost a request on every
            // dry run.
            if (write.environment_read == Read::BeforeGate) expect_application_environment_read(api);
            // The review is needed to describe the removal, so it is read in both runs, whatever
            // the row says about the environment.
            if (write.review) api.expect("GET", write.review->first).respond_json(200, write.review->second);
            auto run = run_harbrix(write_line(api, write, flag));
            // Without a flag the command fails with 2, says so on standard error and prints
            // nothing. A dry run succeeds and puts the description on standard output between
            // "Would: " and the closing line.
            if (flag.empty()) {
                EXPECT_EQ(run.status, 2);
                EXPECT_TRUE(run.err.ends_with(kNothingSent)) << run.err;
                EXPECT_EQ(run.out, "");
            } else {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_TRUE(run.out.starts_with("Would: ")) << run.out;
                EXPECT_TRUE(run.out.ends_with("\nNothing was sent (--dry-run).\n")) << run.out;
            }
            api.verify();
        }
    }
}

// Each case breaks several rules at once where it can, so that the message shows which check comes
// first: type, then name, then CPU, then memory. No stub is registered, although a valid create
// reads the environment even for a dry run, so these checks come before that read.
TEST(ApplicationCreate, ChecksComeInOrderBeforeAnyCall) {
    // `options` follow the fixed start of the command line, and `message` leaves out the "harbrix:
    // " prefix and the line break that the comparison adds.
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::string kType =
        "create needs --type wordpress, moodle, infisical, supabase-auth, supabase-rest or supabase-realtime.";
    // The first case has an unknown type, a blank name and 9 over a limit of 1, and must complain
    // about the type. The fourth exceeds both limits and must name CPU, with 251 against 250. The
    // last has CPU at 250 against 250, which passes because equal is allowed, and fails on memory
    // with 257 against 256.
    const Case cases[] = {
        {{"--type", "drupal", "--name", " ", "--cpu-request", "9", "--cpu-limit", "1", "--memory-request", "1"},
         kType},
        {{"--type", " ", "--name", "x", "--cpu-request", "1", "--memory-request", "1"}, kType},
        {{"--type", "moodle", "--name", "  ", "--cpu-request", "9", "--cpu-limit", "1", "--memory-request", "1"},
         "create needs --name."},
        {{"--type", "moodle", "--name", "m", "--cpu-request", "251", "--cpu-limit", "250", "--memory-request", "9",
          "--memory-limit", "1"},
         "--cpu-request cannot exceed --cpu-limit."},
        {{"--type", "moodle", "--name", "m", "--cpu-request", "250", "--cpu-limit", "250", "--memory-request",
          "257", "--memory-limit", "256"},
         "--memory-request cannot exceed --memory-limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeApi api;
        auto all = args(api, {"application", "create", "env-1", "--dry-run"});
        all.insert(all.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
}

// Gives every optional value, unlike the `create` row of the table. An empty label is sent as null
// and not as an empty string, while the hostname is trimmed and put in lower case. Limits and
// `runtimeVersion` are in the body because they were given; the table row shows them missing
// altogether when they are not.
TEST(ApplicationCreate, SendsNullsForBlankTextsAndDescribesTheChoices) {
    FakeApi api;
    expect_application_environment_read(api);
    api.expect("POST", kEnvironment + "/applications")
        .body(R"({"desiredGeneration":42,"intendedHostname":"shop.example.com","label":null,"name":"Shop",)"
              R"("resources":{"cpuLimitMillicores":250,"cpuRequestMillicores":250,"memoryLimitMib":512,)"
              R"("memoryRequestMib":256},"runtimeVersion":"8.3","type":"supabase-auth"})")
        .respond_json(201, application());
    auto run = run_harbrix(args(api, {"application", "create", "env-1", "--type", " Supabase-Auth ", "--name",
                                      " Shop ", "--cpu-request", "250", "--cpu-limit", "250", "--memory-request",
                                      "256", "--memory-limit", "512", "--label", "", "--hostname",
                                      " Shop.Example.COM ", "--runtime-version", " 8.3 ", "--confirm", "--json"}));
    // Stops the test here on failure, because the output would then not be the JSON that the next
    // line parses.
    ASSERT_EQ(run.status, 0) << run.err;
    auto printed = ordered_json::parse(run.out);
    EXPECT_EQ(printed["kind"], "create-write");
    // The description quotes the requested amounts, 250m and 256MiB, and leaves the limits of 250
    // and 512 unmentioned.
    EXPECT_EQ(printed["outcome"]["description"],
              "Create supabase-auth application \"Shop\" at 250m/256MiB requested, reachable at shop.example.com, on "
              "version 8.3.");
    EXPECT_EQ(printed["outcome"]["result"]["uuid"], "app-1");
}

// The read comes before the gate for a create, so a dry run fails when the environment cannot be
// read. The status is 1, as for other refusals by the API, and the message names the environment.
TEST(ApplicationCreate, ADryRunNeedsTheEnvironmentRead) {
    FakeApi api;
    api.expect("GET", kEnvironment).respond_json(404, R"({"message":"No such environment."})");
    auto run = run_harbrix(args(api, {"application", "create", "env-1", "--type", "wordpress", "--name", "s",
                                      "--cpu-request", "1", "--memory-request", "1", "--dry-run"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("environment env-1"), std::string::npos) << run.err;
}

// Tells a blank label from a missing one. Three spaces are trimmed to nothing and sent as null,
// which clears the label; leaving the option out is an error even for a dry run.
TEST(ApplicationUpdate, ABlankLabelClearsItAndNoLabelIsRefused) {
    FakeApi api;
    api.expect("PATCH", kWrittenApplication).body(R"({"label":null})").respond_json(200, application());
    auto cleared = run_harbrix(args(api, {"application", "update", "env-1", "app-1", "--label", "   ", "--confirm"}));
    EXPECT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_TRUE(cleared.out.starts_with("Clear the label of application app-1, showing its own name again.\n"))
        << cleared.out;

    auto missing = run_harbrix(args(api, {"application", "update", "env-1", "app-1", "--dry-run"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: update needs --label <label>.\n");
}

TEST(ApplicationRuntime, StopAndStartDescribeTheirWriteAndADryRunCallsNothing) {
    FakeApi api;
    // Both flags are given and `--dry-run` wins. No environment stub exists at this point, so the
    // description of a stop has to come from the arguments alone.
    auto stop = run_harbrix(args(api, {"application", "runtime", "env-1", "app-1", "--mode", "stop", "--dry-run",
                                       "--confirm"}));
    EXPECT_EQ(stop.status, 0);
    EXPECT_EQ(stop.out,
              "Would: Stop application app-1: reconciliation withdraws its runtime and observes the Pod gone.\n"
              "The accepted answer records the desired stop, not an observed stopped state.\n"
              "Nothing was sent (--dry-run).\n");

    expect_application_environment_read(api);
    api.expect("POST", kWrittenApplication + "/runtime").body(R"({"desiredGeneration":42,"running":true})")
        .respond_json(200, application());
    auto start = run_harbrix(args(api, {"application", "runtime", "env-1", "app-1", "--mode", "start", "--confirm",
                                        "--json"}));
    ASSERT_EQ(start.status, 0) << start.err;
    auto printed = ordered_json::parse(start.out);
    // This write prints its outcome at the top level, without the `kind` and `outcome` wrapper
    // that create uses. begin() gives the first member in printed order because ordered_json does
    // not sort.
    EXPECT_EQ(printed.begin().key(), "sent");
    EXPECT_TRUE(printed["description"].get<std::string>().starts_with("Start application app-1: "));
}

TEST(ApplicationRuntimeVersion, FindsTheWorkloadExactlyAndShowsItsLines) {
    FakeApi api;
    expect_application_environment_read(api);
    std::string upper = kBlog;
    // toupper is defined only for values an unsigned char can hold, or EOF, hence the cast before
    // the call.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto missing = run_harbrix(args(api, {"application", "runtime-version", "env-1", upper, "--version", "8.4",
                                          "--dry-run"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: Environment Café shop holds no application " + upper + ".\n");

    expect_application_environment_read(api);
    // Neither `--confirm` nor `--dry-run` is given, and the message is still about the version
    // lines and not about the missing confirmation. The workload is therefore looked up and
    // checked before the gate.
    auto none = run_harbrix(args(api, {"application", "runtime-version", "env-1",
                                       "f0e1d2c3-b4a5-4968-8778-695a4b3c2d1e", "--version", "8.4"}));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "harbrix: [cache] runs Valkey (durable), which offers no version lines to move to.\n");

    expect_application_environment_read(api);
    api.expect("PATCH", kEnvironment).respond_json(200, environment());
    auto moved = run_harbrix(args(api, {"application", "runtime-version", "env-1", kBlog, "--version", "8.4",
                                        "--confirm"}));
    ASSERT_EQ(moved.status, 0) << moved.err;
    // "Now:" describes the environment as read before the write, and the last line describes the
    // answer to the PATCH. Both come from the same fixture, so the last line still says 8.3
    // requested although 8.4 was asked for.
    EXPECT_EQ(moved.out,
              "Move application blog to WordPress 8.4: reconciliation rebuilds or rolls it onto that line, and the "
              "release serving now keeps answering until the new one is ready.\n"
              "  Now: runtime 8.3 requested, 8.2 serving\n"
              "  Accepted.\n"
              "  runtime 8.3 requested, 8.2 serving\n");

    expect_application_environment_read(api);
    auto json = run_harbrix(args(api, {"application", "runtime-version", "env-1", kBlog, "--version", "8.4",
                                       "--dry-run", "--json"}));
    auto printed = ordered_json::parse(json.out);
    // Parsing and dumping again removes the layout, which allows one prefix to fix the order
    // `kind`, `workloadUuid`, `outcome` and, inside it, `sent`.
    EXPECT_TRUE(printed.dump().starts_with(R"({"kind":"runtime-version-move","workloadUuid":")" + kBlog +
                                           R"(","outcome":{"sent":false,)"))
        << json.out;
}

// Identifiers are checked for their form only when the body is built, after the gate and the
// environment read. A dry run therefore accepts "blog" and "b" and repeats them in its description
// without calling the API.
TEST(ApplicationRoutes, AnIdentifierThatIsNoUuidFailsOnlyOnceSentAfterTheRead) {
    FakeApi api;
    auto dry = run_harbrix(args(api, {"application", "route-add", "env-1", "--source", "blog", "--target", "b",
                                      "--path", "/", "--canonical", "true", "--dry-run"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: Route / from blog to b as canonical.\nNothing was sent (--dry-run).\n");

    expect_application_environment_read(api);
    // Source and target are well-formed here, and the table sends the same pair successfully with
    // a blank domain. It is the domain "example" that cannot be sent, and the failure is reported
    // under this same prefix.
    auto add = run_harbrix(args(api, {"application", "route-add", "env-1", "--source",
                                      "a1b2c3d4-0000-4000-8000-000000000001", "--target",
                                      "a1b2c3d4-0000-4000-8000-000000000002", "--path", "/", "--domain", "example",
                                      "--confirm"}));
    EXPECT_EQ(add.status, 2);
    EXPECT_TRUE(add.err.starts_with("harbrix: --source and --target must be the uuids of workloads in this environment: "))
        << add.err;

    expect_application_environment_read(api);
    // The run reads the environment and then fails on `r1` while preparing the body, so no POST is
    // registered.
    auto canonical = run_harbrix(args(api, {"application", "canonical", "env-1", "app-1", "--route", "r1",
                                            "--confirm"}));
    EXPECT_EQ(canonical.status, 2);
    EXPECT_TRUE(canonical.err.starts_with("harbrix: --route must be the uuid of a route: ")) << canonical.err;

    // An empty path is different from a malformed identifier: it counts as a missing option and is
    // refused before the gate, dry run or not.
    auto empty = run_harbrix(args(api, {"application", "route-add", "env-1", "--source", "a", "--target", "b",
                                        "--path", "", "--dry-run"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: route-add needs --source, --target and --path.\n");
}

// Route changes are printed under the kind "cache-write", which scripts reading the output depend
// on. The generation 7 is the one in the answer, not the 42 that was sent.
TEST(ApplicationRoutes, TheAnswerIsACacheWriteWithTheRouteListing) {
    FakeApi api;
    expect_application_environment_read(api);
    api.expect("POST", kEnvironment + "/application-routes/r1/remove")
        .respond_json(200, golden("application_route_page_answer.json"));
    auto run = run_harbrix(args(api, {"application", "route-remove", "env-1", "r1", "--confirm", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    auto printed = ordered_json::parse(run.out);
    EXPECT_EQ(printed["kind"], "cache-write");
    EXPECT_EQ(printed["outcome"]["result"]["desiredGeneration"], 7);
}

// An empty message is still a readable answer and prints as a line of two spaces. A missing member
// is not: the run is answered with the right status 202, but without `runToken` the command exits
// with 2 and names the field.
TEST(ApplicationSchedules, TextNamesTheMessageAndAnIncompleteRunIsUnreadable) {
    FakeApi api;
    api.expect("POST", kWrittenApplication + "/schedules/nightly/suspend").respond_json(200, R"({"message":""})");
    auto suspended = run_harbrix(args(api, {"application", "schedule-suspend", "env-1", "app-1", "nightly",
                                            "--confirm"}));
    EXPECT_EQ(suspended.out, "Suspend schedule nightly: it stops running, and stays recorded.\n  \n");

    api.expect("POST", kWrittenApplication + "/schedules/nightly/run")
        .respond_json(202, R"({"message":"Started.","runName":"run-7","scheduleKey":"nightly"})");
    auto run = run_harbrix(args(api, {"application", "schedule-run", "env-1", "app-1", "nightly", "--confirm"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(": the body carried no `runToken` field"), std::string::npos) << run.err;
}

TEST(ApplicationRemove, DescribesTheReviewAndSaysWhetherTheRemovalIsOpen) {
    FakeApi api;
    // The review and the removal share one path and differ by method, so both stubs are needed for
    // a single run. The lines about hosts, paths and generation 12 come from the review, and the
    // last line comes from the answer to the POST.
    api.expect("GET", kWrittenApplication + "/removal").respond_json(200, golden("application_removal_review_answer.json"));
    api.expect("POST", kWrittenApplication + "/removal").respond_json(201, kRemoval);
    auto run = run_harbrix(args(api, {"application", "remove", "env-1", "app-1", "--confirm"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Request removal of application Shop (shop) at generation 12:\n"
              "  hosts            shop.example.com, www.shop.example.com\n"
              "  code paths       /var/www/html\n"
              "  retained         backups\n"
              "  interruption     The site goes offline.\n"
              "The runtime is withdrawn by normal reconciliation; retained data and any environment-owned database\n"
              "are not deleted by this command.\n"
              "  removal rm-2  Pending  open yes\n");
}

TEST(ApplicationRecoveryWrites, NameNoRecoveryInTheirDescriptionAndShowTheStatusOrTheShortText) {
    FakeApi api;
    // Nothing is registered for this run, so the description shown with the refusal is fixed text
    // and needs no read. It does not mention rc-1.
    auto refused = run_harbrix(args(api, {"application", "recovery-cancel", "env-1", "app-1", "rc-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.starts_with("harbrix: Cancel this recovery. Writers are released and the application "
                                        "returns to its previous state.\n\n"))
        << refused.err;

    api.expect("POST", kWrittenApplication + "/recovery/rc-1/retry")
        .respond_json(200, golden("application_url_repair_recovery_answer.json"));
    auto retried = run_harbrix(args(api, {"application", "recovery-retry", "env-1", "app-1", "rc-1", "--confirm"}));
    EXPECT_EQ(retried.out,
              "Retry the recovery step that failed.\n  URL repair Pending  phase Review\n  attempt 0  steps 0\n"
              "  open true  running false  holding writers false  can cancel true\n");

    // A confirmation of spaces counts as missing and is refused before the dry run gets to
    // describe anything.
    auto blank = run_harbrix(args(api, {"application", "url-repair-confirm", "env-1", "app-1", "rc-1",
                                        "--confirmation", "  ", "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: url-repair-confirm needs --confirmation.\n");

    // The confirmed repair sends the environment's generation, so it needs this read. The retry
    // above sends no body and does without it.
    expect_application_environment_read(api);
    api.expect("POST", kWrittenApplication + "/url-repair/rc-1/confirm")
        .respond_json(200, golden("application_url_repair_recovery_answer.json"));
    auto repaired = run_harbrix(args(api, {"application", "url-repair-confirm", "env-1", "app-1", "rc-1",
                                           "--confirmation", "ok", "--confirm", "--json"}));
    auto printed = ordered_json::parse(repaired.out);
    EXPECT_EQ(printed["kind"], "import-write");
    // The identifier printed is the one in the answer, not the rc-1 typed on the command line.
    EXPECT_EQ(printed["outcome"]["result"]["uuid"], "4a5b6c7d-0000-4000-8000-00000000abcd");
}

// `cache` only reads, so `--dry-run` does not hold back its request, while `cache-set` under the
// same flag sends nothing. A `cache-set` without any field is refused instead of sending an empty
// change.
TEST(ApplicationCache, ShowReadsEvenUnderDryRunAndSetNeedsAField) {
    FakeApi api;
    api.expect("GET", kWrittenApplication + "/cache").respond_json(200, golden("http_cache_answer.json"));
    auto shown = run_harbrix(args(api, {"application", "cache", "env-1", "app-1", "--dry-run"}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(shown.out.starts_with("Applied: false\nFresh: 300s\nBackground revalidate: 60s\n")) << shown.out;

    auto none = run_harbrix(args(api, {"application", "cache-set", "env-1", "app-1", "--dry-run"}));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err,
              "harbrix: cache-set needs at least one field: --enabled, --reset, --fresh, --background or --browser.\n");

    // 0 and "off" are real values here and count as given fields. The options come in the order
    // browser, reset, enabled, and the description lists them in the body's order instead.
    auto described = run_harbrix(args(api, {"application", "cache-set", "env-1", "app-1", "--browser", "0",
                                            "--reset", "off", "--enabled", "off", "--dry-run"}));
    EXPECT_EQ(described.out,
              "Would: Change this application's cache: enabled, reset, browserMaxAgeSeconds.\n"
              "Nothing was sent (--dry-run).\n");

    api.expect("POST", kWrittenApplication + "/cache/purge").respond_json(200, kPurge);
    auto purged = run_harbrix(args(api, {"application", "cache-purge", "env-1", "app-1", "--confirm", "--json"}));
    auto printed = ordered_json::parse(purged.out);
    // Comparing the dumped text fixes the member order as well as the values. `completedAt` is not
    // in the stub's answer, and the output adds it as null in its place between `cleared` and
    // `message`.
    EXPECT_EQ(printed["outcome"]["result"].dump(),
              R"({"applicationUuid":"app-1","cleared":true,"completedAt":null,"message":"Cleared.","retryable":false})");
}

}  // namespace
}  // namespace application_writes_test
}  // namespace harbrix::testing
