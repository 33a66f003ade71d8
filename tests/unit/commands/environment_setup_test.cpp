// `environment setup` up to its hand-over: the checks, the plan, the gate, the deadline and both
// receipts, around a scripted setup that fills SetupProgress as the real one would.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "cli/tree/environment_lifecycle.hpp"
#include "commands/environment/setup.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace environment_setup_test {
namespace {

using nlohmann::ordered_json;

// Drives the setup command against a scripted double, so what it prints and returns can be checked
// without a real setup. The fixture holds valid options and arguments; a test alters them or the
// script, calls run(), then compares the output, the failure and the number of times the script
// ran. The command reaches the script only after its checks, the confirmation gate and the
// deadline calculation have passed. The script reports partial work through
// SetupContext::progress, which both receipts are built from, and ends with an environment, a
// failure or SetupOutOfTime. This helper supplies the environment of a successful run by parsing a
// golden answer.
api::HostingEnvironmentData ready_environment() {
    std::ifstream file(testing::tests_source_dir() / "unit/model/golden/hosting_environment_answer.json");
    std::ostringstream text;
    text << file.rdbuf();
    auto environment = json::parse_json_body<api::HostingEnvironmentData>(text.str());
    EXPECT_TRUE(environment);
    return *environment;
}

class ScriptedSetup final : public EnvironmentSetup {
public:
    // Must be set before perform() runs, since calling an empty std::function throws; SetUp()
    // installs a default that succeeds.
    std::function<SetupResult(SetupContext&)> script;
    // Counted before the script is called, so a run that ends in failure counts too. Zero means
    // the command stopped before handing over.
    int runs = 0;
    SetupResult perform(SetupContext& setup) override {
        ++runs;
        return script(setup);
    }
};

// gtest builds a fresh fixture for each test, so changes to the options or script do not leak
// between tests. Within one test they persist, which matters where the command runs twice.
class Setup : public ::testing::Test {
protected:
    testing::TempDir dir;
    testing::TestContext test;
    GlobalOptions globals;
    cli::environment::EnvironmentSetupArgs args;
    ScriptedSetup setup;

    void SetUp() override {
        // A loopback address, so a request sent by mistake would stay on this machine.
        globals.api_url = "http://127.0.0.1:9/api/v1";
        globals.token = "t";
        globals.company = "acme";
        args.file = (dir.path() / "hosting.yaml").string();
        args.name = "Shop One";
        // The temporary stream closes at the end of this statement, so the document is on disk
        // before a run opens it.
        std::ofstream(args.file) << "applications: []\n";
        // Points the configuration folder into the temporary directory, so the outcome does not
        // depend on the settings of whoever runs the tests.
        test.env().set("HARBRIX_CONFIG_HOME", (dir.path() / "config").string());
        setup.script = [](SetupContext&) -> SetupResult { return ready_environment(); };
    }

    Status run() { return run_environment_setup_with(test.context(), globals, args, setup); }
};

TEST_F(Setup, ChecksComeInOrderAndNothingStartsWhenOneFails) {
    struct Case {
        const char* name;
        std::function<void(cli::environment::EnvironmentSetupArgs&)> change;
        std::string message;
    };
    const std::string folder = dir.str();
    // Each case breaks arguments that are otherwise valid. The first also drops the name, leaving
    // no target at all, yet expects the file message: the document is checked before the target.
    // Blank values count as not given, so two blanks get the same message as two real values. The
    // slice message lists just the missing flags. An explicit slug is not lowercased for the user,
    // while a name is turned into one: "Ab!" becomes "ab", which is under the minimum of 3.
    const Case cases[] = {
        {"a folder as the document", [&](auto& a) { a.file = folder; a.name.reset(); },
         "Could not read the configuration file [" + folder + "]."},
        {"both blank", [](auto& a) { a.name = "  "; a.environment = " "; },
         "Name the environment to configure (--environment) or the one to create (--name)."},
        {"both given", [](auto& a) { a.environment = "env-1"; },
         "Name the environment to configure (--environment) or the one to create (--name)."},
        {"three of five slice flags", [](auto& a) { a.slice.cpu_request = 1; a.slice.cpu_limit = 2; a.slice.storage_limit = 3; },
         "A slice is all five dimensions or none: also pass --memory-request, --memory-limit."},
        {"a bad slug", [](auto& a) { a.slug = "Shop-One"; },
         "A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and ending with a "
         "letter or digit (got \"Shop-One\")."},
        {"a name too short", [](auto& a) { a.name = "Ab!"; },
         "A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and ending with a "
         "letter or digit (got \"ab\")."},
    };
    // With the gate open, a refusal below can come only from a check and not from a missing
    // --confirm.
    globals.confirm = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored straight after the run, so every case starts from the same valid arguments and
        // their order does not matter.
        cli::environment::EnvironmentSetupArgs saved = args;
        c.change(args);
        Status status = run();
        args = saved;
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.failure().message, c.message);
        EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
    }
    EXPECT_EQ(setup.runs, 0);
}

