// `harbrix application build --wait`, in process on a clock moved by hand: the build queued,
// followed until it finishes, its release found and followed until it serves, every status line
// on standard error and the answer alone on standard output.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/in_process_run.hpp"
#include "support/stalled_read.hpp"

namespace harbrix {
namespace application_build_wait_test {
namespace {

using nlohmann::ordered_json;
using testing::FakeApi;
using testing::InProcessRun;
using testing::run_in_process;


// Runs the command against the fake API with the options that every test needs, then adds those of
// the one test at the end. The wait and confirm flags are fixed, so a test passes only what it
// varies, such as a timeout.
InProcessRun run_build_wait(const FakeApi& api, std::vector<std::string> options) {
    std::vector<std::string> args{"--api-url", api.api_url(), "--token", "t",     "--company", "acme",
                                  "application", "build",    "env-1",   "app-1", "--wait",    "--confirm"};
    args.insert(args.end(), options.begin(), options.end());
    return run_in_process(args);
}

const std::string kApp = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1";

// The uuid is the same for every build, so the queued answer and the later listings are about one
// build whose status changes.
ordered_json build(const std::string& status, const std::string& mode = "deploy-when-built") {
    return {{"attempt", 1}, {"deployMode", mode}, {"sourceKind", "upload"}, {"status", status}, {"uuid", "b-2"}};
}

// Only "r-1" carries the uuid of the build under test; any other release gets a null there. That
// is how a release is told to belong to this build or to an earlier one.
ordered_json release(const std::string& uuid, const std::string& status, bool running = false) {
    return {{"artifacts", {{"compatibility", "paired"}, {"explanation", ""}, {"releaseUuid", uuid}}},
            {"buildUuid", uuid == "r-1" ? ordered_json("b-2") : ordered_json(nullptr)},
            {"deployWaiting", false},
            {"imageDigest", "sha256:1"},
            {"isRequested", true},
            {"isRunning", running},
            {"sequence", 1},
            {"status", status},
            {"uuid", uuid}};
}

// The builds and releases are JSON arrays: braces around one build object make an array with that
// single element. The running release is a separate member, present only when given.
std::string deployment(ordered_json builds, ordered_json releases = ordered_json::array(),
                       std::optional<ordered_json> running = std::nullopt) {
    ordered_json value{{"applicationUuid", "app-1"}, {"autoDeploy", false}, {"availableSources", ordered_json::array()},
                       {"builds", std::move(builds)}, {"canManage", true}, {"releases", std::move(releases)},
                       {"sourceKind", "upload"}};
    if (running) value["running"] = *running;
    return value.dump();
}

// The request body must be an empty object. The answer has the build already queued, which gives
// the first status line its uuid.
void expect_build(FakeApi& api) {
    api.expect("POST", kApp + "/builds").body("{}").respond_json(201, build("queued").dump());
}

// Each call adds one answer for the same address, and the reads receive them in the order they
// were added. The number of calls is therefore the number of reads a test expects.
void expect_deployment(FakeApi& api, const std::string& answer) {
    api.expect("GET", kApp + "/deployment").respond_json(200, answer);
}

// Three stages follow each other: the build, the search for its release, and the release itself. A
// new stage reads at once, without a pause, and later reads in it come 3 s apart. So the build is
// seen finished at 6 s and the search starts at 6 s, and the release is found at 9 s and its
// following starts at 9 s, which makes eight reads in 15 s.
TEST(BuildWait, FollowsTheBuildAndItsReleaseUntilItServes) {
    for (const bool json : {false, true}) {
        FakeApi api;
        expect_build(api);
        expect_deployment(api, deployment(ordered_json::array()));  // not listed yet
        expect_deployment(api, deployment({build("running")}));
        expect_deployment(api, deployment({build("succeeded")}));
        expect_deployment(api, deployment({build("succeeded")}));  // no release yet
        expect_deployment(api, deployment({build("succeeded")}, {release("r-1", "deploying")}));
        expect_deployment(api, deployment({build("succeeded")}, {release("r-1", "deploying")}));
        // The new release is deploying while an older one still serves, so the status line names
        // the older one as the active release.
        expect_deployment(api, deployment({build("succeeded")}, {release("r-1", "deploying")},
                                          release("r-0", "active", true)));
        expect_deployment(api, deployment({build("succeeded")}, {release("r-1", "active")},
                                          release("r-1", "active", true)));
        auto run = run_build_wait(api, json ? std::vector<std::string>{"--json"} : std::vector<std::string>{});
        EXPECT_EQ(run.status, 0) << run.err;
        // The same lines are expected with and without JSON output, as progress goes to standard
        // error and leaves standard output to the answer.
        EXPECT_EQ(run.err,
                  "app-1: build b-2 queued  (0s)\n"
                  "app-1: build queued  (0s)\n"
                  "app-1: build running  (3s)\n"
                  "app-1: build b-2 succeeded  (6s)\n"
                  "app-1: build succeeded, waiting for its release  (6s)\n"
                  "app-1: release r-1 not running yet  (9s)\n"
                  "app-1: release r-1 waiting (active of r-0)  (12s)\n"
                  "app-1: release r-1 active, serving  (15s)\n");
        // Five pauses of 3 s; the reads themselves add nothing to the clock.
        EXPECT_EQ(run.waited, std::chrono::seconds(15));
        if (json) {
            EXPECT_EQ(run.out, "{\n  \"kind\": \"build-wait\",\n  \"buildUuid\": \"b-2\",\n  \"releaseUuid\": \"r-1\",\n"
                               "  \"buildStatus\": \"succeeded\",\n  \"releaseStatus\": \"active\"\n}\n");
        } else {
            EXPECT_EQ(run.out, "Build b-2 succeeded; release r-1 is serving.\n");
        }
    }
}

// When a build ends in anything but success, its log is read once for an error line to put first.
// The reason and the hint do not depend on that read: with a 500 for the log, the message merely
// lacks its first line and the exit status is still 1.
TEST(BuildWait, ABuildThatFinishesOtherwiseQuotesItsLogWhenItCan) {
    ordered_json failed = build("failed");
    failed["failureReason"] = "npm ci failed";
    // Shared by the two failed builds. A cancelled build has no recorded reason, so its text goes
    // straight from the outcome to the hint.
    const std::string tail =
        "Build b-2 of application app-1 finished failed.\n"
        "  Recorded reason (the platform's record): npm ci failed\n"
        "Read the whole log with `harbrix application build-log env-1 app-1 b-2 --company acme`.\n";
    const struct {
        const char* name;
        ordered_json build;
        int log_status;
        std::string log;
        std::string failure;
    } cases[] = {
        {"a log with its error line", failed, 200,
         R"({"attempt":1,"available":true,"buildUuid":"b-2","error":{"line":"ERR! 404","step":"install"},)"
         R"("status":"failed","truncated":false})",
         "harbrix: While install, your build printed: ERR! 404\n" + tail},
        {"a log that cannot be read", failed, 500, "{}", "harbrix: " + tail},
        {"a cancelled build", build("cancelled"), 200,
         R"({"attempt":1,"available":false,"buildUuid":"b-2","status":"cancelled","truncated":false})",
         "harbrix: Build b-2 of application app-1 finished cancelled.\nRead the whole log with `harbrix application "
         "build-log env-1 app-1 b-2 --company acme`.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        expect_build(api);
        expect_deployment(api, deployment({c.build}));
        // This read comes after the one that shows the build finished, so it is expected once in
        // each case.
        api.expect("GET", kApp + "/builds/b-2/log").respond_json(c.log_status, c.log);
        auto run = run_build_wait(api, {});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "app-1: build b-2 queued  (0s)\n" + c.failure);
    }
}

// Two ends without a serving release, both with exit status 1: one that failed, whose reason and
// task output are quoted, and one that is ready but was built as a candidate, which nothing will
// deploy without a further command.
TEST(BuildWait, AReleaseThatFailsOrIsLeftUndeployedEndsTheWait) {
    ordered_json failed = release("r-1", "failed");
    failed["failureReason"] = "migrations failed";
    failed["taskOutput"] = {{"contents", "SQLSTATE[42S01]"}, {"truncated", false}};
    const struct {
        const char* name;
        ordered_json build;
        ordered_json release;
        std::string failure;
    } cases[] = {
        {"a failed release", build("succeeded"), failed,
         "Release r-1 of application app-1 did not become ready.\n"
         "  Recorded reason (the platform's record): migrations failed\n"
         "  What the release task printed:\n"
         "SQLSTATE[42S01]\n"
         "Read it with `harbrix application deployment env-1 app-1 --company acme`.\n"},
        {"a ready candidate", build("succeeded", "candidate"), release("r-1", "ready"),
         "Release r-1 of application app-1 is built but was not deployed. Deploy it with `harbrix application deploy "
         "env-1 app-1 r-1 --company <slug> --confirm`.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        expect_build(api);
        // The same answer three times, one for each stage: the build is seen finished, the release
        // is found, and its state is judged. None of them needs a pause, hence the wait of 0 s at
        // the end.
        expect_deployment(api, deployment({c.build}, {c.release}));
        expect_deployment(api, deployment({c.build}, {c.release}));
        expect_deployment(api, deployment({c.build}, {c.release}));
        auto run = run_build_wait(api, {});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "app-1: build b-2 queued  (0s)\napp-1: build b-2 succeeded  (0s)\nharbrix: " + c.failure);
        EXPECT_EQ(run.waited, std::chrono::seconds(0));
    }
}

// Running out of time exits with 2, while a failed build or release exits with 1. The message
// tells which stage the wait had reached, still building or waiting for the release.
TEST(BuildWait, TheTimeLimitNamesWhereTheWaitStood) {
    FakeApi api;
    expect_build(api);
    // With no time left the first read still happens, and gets what a real exchange needs: an
    // answer that takes a few real milliseconds is shown. Nothing more is read after it.
    api.expect("GET", kApp + "/deployment")
        .respond_json(200, deployment({build("running")}))
        .delay(std::chrono::milliseconds(30));
    auto now = run_build_wait(api, {"--timeout", "0"});
    EXPECT_EQ(now.status, 2);
    EXPECT_EQ(now.err,
              "app-1: build b-2 queued  (0s)\n"
              "app-1: build running  (0s)\n"
              "harbrix: Application app-1 was still building when the command's time limit ran out. Read it with "
              "`harbrix application deployment env-1 app-1 --company acme`.\n");
    // The two requests are the one that queued the build and the single read.
    EXPECT_EQ(api.requests().size(), 2U);

    // The build finished at the one read: the release is not looked for past the deadline.
    FakeApi finished;
    // A finished build is reported even at the deadline, but the next stage, which would start
    // with a read of its own, is not entered.
    expect_build(finished);
    expect_deployment(finished, deployment({build("succeeded")}));
    auto done = run_build_wait(finished, {"--timeout", "0"});
    EXPECT_EQ(done.status, 2);
    EXPECT_EQ(done.err,
              "app-1: build b-2 queued  (0s)\n"
              "app-1: build b-2 succeeded  (0s)\n"
              "harbrix: Application app-1 was waiting for its release when the command's time limit ran out. Read "
              "it with `harbrix application deployment env-1 app-1 --company acme`.\n");
    EXPECT_EQ(finished.requests().size(), 2U);

    FakeApi later;
    expect_build(later);
    expect_deployment(later, deployment({build("succeeded")}));
    // At 0 and 3 s; the pause that ends at 6 s has passed the deadline, so nothing is read then.
    later.expect("GET", kApp + "/deployment").times(2).respond_json(200, deployment({build("succeeded")}));
    // The pause begun at 3 s is not cut at the 4 s limit but runs its whole length, which is why
    // the wait below comes to 6 s and not 4.
    auto waiting = run_build_wait(later, {"--timeout", "4"});
    EXPECT_EQ(waiting.status, 2);
    EXPECT_NE(waiting.err.find("harbrix: Application app-1 was waiting for its release when"), std::string::npos)
        << waiting.err;
    EXPECT_EQ(waiting.waited, std::chrono::seconds(6));

    FakeApi far;
    // The largest unsigned 64-bit number can be read as a number but is too long for a deadline.
    // No status line comes before the refusal, so no build was queued.
    auto too_large = run_build_wait(far, {"--timeout", "18446744073709551615"});
    EXPECT_EQ(too_large.status, 2);
    EXPECT_EQ(too_large.err, "harbrix: --timeout is too large.\n");
}

// The time left is also the limit for a single read, so an answer that does not come in time
// cannot hold the command up past its deadline.
TEST(BuildWait, AReadThatStallsIsCutAtTheTimeout) {
    FakeApi api;
    expect_build(api);
    expect_deployment(api, deployment({build("running")}));
    // At 3 s, with 1 s of the timeout left.
    api.expect("GET", kApp + "/deployment")
        .respond_json(200, deployment({build("succeeded")}))
        .delay(testing::kStalledAnswer);
    auto run = run_build_wait(api, {"--timeout", "4"});
    EXPECT_EQ(run.status, 2);
    // The stalled answer would have shown the build succeeded. It never counted, so the message
    // goes by the last state that was read, still building.
    EXPECT_EQ(run.err,
              "app-1: build b-2 queued  (0s)\n"
              "app-1: build running  (0s)\n"
              "harbrix: Application app-1 was still building when the command's time limit ran out. Read it with "
              "`harbrix application deployment env-1 app-1 --company acme`.\n");
    // Only the one pause of 3 s shows here, as the stalled read takes real time and does not move
    // the clock of the run.
    EXPECT_EQ(run.waited, std::chrono::seconds(3));
}

// A refused read is not tried again: it ends the wait with exit status 1 after the lines already
// printed. The message gives the status code and the request id from the header, but not the
// message in the body.
TEST(BuildWait, AFailedReadEndsTheWaitWithItsSentence) {
    FakeApi api;
    expect_build(api);
    api.expect("GET", kApp + "/deployment").respond_json(403, R"({"message":"no"})", {{"X-Request-Id", "req-3"}});
    auto run = run_build_wait(api, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "app-1: build b-2 queued  (0s)\nharbrix: the API refused the application's deployment with "
                       "403\nRequest req-3\n");

    // When the build itself is refused there is nothing to follow, so neither a status line nor a
    // read of the deployment comes after it. With no request id in the answer, the line for it is
    // left out.
    FakeApi refused;
    refused.expect("POST", kApp + "/builds").respond_json(422, R"({"message":"m","detail":"d"})");
    auto create = run_build_wait(refused, {});
    EXPECT_EQ(create.status, 1);
    EXPECT_EQ(create.err, "harbrix: the API refused a build of application app-1 with 422\n");
}

}  // namespace
}  // namespace application_build_wait_test
}  // namespace harbrix
