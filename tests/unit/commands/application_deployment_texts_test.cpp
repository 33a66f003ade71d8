// The texts of an application's deployment and of a build's log, and the pure decisions of a
// build follow: where a followed release stands and when the time limit has run out.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "api/client/api_client.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/deployment_text.hpp"
#include "commands/application/recovery_answers.hpp"
#include "commands/application/recovery_review_text.hpp"
#include "commands/application/recovery_text.hpp"
#include "commands/common/build_follow.hpp"
#include "output/record_json.hpp"
#include "support/fake_api.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace {
namespace application_deployment_texts_test {

using namespace std::chrono_literals;

// Sets attempt to 2 on every build made here, which is where "(attempt 2)" in the expected texts
// comes from. Members not set stay at their defaults, so a stage, reference or deploy mode is
// present just where a test adds it.
api::HostingBuildData build(std::string uuid, std::string status) {
    api::HostingBuildData value;
    value.uuid = std::move(uuid);
    value.status = std::move(status);
    value.attempt = 2;
    return value;
}

// Fills in the uuid and status alone. A release made here has no build link, reason or task
// output, so a test must add those to get an explanation paragraph.
api::HostingReleaseData release(std::string uuid, std::string status) {
    api::HostingReleaseData value;
    value.uuid = std::move(uuid);
    value.status = std::move(status);
    return value;
}

// The lines shared by all the deployment cases. "builds 2" counts the two entries in base.builds,
// and "sources 0" follows from base leaving its sources empty. It has no final newline, so each
// case that adds lines starts them with its own.
const std::string kHead = "Application app-1\n  auto deploy  true\n  builds       2\n  sources      0";

TEST(DeploymentText, TellsTheFailedRequestAndTheInterruptedBuild) {
    api::HostingDeploymentData base;
    base.applicationUuid = "app-1";
    base.autoDeploy = true;
    // b-1 is already failed here, yet the "nothing wrong" case expects just the head. A failed
    // entry in the build list adds no text by itself; that takes a requested or interrupted
    // member.
    base.builds = {build("b-1", "failed"), build("b-0", "superseded")};
    // The reference sits on the listed build, not on a release, so the text has to look the build
    // up to quote it.
    base.builds[0].correlationId = "corr-1";

    api::HostingDeploymentData ready = base;
    ready.requested = release("r-1", "ready");

    // Same status as the explained case, but with no build link, reason or output. The "requested"
    // line still appears and the paragraph below it is dropped, and corr-1 is not quoted although
    // b-1 is in the list.
    api::HostingDeploymentData bare_failure = base;
    bare_failure.requested = release("r-1", "failed");

    api::HostingDeploymentData explained = base;
    explained.requested = release("r-1", "failed");
    // This link is what brings in the reference: "b-1" matches builds[0], whose correlationId is
    // corr-1.
    explained.requested->buildUuid = "b-1";
    // The surrounding spaces are deliberate: the expected line reads "migration failed" with both
    // ends trimmed.
    explained.requested->failureReason = "  migration failed ";
    // Output that is present but holds no text gets its own sentence, "The release task printed
    // nothing.", whereas bare_failure leaves the member unset and gets no line about output.
    explained.requested->taskOutput = api::HostingRetainedBuildLogData{"", false};

    api::HostingDeploymentData interrupted = base;
    // A separate build value, not a pointer into base.builds. It has no correlationId of its own,
    // and the expected text quotes no reference even though the listed b-1 carries one.
    interrupted.interrupted = build("b-1", "failed");
    interrupted.interrupted->failureStage = "install";
    api::HostingDeploymentData quiet_interruption = base;
    // No failure stage is set here, so the expected text stops after the "interrupted" line,
    // without the paragraph or the build-log command.
    quiet_interruption.interrupted = build("b-1", "running");

    // The rows refer to the locals above instead of copying them, so those must stay alive and
    // unchanged until the loop has rendered every row.
    const struct {
        const char* name;
        const api::HostingDeploymentData& deployment;
        std::string text;
    } cases[] = {
        {"nothing wrong", base, kHead},
        {"a requested release that is not failed", ready, kHead},
        {"a failed release with nothing to explain", bare_failure, kHead + "\n  requested    r-1 (failed)"},
        {"a failed release quoting its build's reference", explained,
         kHead +
             "\n  requested    r-1 (failed)\n"
             "Requested release r-1 did not become ready:\n"
             "  Recorded reason (the platform's record): migration failed\n"
             "  Reference to quote to support: corr-1\n"
             "  What the release task printed:\n"
             "  The release task printed nothing."},
        {"an interrupted build", interrupted,
         kHead +
             "\n  interrupted  build b-1 (failed)\n"
             "Build b-1 (attempt 2) did not finish:\n"
             "  Failed at: install\n"
             "  Read this attempt's output: harbrix application build-log env-1 app-1 b-1 --company acme"},
        {"an interrupted build with nothing to explain", quiet_interruption,
         kHead + "\n  interrupted  build b-1 (running)"},
    };
    // The company, environment and application given here reappear in the build-log command that
    // the interrupted case expects. The case name is printed on a mismatch, since all rows share
    // one assertion.
    for (const auto& c : cases) {
        EXPECT_EQ(render_application_deployment(c.deployment, "acme", "env-1", "app-1"), c.text) << c.name;
    }
}

TEST(BuildLogText, NoticeThenWhyThereIsNoLogOrTheLogItself) {
    api::HostingBuildLogData available;
    available.available = true;
    available.buildUuid = "b-1";
    // The final newline belongs to the log. The expected text ends with it too, so the contents
    // are passed through as they are.
    available.contents = "step 1\nstep 2\n";
    // A reason made up of spaces produces no "Recorded reason" line in either of the cases that
    // carry it.
    available.failureReason = "   ";
    available.failureStage = "install";
    // The printed error comes first and the step second, the reverse of the sentence: "While npm
    // ci, your build printed: ERR! 404".
    available.error = api::HostingBuildErrorData{"ERR! 404", "npm ci"};

    api::HostingBuildLogData empty = available;
    empty.contents = "";
    // Removing the error and the stage takes away both notice lines, so the case shows the
    // sentence for an empty log by itself.
    empty.error.reset();
    empty.failureStage.reset();

    // available keeps its default here, which the expected text treats as no log. With no detail
    // the sentence ends in "no reason given", and the recorded failure reason still follows on a
    // line of its own.
    api::HostingBuildLogData missing;
    missing.buildUuid = "b-1";
    missing.failureReason = "worker lost";

    api::HostingBuildLogData explained_missing = missing;
    // The detail replaces "no reason given" after the colon. The error added below it puts the
    // notice ahead of that sentence, so both parts are checked in order.
    explained_missing.detail = "expired";
    explained_missing.error = api::HostingBuildErrorData{"killed", "build"};

    const struct {
        const char* name;
        const api::HostingBuildLogData& log;
        std::string text;
    } cases[] = {
        {"a log with its error", available,
         "While npm ci, your build printed: ERR! 404\n  Failed at: install\nstep 1\nstep 2\n"},
        {"an empty log", empty, "Build b-1 reported an empty log."},
        {"no log and no reason", missing,
         "Build b-1 log is not available: no reason given\n  Recorded reason (the platform's record): worker lost"},
        {"no log after the notice", explained_missing,
         "While build, your build printed: killed\nBuild b-1 log is not available: expired\n"
         "  Recorded reason (the platform's record): worker lost"},
    };
    for (const auto& c : cases) EXPECT_EQ(render_build_log(c.log), c.text) << c.name;
}

TEST(RecoveryReviewText, CountsWordsForWhatIsAbsentAndTheBlock) {
    api::HostingApplicationRecoveryReviewData bare;
    bare.actionName = "Restore";
    bare.name = "shop";
    bare.typeName = "WordPress";
    // The same host twice still counts as "2 host(s)": the text reports the length of the list,
    // without removing duplicates.
    bare.hosts = {"a.example", "a.example"};
    bare.intake.measuredAt = "2026-01-01T00:00:00Z";
    bare.inventoryDigest = "sha256:abc";

    // Starts from bare, so names, hosts, measuring time and digest stay equal and the differing
    // lines come from the members set below.
    api::HostingApplicationRecoveryReviewData full = bare;
    full.installedVersion = "6.4";
    full.targetVersion = "6.5";
    full.inputLocation = "s3://restores/shop.wpress";
    full.routeUuids = {"r-1"};
    full.codePaths = {"wp-content", "wp-config.php"};
    // Default-made entries are enough because the text prints how many checks and phases there
    // are, not what they contain.
    full.intake.checks.resize(3);
    full.intake.phases.resize(1);
    full.retained = {"uploads", "database"};
    // Setting the member at all turns "not blocked" into the BLOCKED line; bare leaves it unset.
    full.blockedReason = "";

    // Kept in a variable because it is compared twice: with the renderer directly, and with the
    // command's output, which adds one newline. The version line has words for the missing
    // installed version and the missing target.
    const std::string bare_text =
        "  Restore shop (WordPress)\n"
        "  no installed version \u2192 as recorded\n"
        "  input none\n"
        "  rewrites 2 host(s), 0 route(s), 0 code path(s)\n"
        "  measured 2026-01-01T00:00:00Z: 0 check(s), 0 phase(s)\n"
        "  digest sha256:abc\n"
        "  not blocked";
    EXPECT_EQ(render_application_recovery_review(bare), bare_text);
    EXPECT_EQ(render_application_recovery_review(full),
              "  Restore shop (WordPress)\n"
              "  6.4 \u2192 6.5\n"
              "  input s3://restores/shop.wpress\n"
              "  rewrites 2 host(s), 1 route(s), 2 code path(s)\n"
              "  measured 2026-01-01T00:00:00Z: 3 check(s), 1 phase(s)\n"
              "  digest sha256:abc\n"
              "  keeps: uploads, database\n"
              "  BLOCKED: ");

    // The command reads the review once and answers with it under its kind.
    testing::FakeApi api;
    const std::string path = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/recovery";
    // Three answers are queued for the same path, one for each run below: text, JSON, then the
    // refusal. A second read within one run would use up the next run's answer. The body is bare
    // written out as JSON, so the text run also proves that it reads back unchanged.
    api.expect("GET", path).respond_json(200, *render_record_pretty_json(bare));
    api.expect("GET", path).respond_json(200, *render_record_pretty_json(bare));
    api.expect("GET", path).respond_json(404, R"({"message":"none"})");
    GlobalOptions globals;
    globals.resolved_access = ApiAccess{api.api_url(), "t", std::nullopt};
    globals.company = "acme";
    // A dry run still performs this GET: the output below can come from nowhere but the fake API's
    // answer.
    globals.dry_run = true;
    const cli::application::RecoveryReview args{"env-1", "app-1"};
    // Each run gets its own context, so out() holds the output of that run alone.
    testing::TestContext text;
    ASSERT_TRUE(run_application_recovery_review(text.context(), globals, args));
    EXPECT_EQ(text.out(), bare_text + "\n");
    testing::TestContext json;
    // The options are shared by the runs, so JSON mode also stays on for the refused run that
    // follows.
    globals.json = true;
    ASSERT_TRUE(run_application_recovery_review(json.context(), globals, args));
    const auto answer = nlohmann::ordered_json::parse(json.out());
    EXPECT_EQ(answer["kind"], "recovery-review");
    EXPECT_EQ(answer["review"]["inventoryDigest"], "sha256:abc");
    testing::TestContext missing;
    // Takes the third queued answer. The expected message names the application and the status
    // code, and leaves out the "none" sent in the body.
    auto refused = run_application_recovery_review(missing.context(), globals, args);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message, "the API refused the recovery review for application app-1 with 404");
}