TEST_F(Setup, ADryRunPrintsThePlanAndAnUnconfirmedRunShowsIt) {
    // Filled by position: CPU request and limit, memory request and limit, then storage.
    // Reordering the struct's fields would silently swap these numbers, and the sizing line below
    // would show it.
    args.slice = {100, 200, 256, 512, 1024};
    args.source_archive = " project.zip ";
    // Both flags are on deliberately: --dry-run wins over --confirm, and the script is not run.
    globals.dry_run = true;
    globals.confirm = true;
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(test.out(),
              "Set up the environment from " + args.file + ":\n"
              "  create environment \"Shop One\" if it does not exist\n"
              "  Sized at 100m/200m CPU (request/limit), 256MiB/512MiB memory and 1024MiB disk.\n"
              "  apply the document and wait for the platform to accept it\n"
              "  send source from project.zip\n"
              "  build each application that builds from source, deploy its release and see it running\n"
              "  follow the environment until the platform reports it ready\n");

    // Fields not listed fall back to their defaults, which switches off the dry run and the
    // confirmation set above. The right side is built in full before the assignment, so reading
    // globals inside it is sound.
    globals = {globals.api_url, globals.token, {}, false, globals.company};
    globals.json = false;
    args.name.reset();
    // Surrounding spaces are trimmed in the plan. The slice from the first half is still set, but
    // the sizing line is absent from the plan for an existing environment.
    args.environment = " env-1 ";
    args.source_archive.reset();
    Status refused = run();
    ASSERT_FALSE(refused.ok());
    // The refusal carries the whole plan, so the user sees what --confirm would do without a
    // second command.
    EXPECT_EQ(refused.failure().message,
              "Set up the environment from " + args.file + ":\n"
              "  use environment env-1\n"
              "  apply the document and wait for the platform to accept it\n"
              "  send source from no source named\n"
              "  build each application that builds from source, deploy its release and see it running\n"
              "  follow the environment until the platform reports it ready\n\n"
              "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.");
    EXPECT_EQ(setup.runs, 0);
}

TEST_F(Setup, TheJsonPlanKeepsItsLeadingSpaces) {
    globals.dry_run = true;
    globals.json = true;
    ASSERT_TRUE(run().ok());
    // parse() throws on trailing text, so this also proves that stdout holds one JSON value and
    // nothing else.
    auto plan = ordered_json::parse(test.out());
    EXPECT_EQ(plan["kind"], "environment-setup");
    EXPECT_EQ(plan["outcome"], "planned");
    // Element 1 matches the second line of the text plan, indentation included.
    EXPECT_EQ(plan["plan"][1], "  create environment \"Shop One\" if it does not exist");
}

// What a run that delivered one application and skipped another leaves behind.
void fill_progress(SetupContext& setup) {
    setup.progress.environment = "env-9";
    setup.progress.created = true;
    setup.progress.generation = 3;
    setup.progress.source = SetupSource{"shop.zip", "abc123", 2};
    // Positional as well: key, workload, upload, build, release, build status, release status. The
    // JSON in the failure test shows the mapping.
    setup.progress.delivered.push_back({"shop", "w-1", "u-1", "b-1", "r-1", "succeeded", "active"});
    setup.progress.skipped.push_back({"cache", "the platform supplies this application's image"});
}

TEST_F(Setup, AReadyRunPrintsItsReceipt) {
    globals.confirm = true;
    setup.script = [](SetupContext& setup) -> SetupResult {
        // Derived from the name "Shop One", since no slug was passed.
        EXPECT_EQ(setup.slug, "shop-one");
        EXPECT_EQ(setup.company, "acme");
        fill_progress(setup);
        return ready_environment();
    };
    ASSERT_TRUE(run().ok());
    // Compares only the part before the environment's own text. If the marker were missing, find()
    // would give npos, substr() would return the whole output and the comparison would fail.
    EXPECT_EQ(test.out().substr(0, test.out().find("Café shop")),
              "Environment created and configured.\n"
              "  source     shop.zip from commit abc123\n"
              "  not sent   2 uncommitted path(s)\n"
              "  generation 3\n"
              "Applications:\n"
              "  shop  running release r-1\n"
              "    upload u-1  build b-1 succeeded\n"
              "Not built here:\n"
              "  cache  not built: the platform supplies this application's image\n"
              "\n");

    // A second context keeps the text receipt out of the output parsed below. It has its own
    // environment variables, so the configuration folder is set again.
    testing::TestContext json_run;
    json_run.env().set("HARBRIX_CONFIG_HOME", (dir.path() / "config").string());
    globals.json = true;
    ASSERT_TRUE(run_environment_setup_with(json_run.context(), globals, args, setup).ok());
    auto receipt = ordered_json::parse(json_run.out());
    // ordered_json keeps members in written order; plain nlohmann::json would sort them and hide a
    // change of order.
    std::vector<std::string> members;
    for (auto it = receipt.begin(); it != receipt.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"kind", "outcome", "environment", "created", "generation", "source",
                                                 "delivered", "skipped"}));
    EXPECT_EQ(receipt["source"].dump(), R"({"archive":"shop.zip","commit":"abc123","uncommitted":2})");
    EXPECT_EQ(receipt["delivered"][0]["releaseStatus"], "active");
}

