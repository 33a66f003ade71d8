// `application recovery-confirm`, in process on the test context's clock: the confirmation's
// body and refusals, and the wait's end states over scripted sequences of the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/tree/application.hpp"
#include "commands/application/writes.hpp"
#include "support/fake_api.hpp"
#include "support/in_process_run.hpp"
#include "support/run_harbrix.hpp"
#include "support/stalled_read.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace application_recovery_wait_test {
namespace {

using nlohmann::ordered_json;

// Drives the recovery confirmation from the review GET, through the POST that sends its intake, to
// the GETs that poll one recovery, with every answer scripted on a FakeApi. Golden JSON files
// supply the base review and recovery, and small helpers change the members a case depends on. The
// fixture holds the API, the test context, the global options and the arguments, so a test scripts
// its answers and adjusts those members before it calls run(). The last test passes a real
// argument list to an in-process run instead and leaves the fixture's options unused.
const std::string kApplication = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1";
// Has to match the uuid inside the golden recovery answer: recovery() does not set that member,
// while the poll path and the expected messages are built from this constant.
const std::string kRecovery = "4a5b6c7d-0000-4000-8000-00000000abcd";

// A file that cannot be opened leaves the text empty, and parsing an empty text throws, so a wrong
// name fails the test instead of yielding an empty record.
ordered_json golden(const std::string& name) {
    std::ifstream file(testing::tests_source_dir() / "unit/model/golden" / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return ordered_json::parse(text.str());
}

// Parses the file again on each call, so a test can edit the returned copy without changing what a
// later call sees.
ordered_json review() { return golden("application_recovery_review_answer.json"); }

// A restore's recovery record in the given state.
std::string recovery(bool open, bool running, const ordered_json& extra = ordered_json::object()) {
    ordered_json record = golden("application_url_repair_recovery_answer.json");
    record["action"] = "restore";
    record["actionName"] = "Restore";
    // Running outranks open: (true, true) gives Applying, (true, false) gives Pending and (false,
    // false) gives Ready.
    record["statusName"] = running ? "Applying" : (open ? "Pending" : "Ready");
    record["phaseName"] = "Execute";
    record["isOpen"] = open;
    record["isRunning"] = running;
    // Merged last so that the extra members win. The cancelled case relies on it: its statusName
    // "Cancelled" replaces the "Ready" derived from the two flags.
    record.update(extra);
    return record.dump();
}

class RecoveryConfirm : public ::testing::Test {
protected:
    testing::FakeApi api;
    testing::TestContext test;
    GlobalOptions globals;
    cli::application::RecoveryConfirm args;

    void SetUp() override {
        globals.api_url = api.api_url();
        globals.token = "t";
        globals.company = "acme";
        globals.confirm = true;
        args.environment = "env-1";
        args.uuid = "app-1";
        // The spaces around the words are deliberate: the first test expects the body to carry
        // "restore shop", so the command has to trim the text before it sends it.
        args.confirmation = "  restore shop  ";
        args.wait = true;
        // Sleeps return at once and time stands still, so only the wait's own checks move it on.
        test.clock().freeze();
    }

    // The default argument is evaluated at each call, so a test that passes nothing gets the
    // unedited golden review.
    void expect_review(const ordered_json& body = review()) {
        api.expect("GET", kApplication + "/recovery").respond_json(200, body.dump());
    }
    void expect_confirm(const std::string& answer) {
        api.expect("POST", kApplication + "/recovery").respond_json(201, answer);
    }
    // The status parameter lets a poll be scripted as something other than 200, while the
    // confirmation and the review helpers have theirs fixed.
    void expect_poll(const std::string& answer, int status = 200) {
        api.expect("GET", kApplication + "/recovery/" + kRecovery).respond_json(status, answer);
    }
    Status run() { return run_application_recovery_confirm(test.context(), globals, args); }
};

TEST_F(RecoveryConfirm, SendsTheReviewsIntakeWithItsNullImportAndNoTargetWhenNoneIsGiven) {
    ordered_json without_target = review();
    // With no targetVersion in the review and none in the arguments, the request must leave the
    // member out; the size check in the matcher below depends on this.
    without_target.erase("targetVersion");
    expect_review(without_target);
    api.expect("POST", kApplication + "/recovery")
        .match([](const testing::RecordedRequest& request) {
            auto body = ordered_json::parse(request.body);
            // The count of three pins the body to confirmation, desiredGeneration and intake. A
            // targetVersion sent as null would make it four and fail the match.
            return body.size() == 3 && body["confirmation"] == "restore shop" && body["desiredGeneration"] == -1 &&
                   body["intake"].contains("importUuid") && body["intake"]["importUuid"].is_null() &&
                   body["intake"]["action"] == "restore" && !body["intake"].contains("activeRestores");
        })
        .respond_json(201, recovery(true, true));
    // Without the wait, no poll is scripted and the output ends with the state that the POST
    // answered.
    args.wait = false;
    ASSERT_TRUE(run().ok());
    // The route and host counts are taken from the golden review, so the expectation follows the
    // file when its lists change.
    EXPECT_EQ(test.out(), "Confirm Restore of shop: " + std::to_string(review()["routeUuids"].size()) +
                              " route(s) and " + std::to_string(review()["hosts"].size()) +
                              " host(s) are rewritten.\n  recovery " + kRecovery + "  Applying\n");
}

TEST_F(RecoveryConfirm, ABlockedReviewOrAUrlRepairIntakeIsRefusedBeforeTheGate) {
    ordered_json blocked = review();
    blocked["blockedReason"] = "A backup is running.";
    expect_review(blocked);
    globals.dry_run = true;
    // A blank confirmation and a dry run are both set here, yet the expected message is the block,
    // which shows that the review is judged ahead of either.
    args.confirmation = " ";
    auto refused = run();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().message, "This restore is blocked: A backup is running.");

    ordered_json repair = review();
    // The action sits under intake.request in the review, whereas the body sent has it directly
    // under intake. Dry run is still on from the first half, and no POST is scripted for either
    // half.
    repair["intake"]["request"]["action"] = "url-repair";
    expect_review(repair);
    args.confirmation = "yes";
    auto intake = run();
    ASSERT_FALSE(intake.ok());
    EXPECT_TRUE(intake.failure().message.starts_with("the review's intake is not one this confirmation can send: "))
        << intake.failure().message;
    EXPECT_EQ(intake.failure().exit_kind, ExitKind::Unusable);
}

TEST_F(RecoveryConfirm, AFinishedAnswerEndsTheWaitWithoutAPoll) {
    expect_review();
    // Closed with a completedAt counts as finished, so the POST's own answer settles the wait and
    // no poll is scripted.
    expect_confirm(recovery(false, false, {{"completedAt", "now"}}));
    ASSERT_TRUE(run().ok());
    // In this run the output opens with the recovery record itself, not with the "Confirm Restore"
    // line that the run without a wait prints.
    EXPECT_TRUE(test.out().starts_with("  Restore Ready  phase Execute\n")) << test.out();
}

TEST_F(RecoveryConfirm, FollowsARunningRecoveryUntilItCompletes) {
    expect_review();
    expect_confirm(recovery(true, true));
    // Open but not running, with no failure, is a pause and not an end, so the wait must poll
    // again. The same flags with a failure added stop it in the end-state table.
    expect_poll(recovery(true, false));
    expect_poll(recovery(false, false, {{"completedAt", "now"}}));
    globals.json = true;
    ASSERT_TRUE(run().ok());
    // Parsing the whole of standard output proves that it holds one JSON document; the progress
    // line is looked for on the error stream instead.
    auto printed = ordered_json::parse(test.out());
    EXPECT_EQ(printed["kind"], "recovery-wait");
    EXPECT_EQ(printed["recovery"]["statusName"], "Ready");
    EXPECT_NE(test.err().find("recovery " + kRecovery + ": Applying, phase Execute"), std::string::npos)
        << test.err();
}

TEST_F(RecoveryConfirm, TheWaitsEndStates) {
    struct Case {
        const char* name;
        std::string confirmed;
        // Status and body of each poll in the order scripted. An empty list means that the
        // confirmation's answer, or the timeout, must end the wait by itself.
        std::vector<std::pair<int, std::string>> polls;
        // In seconds. Zero must end the wait after the POST with no poll, while UINT64_MAX must
        // still reach its one poll, which a deadline that wrapped round into the past would
        // prevent.
        std::uint64_t timeout;
        std::string message;
        ExitKind kind;
    };
    // Expected in the two cases that leave the recovery open with a failure, where a retry or a
    // cancel still applies.
    const std::string hint = "\nRetry it with `harbrix application recovery-retry env-1 app-1 " + kRecovery +
                             " --confirm`, or cancel it with recovery-cancel.";
    const Case cases[] = {
        {"stopped at a failed step", recovery(true, false, {{"failure", "disk full"}}), {}, 1800,
         "Recovery " + kRecovery + " stopped Pending: disk full." + hint, ExitKind::Refused},
        // The platform's text brings its own full stop: no second one is added.
        {"a failure text with its full stop", recovery(true, false, {{"failure", "Disk full."}}), {}, 1800,
         "Recovery " + kRecovery + " stopped Pending: Disk full." + hint, ExitKind::Refused},
        {"cancelled", recovery(true, true),
         {{200, recovery(false, false, {{"cancelledAt", "now"}, {"statusName", "Cancelled"}})}}, 1800,
         "Recovery " + kRecovery + " stopped Cancelled.", ExitKind::Refused},
        {"closed without completing", recovery(true, true), {{200, recovery(false, false)}}, 1800,
         "Recovery " + kRecovery + " stopped Ready.", ExitKind::Refused},
        {"out of time at once", recovery(true, true), {}, 0,
         "Recovery " + kRecovery + " was still Applying when --timeout ran out. Read it with `harbrix application "
         "recovery-status env-1 app-1 " + kRecovery + "`.",
         ExitKind::Unusable},
        {"a poll answered 404", recovery(true, true), {{404, R"({"message":"Gone."})"}}, 1800,
         "the API refused recovery " + kRecovery + " with 404", ExitKind::Refused},
        {"a deadline past the clock's range", recovery(true, true),
         {{200, recovery(false, false, {{"failure", "x"}})}}, UINT64_MAX, "Recovery " + kRecovery + " stopped Ready: x.",
         ExitKind::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fake server, so an answer left unread by one case cannot be
        // served to the next.
        testing::FakeApi fake;
        api.verify();
        globals.api_url = fake.api_url();
        fake.expect("GET", kApplication + "/recovery").respond_json(200, review().dump());
        fake.expect("POST", kApplication + "/recovery").respond_json(201, c.confirmed);
        for (const auto& [status, body] : c.polls) {
            fake.expect("GET", kApplication + "/recovery/" + kRecovery).respond_json(status, body);
        }
        args.timeout = c.timeout;
        auto status = run();
        // An ASSERT returns from the test body, so a case that succeeds by mistake also keeps the
        // later cases from running.
        ASSERT_FALSE(status.ok());
        // Compared as a prefix, because some rows, such as the 404, give just the beginning of the
        // message.
        EXPECT_TRUE(status.failure().message.starts_with(c.message)) << status.failure().message;
        EXPECT_EQ(status.failure().exit_kind, c.kind);
        fake.verify();
    }
}

TEST_F(RecoveryConfirm, AReadThatStallsIsCutAtTheTimeout) {
    expect_review();
    expect_confirm(recovery(true, true));
    // At 3 s, with 1 s of the timeout left.
    api.expect("GET", kApplication + "/recovery/" + kRecovery)
        .respond_json(200, recovery(false, false))
        .delay(testing::kStalledAnswer);
    // This local hides the fixture's run(), and the options come from the argument list, so what
    // SetUp stored in globals and args has no effect here.
    auto run = testing::run_in_process({"--api-url", api.api_url(), "--token", "t", "--company", "acme",
                                        "application", "recovery-confirm", "env-1", "app-1", "--confirmation",
                                        "restore shop", "--wait", "--timeout", "4", "--confirm"});
    EXPECT_EQ(run.status, 2);
    // Progress lines can precede the failure on the error stream, so the text is cut from the last
    // "harbrix: ". Had the stalled answer been read, its closed state would have given a "stopped
    // Ready" message instead.
    EXPECT_EQ(run.err.substr(run.err.rfind("harbrix: ")),
              "harbrix: Recovery " + kRecovery + " was still Applying when --timeout ran out. Read it with `harbrix "
              "application recovery-status env-1 app-1 " + kRecovery + "`.\n");
    // The wait sleeps 3 s before its one poll. The remaining 4 - 3 = 1 s limits the read itself
    // and is not part of the slept time counted here.
    EXPECT_EQ(run.waited, std::chrono::seconds(3));
}

}  // namespace
}  // namespace application_recovery_wait_test
}  // namespace harbrix