TEST(RecoveryStatusAnswer, TheLongStatusTextOrTheRecoveryUnderItsKind) {
    // Display names and codes differ in case on purpose, as in "Applying" and "applying". The text
    // run must show the names and the JSON run must keep the codes, so a mix-up fails one of them.
    const std::string recovery =
        R"({"action":"restore","actionName":"Restore","canCancel":false,"completedSteps":[],"holdsWriters":false,)"
        R"("isOpen":false,"isRunning":false,"phase":"execute","phaseName":"Execute","recoveringState":false,)"
        R"("status":"applying","statusName":"Applying","uuid":"rec-1","workloadName":"shop","workloadUuid":"app-1",)"
        R"("writeAttempt":0,"writeRetryRequested":false})";
    testing::FakeApi api;
    // The id passed in is "rec 1", so the space must arrive encoded as %20 in the path. The
    // refusal message further down shows the id unencoded.
    const std::string path = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/recovery/rec%201";
    // Two good answers serve the text run and the JSON run; the 403 is left for the third.
    api.expect("GET", path).times(2).respond_json(200, recovery);
    api.expect("GET", path).respond_json(403, R"({"message":"no"})");
    GlobalOptions globals;
    globals.resolved_access = ApiAccess{api.api_url(), "t", std::nullopt};
    globals.company = "acme";
    const cli::application::RecoveryStatus args{"env-1", "app-1", "rec 1"};
    testing::TestContext text;
    ASSERT_TRUE(run_application_recovery_status(text.context(), globals, args));
    EXPECT_EQ(text.out(),
              "  Restore Applying  phase Execute\n"
              "  attempt 0  steps 0\n"
              "  open false  running false  holding writers false  can cancel false\n");
    testing::TestContext json;
    globals.json = true;
    ASSERT_TRUE(run_application_recovery_status(json.context(), globals, args));
    const auto answer = nlohmann::ordered_json::parse(json.out());
    // Exactly two members, the kind and the recovery, so anything added beside them fails here.
    EXPECT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer["kind"], "recovery");
    EXPECT_EQ(answer["recovery"]["uuid"], "rec-1");
    EXPECT_EQ(answer["recovery"]["action"], "restore");
    EXPECT_EQ(answer["recovery"]["phase"], "execute");
    EXPECT_EQ(answer["recovery"]["status"], "applying");
    testing::TestContext refused;
    auto status = run_application_recovery_status(refused.context(), globals, args);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().message, "the API refused recovery rec 1 with 403");
}