TEST_F(Setup, AFailedRunReportsWhatExistsAndReturnsTheFailureUnchanged) {
    globals.confirm = true;
    globals.json = true;
    CommandFailure refused = make_refused_failure("the API refused the build of shop with 422");
    refused.request_id = "req-1";
    refused.status = 422;
    // The parameter hides the fixture's member of the same name. The failure is captured by
    // reference, so this script may run only while the test body is active.
    setup.script = [&](SetupContext& setup) -> SetupResult {
        fill_progress(setup);
        // Only the upload exists, so the text line for blog stops after its identifier.
        setup.progress.inProgress = SetupApplicationInProgress{"blog", "w-2", "u-2", std::nullopt, std::nullopt};
        return refused;
    };
    Status status = run();
    ASSERT_FALSE(status.ok());
    // The request id stays in its own field; only the printed forms append it to the message.
    EXPECT_EQ(status.failure().message, refused.message);
    EXPECT_EQ(status.failure().request_id, "req-1");
    EXPECT_EQ(status.failure().status, 422);
    // Even with --json a failed run leaves stdout empty. Its JSON receipt is the last line of
    // stderr, after the text.
    EXPECT_EQ(test.out(), "");
    EXPECT_EQ(test.err(),
              "Setup stopped: the API refused the build of shop with 422\nRequest req-1\n"
              "  environment env-9 (created)\n"
              "  generation 3\n"
              "  source     shop.zip from commit abc123\n"
              "  shop  release r-1  upload u-1  build b-1 succeeded\n"
              "  blog  in progress: upload u-2\n"
              "  cache  not built: the platform supplies this application's image\n"
              "Nothing was deleted or retried; the identifiers above are what exists.\n"
              R"({"kind":"environment-setup","outcome":"failed","environment":"env-9","created":true,"generation":3,)"
              R"("source":{"archive":"shop.zip","commit":"abc123","uncommitted":2},"delivered":[{"key":"shop",)"
              R"("workloadUuid":"w-1","uploadUuid":"u-1","buildUuid":"b-1","releaseUuid":"r-1","buildStatus":)"
              R"("succeeded","releaseStatus":"active"}],"skipped":[{"key":"cache","reason":"the platform supplies )"
              R"(this application's image"}],"failure":"the API refused the build of shop with 422\nRequest req-1"})"
              "\n");
}

TEST_F(Setup, ATimeoutOfZeroRunsTheSetupOnceAndNamesWhatItWasDoing) {
    globals.confirm = true;
    // The deadline has passed by the script's first look at it, yet the setup still gets one turn.
    args.timeout = 0;
    setup.script = [](SetupContext& setup) -> SetupResult {
        // This status is what the timeout message quotes in brackets.
        update_waiting_status(setup.indicator, "environment resolving the setup target");
        if (setup.deadline.passed(setup.context.clock)) return SetupOutOfTime{};
        return ready_environment();
    };
    Status status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(setup.runs, 1);
    EXPECT_EQ(status.failure().message,
              "Setup ran out of time while [environment resolving the setup target]. Nothing is deleted or "
              "retried; read what exists with `harbrix environments --company acme`.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
    EXPECT_FALSE(status.failure().request_id);
    const std::string& err = test.err();
    EXPECT_NE(err.find("Setup stopped: Setup ran out of time while [environment resolving the setup target]."),
              std::string::npos);
    // 71 is the length of this closing line with its newline, so nothing may follow it; without
    // --json no receipt does.
    EXPECT_EQ(err.substr(err.size() - 71), "Nothing was deleted or retried; the identifiers above are what exists.\n");

    // A setup that finishes in the turn the deadline passes counts as finished.
    setup.script = [](SetupContext&) -> SetupResult { return ready_environment(); };
    // The timeout is still 0 here; the command does not turn a finished result into a timeout.
    EXPECT_TRUE(run().ok());
}

TEST_F(Setup, ADeadlineThatCannotBeRepresentedIsRefusedBeforeTheSetupStarts) {
    globals.confirm = true;
    // The largest 64-bit value, too far ahead to be held as a point in time. It must be refused
    // and not wrap round to an early deadline.
    args.timeout = std::numeric_limits<std::uint64_t>::max();
    Status status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message, "--timeout is too large.");
    EXPECT_EQ(setup.runs, 0);
}

}  // namespace
}  // namespace environment_setup_test
}  // namespace harbrix