// Members are built in the order they are declared, and later ones use earlier ones: the indicator
// needs the test context, run needs the clock and client, and follow needs run and the indicator.
// Reordering them would use members before they exist.
class FollowDecisions : public ::testing::Test {
protected:
    testing::TestContext test;
    ApiClient client;
    WaitingIndicator indicator = create_waiting_indicator(test.context());
    // The limit is 30 s on the test context's clock, which the deadline test moves by hand. follow
    // takes its deadline from this same run, so the two agree.
    DeadlineRun run{test.clock(), client, *Deadline::after(test.clock(), 30)};
    BuildFollow follow{test.context(), "acme", "env-1", "app-1", "Shop", run.deadline(), indicator, run};
};

TEST_F(FollowDecisions, WhereAFollowedReleaseStands) {
    api::HostingDeploymentData deployment;
    deployment.builds = {build("b-1", "succeeded")};
    deployment.builds[0].deployMode = api::HostingBuildDeployMode::deploy_when_built;
    // Captures the deployment by reference, so each call sees the changes made so far. The steps
    // below build on one another and can't be reordered freely.
    const auto progress = [&]() { return describe_release_progress(follow, "r-1", "b-1", deployment); };

    // Not listed yet, nothing running.
    EXPECT_EQ(progress().value().shown(TextTarget::Bytes), "not running yet");

    // Ready, but the build deploys itself: wait for the running one.
    deployment.releases = {release("r-1", "ready")};
    // Another release is running, and the waiting text gives that one's status and id, "active of
    // r-0", not those of r-1.
    deployment.running = release("r-0", "active");
    EXPECT_EQ(progress().value().shown(TextTarget::Bytes), "waiting (active of r-0)");

    // r-0 is still running, yet the text changes: a release already queued to deploy is reported
    // ahead of the running one.
    deployment.releases[0].deployWaiting = true;
    EXPECT_EQ(progress().value().shown(TextTarget::Bytes), "will deploy when the current change finishes");

    // A candidate built ready is never deployed by waiting.
    deployment.releases[0].deployWaiting = false;
    // With this mode and no queued deploy, waiting can't bring r-1 live, so the answer becomes a
    // refusal carrying the deploy command, even while r-0 is running.
    deployment.builds[0].deployMode = api::HostingBuildDeployMode::candidate;
    auto undeployed = progress();
    ASSERT_FALSE(undeployed);
    EXPECT_EQ(undeployed.failure().exit_kind, ExitKind::Refused);
    EXPECT_EQ(undeployed.failure().message,
              "Release r-1 of application Shop is built but was not deployed. Deploy it with `harbrix application "
              "deploy env-1 app-1 r-1 --company <slug> --confirm`.");

    // A failure wins over waiting; with nothing to explain it is two lines.
    deployment.releases[0].status = "failed";
    // Queued again on purpose: a moment ago this flag gave a "will deploy" text, and now the
    // failed status must be looked at first.
    deployment.releases[0].deployWaiting = true;
    auto failed = progress();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.failure().message,
              "Release r-1 of application Shop did not become ready.\n"
              "Read it with `harbrix application deployment env-1 app-1 --company acme`.");
}

TEST_F(FollowDecisions, TheTimeLimitRunsOutAtTheDeadlineItself) {
    // 29 of the 30 seconds are used, so one second is left and the check passes.
    test.clock().advance(29s);
    EXPECT_TRUE(check_follow_deadline(follow, "still building"));
    // Brings the total to exactly 30 s. The limit counts as reached at that instant, not just
    // after it.
    test.clock().advance(1s);
    auto late = check_follow_deadline(follow, "still building");
    ASSERT_FALSE(late);
    EXPECT_EQ(late.failure().exit_kind, ExitKind::Unusable);
    EXPECT_EQ(late.failure().message,
              "Application Shop was still building when the command's time limit ran out. Read it with `harbrix "
              "application deployment env-1 app-1 --company acme`.");
    // This failure comes from the clock and not from an API answer, so there is no request id to
    // report.
    EXPECT_FALSE(late.failure().request_id);

    EXPECT_TRUE(is_finished_build_status("superseded"));
    // Status names are compared with their case: the capital S makes this an unknown status, and
    // an unknown status is not a finished one.
    EXPECT_FALSE(is_finished_build_status("Succeeded"));
}

}  // namespace application_deployment_texts_test
}  // namespace
}  // namespace harbrix
