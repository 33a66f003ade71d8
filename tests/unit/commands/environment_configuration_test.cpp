// The configuration family's pieces that need no command line: the document reader's limits,
// the review summary, the section and coverage lines of portable reviews, the deadline and its
// polling loop, and `configuration apply --wait` on a clock the test moves.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "cli/tree/environment_configuration.hpp"
#include "clock/deadline.hpp"
#include "commands/environment/configuration.hpp"
#include "commands/environment/configuration_calls.hpp"
#include "commands/environment/configuration_text.hpp"
#include "commands/environment/portable_inputs.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/shown_text.hpp"
#include "support/stalled_read.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace environment_configuration_test {
namespace {

using nlohmann::ordered_json;
using std::chrono::seconds;

// The limit is inclusive: 262144 bytes are read and one more is refused. Every refusal has the
// same exit kind, but only the size has a message of its own.
TEST(ConfigurationDocumentFile, IsARegularUtf8FileOfAtMost262144Bytes) {
    testing::TempDir dir;
    // Binary mode writes the bytes unchanged. The stream is a temporary, so it is flushed and
    // closed at the end of the statement and the file is complete before a reader opens it.
    auto file = [&](const std::string& name, const std::string& bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string exact = file("exact.yaml", std::string(262144, 'a'));
    const std::string over = file("over.yaml", std::string(262145, 'a'));
    // The byte 0xE9 starts a three-byte sequence in UTF-8, and the line feed after it cannot
    // continue one, so the text is invalid.
    const std::string latin1 = file("latin1.yaml", "caf\xe9\n");
    const std::string empty = file("empty.yaml", "");
    const std::string fifo = (dir.path() / "fifo").string();
    // A pipe that has no writer would block an ordinary open for reading, so a reader that did not
    // refuse it early would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    auto read = read_configuration_document_file(exact);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 262144u);
    // An empty file is accepted; the reader sets no lower bound.
    EXPECT_TRUE(read_configuration_document_file(empty));

    // The last two entries are a directory and a path that does not exist. Both share the general
    // message with the invalid text and the pipe.
    const std::pair<std::string, std::string> refused[] = {
        {over, "The configuration file [" + over + "] is larger than 262144 bytes."},
        {latin1, "Could not read the configuration file [" + latin1 + "]."},
        {fifo, "Could not read the configuration file [" + fifo + "]."},
        {dir.str(), "Could not read the configuration file [" + dir.str() + "]."},
        {dir.str() + "/missing", "Could not read the configuration file [" + dir.str() + "/missing]."},
    };
    for (const auto& [path, message] : refused) {
        auto failed = read_configuration_document_file(path);
        ASSERT_FALSE(failed) << path;
        EXPECT_EQ(failed.failure().message, message);
        EXPECT_EQ(failed.failure().exit_kind, ExitKind::Unusable);
    }
    // The portable reader has its own words for the same limits.
    EXPECT_TRUE(read_small_text_file("portable pattern", exact));
    // This reader accepts the same exact size, but for a file one byte over it gives its general
    // message and does not mention the size.
    EXPECT_EQ(read_small_text_file("portable pattern", over).failure().message,
              "the portable pattern file [" + over + "] could not be read");
}

TEST(ConfigurationReview, TheSummaryNamesTheVerbTheChangeAndTheVerdict) {
    // One preview is reused by all cases, so the loop has to assign every member that a case
    // varies; one left out would leak from the case before.
    api::HostingConfigurationPreviewData preview;
    preview.desiredGeneration = 9;
    struct Case {
        const char* name;
        bool apply, no_op, can_apply, creates, adopts;
        std::optional<std::string> reason;
        std::string expected;
    };
    // A reason is closed with a full stop unless it already ends with one. Saving ignores the
    // verdict, so a preview that cannot be applied is not called refused there. A review without
    // changes comes before the refusal, and its reason is not shown.
    const Case cases[] = {
        {"save", false, false, false, false, false, std::nullopt,
         "Save the reviewed configuration at generation 9:\n  It changes the existing configuration.\n"
         "  It is recorded as a draft revision and is not applied."},
        {"apply allowed", true, false, true, true, true, std::nullopt,
         "Apply the reviewed configuration at generation 9:\n  It creates an application.\n"
         "  The review reports it can be applied."},
        {"apply refused with a reason", true, false, false, false, true, "a secret is unset",
         "Apply the reviewed configuration at generation 9:\n  It adopts an existing application.\n"
         "  The review refuses to apply it: a secret is unset."},
        {"apply refused with a reason that ends a sentence", true, false, false, false, true, "A secret is unset.",
         "Apply the reviewed configuration at generation 9:\n  It adopts an existing application.\n"
         "  The review refuses to apply it: A secret is unset."},
        {"apply refused without a reason", true, false, false, false, false, std::nullopt,
         "Apply the reviewed configuration at generation 9:\n  It changes the existing configuration.\n"
         "  The review refuses to apply it: see the API answer."},
        {"no change wins", true, true, false, false, false, "ignored",
         "Apply the reviewed configuration at generation 9:\n  It changes the existing configuration.\n"
         "  The review reports no change."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preview.noOp = c.no_op;
        preview.canApply = c.can_apply;
        preview.createsApplication = c.creates;
        preview.adoptsApplication = c.adopts;
        preview.applyUnavailableReason = c.reason;
        EXPECT_EQ(render_configuration_review(preview, c.apply), c.expected);
    }
    // Clears what the cases left behind, which is why the expected generation is 0 and no longer
    // 9.
    preview = {};
    // Filled by position as cluster, company, environment and target name; the rendered line puts
    // the target first.
    preview.target = api::HostingConfigurationTargetData{"c1", "acme", "prod", "main"};
    // The bucket sentence shows the name "media" and the size 5, and not the "m" that stands
    // before the name.
    preview.bucket = api::HostingConfigurationBucketPreviewData{0, false, true, "m", "media", 5};
    EXPECT_EQ(render_configuration_review(preview, false),
              "Target: main · cluster c1 · company acme · environment prod\n"
              "Save the reviewed configuration at generation 0:\n  It changes the existing configuration.\n"
              "  It is recorded as a draft revision and is not applied.\n"
              "  It founds bucket media with 5 GiB from the package and finds it already bound to this "
              "environment, and buys nothing.");
}

TEST(PortableSectionLines, ItemsCarryTheirOptionalPartsInOrder) {
    const auto piped_lines = [](const std::vector<Text>& lines) {
        std::vector<std::string> shown;
        for (const Text& line : lines) shown.push_back(testing::piped(line));
        return shown;
    };
    // No sections still gives one line, so the output is not silently empty.
    EXPECT_EQ(piped_lines(render_portable_site_section_previews({})),
              std::vector<std::string>{"  No sections were reviewed."});
    api::PortableSiteSectionPreviewData section;
    section.section = "hosting";
    section.status = "ready";
    api::PortableSiteComponentDecisionData full;
    full.path = "p";
    full.kind = "k";
    full.logicalRef = "r";
    full.decision = "create";
    full.targetUuid = "t";
    full.message = "m";
    full.nextAction = "n";
    // Filled in on purpose: if the renderer began to print it, the expected lines below would no
    // longer match.
    full.capacityImpact = "never shown";
    // A copy of the full item without its three optional members. Each must vanish together with
    // its decoration: the arrow, the parentheses and the "next:" label.
    api::PortableSiteComponentDecisionData bare = full;
    bare.targetUuid.reset();
    bare.message.reset();
    bare.nextAction.reset();
    section.items = {full, bare};
    EXPECT_EQ(piped_lines(render_portable_site_section_previews({section})),
              (std::vector<std::string>{"  hosting  ready", "    p  k r  create  -> t  (m)  next: n",
                                        "    p  k r  create"}));

    // The status is compared exactly, so "Included" with a capital is reported as not included and
    // just the first entry is skipped.
    const std::vector<api::PortableSiteCoverageData> coverage{
        {"r1", "a", "included"}, {"r2", "b", "Included"}, {"r3", "c", "skipped"}};
    // Moved forward by each call, so repeated calls walk the list once and then give nothing.
    std::size_t position = 0;
    EXPECT_EQ(next_not_included_coverage_line(coverage, position), "coverage: b Included - r2");
    EXPECT_EQ(next_not_included_coverage_line(coverage, position), "coverage: c skipped - r3");
    EXPECT_EQ(next_not_included_coverage_line(coverage, position), std::nullopt);
}

TEST(Deadline, SleepsEndAtTheDeadlineAndPollingStopsThere) {
    testing::TestContext test;
    auto& clock = test.clock();
    const auto start = clock.steady_now();
    auto deadline = Deadline::after(clock, 10);
    ASSERT_TRUE(deadline);
    // A request gets the smaller of its own limit and the time left: 10 of the 30 seconds asked
    // for.
    EXPECT_EQ(deadline->request_limit(clock, std::chrono::milliseconds(30000)), std::chrono::milliseconds(10000));
    // A wait too long to represent gives no deadline instead of one that wraps around into the
    // past.
    EXPECT_FALSE(Deadline::after(clock, std::numeric_limits<std::uint64_t>::max()));

    int steps = 0;
    // An empty optional from the step means "not finished, try again"; a value would end the
    // polling.
    auto timed_out = poll_until_deadline<int>(clock, *deadline, seconds(3), [&]() -> Result<std::optional<int>> {
        ++steps;
        return std::optional<int>();
    });
    // Two layers are checked: the result itself is a success, since running out of time is not a
    // failure here, and the optional inside is empty.
    ASSERT_TRUE(timed_out);
    EXPECT_FALSE(*timed_out);
    EXPECT_EQ(steps, 5);  // at 0, 3, 6, 9 and, the last sleep cut short, 10 seconds
    // Four full pauses would end at 12 seconds; the last one is shortened to 1 so that the clock
    // stops at exactly 10.
    EXPECT_EQ(clock.steady_now() - start, seconds(10));
    EXPECT_EQ(deadline->request_limit(clock, std::chrono::milliseconds(30000)), kShortestRequest)
        << "a request that still starts gets what a real exchange needs";

    // Even with no time at all the step runs once, so an answer that is already there is found. A
    // second call would return nothing.
    auto zero = Deadline::after(clock, 0);
    int once = 0;
    auto done = poll_until_deadline<int>(clock, *zero, seconds(3), [&]() -> Result<std::optional<int>> {
        return ++once == 1 ? std::optional<int>(7) : std::optional<int>();
    });
    ASSERT_TRUE(done);
    // The first star opens the result and the second the optional inside it.
    EXPECT_EQ(**done, 7);
}

// `configuration apply --wait` in process, so the test's clock carries the ten minutes.
class ApplyWait : public ::testing::Test {
protected:
    testing::FakeApi api;
    testing::TempDir dir;
    testing::TestContext test;
    GlobalOptions globals;
    cli::environment::ConfigurationApplyArgs args;
    const std::string configuration = "/api/v1/c/acme/hosting/environments/env-1/configuration";

    // Prepares everything up to the wait: the configuration is read, previewed and then written.
    // The write answers with desired generation 15, the target that the tests follow.
    void SetUp() override {
        globals.api_url = api.api_url();
        globals.token = "t";
        globals.company = "acme";
        globals.confirm = true;
        args.document.environment = "env-1";
        args.document.file = (dir.path() / "hosting.yaml").string();
        args.wait = true;
        std::ofstream(args.document.file) << "applications: []\n";
        // Points the configuration home into the temporary directory, so the run uses that
        // directory and leaves nothing behind in a real one.
        test.env().set("HARBRIX_CONFIG_HOME", (dir.path() / "config").string());
        ordered_json page = ordered_json::parse(golden("unit/model/golden/hosting_configuration_page_answer.json"));
        ordered_json preview = ordered_json::parse(golden("unit/model/golden/hosting_configuration_preview_answer.json"));
        preview["scope"] = nullptr;
        api.expect("GET", configuration).respond_json(200, page.dump());
        api.expect("POST", configuration + "/preview").respond_json(200, preview.dump());
        // The read above was given the text dumped before this change, so 15 appears in the answer
        // to the write and not in the first read.
        page["desiredGeneration"] = 15;
        api.expect("PUT", configuration).respond_json(200, page.dump());
    }

    // A missing file gives an empty string here, which the JSON parser then rejects with an
    // exception, so a wrong path shows up at once.
    static std::string golden(const std::string& relative) {
        std::ifstream file(testing::tests_source_dir() / relative, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The environment as read while following, with its status record.
    testing::Stub& expect_environment(const std::string& status, int generation, int applied,
                                      const std::string& message, int times = 1) {
        // Starts from a full recorded answer and replaces just the status members that the wait
        // looks at. The stub is returned so that a test can add a delay or a clock step to it.
        ordered_json environment = ordered_json::parse(golden("unit/model/golden/hosting_environment_answer.json"));
        environment["status"]["status"] = status;
        environment["status"]["generation"] = generation;
        environment["status"]["appliedGeneration"] = applied;
        environment["status"]["message"] = message;
        return api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1")
            .times(times)
            .respond_json(200, environment.dump());
    }

    // Runs the command with the fixture's context, so the pauses pass on the test's clock and not
    // in real time.
    Status run() { return run_environment_configuration_apply(test.context(), globals, args); }
};

// Four reads at 0, 3, 6 and 9 seconds. The wait ends with success when the status is ready and the
// applied generation has reached 15; the first three answers each miss one of those conditions.
TEST_F(ApplyWait, ReadsAtOnceThenEveryThreeSecondsUntilTheGenerationIsReady) {
    expect_environment("applying", 15, 14, "");
    expect_environment("ready", 15, 14, "");  // ready, but not yet at the target
    // This failure belongs to generation 14, which is older than the target, so it must not end
    // the wait.
    expect_environment("failed", 14, 14, "an older failure");
    expect_environment("ready", 15, 15, " Running. ");
    const auto start = test.clock().steady_now();
    Status status = run();
    ASSERT_TRUE(status.ok()) << status.failure().message;
    EXPECT_EQ(test.clock().steady_now() - start, seconds(9));
    // The message is printed without the spaces around it.
    EXPECT_NE(test.out().find("\n  message    Running.\n"), std::string::npos) << test.out();
}

TEST_F(ApplyWait, AFailedTargetEndsWithItsMessageOrTheFixedText) {
    // Generation 16 is past the target, so its failure does end the wait, while the text still
    // names 15, the one that was applied. A message of blanks counts as missing and brings the
    // fixed wording.
    expect_environment("failed", 16, 14, "  \t ");
    Status status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message,
              "The platform reports generation 15 of environment env-1 as failed, without a message.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Refused);
    // Nothing goes to the normal output when the wait fails; the explanation travels in the status
    // alone.
    EXPECT_EQ(test.out(), "");
}

TEST_F(ApplyWait, TheDeadlineEndsTheWaitNamingTheLastState) {
    // Ten minutes are 600 seconds, and reads every 3 seconds from 0 to 597 make 597 / 3 + 1 = 200.
    // The status word is ready throughout, but the applied generation stays at 14.
    expect_environment("ready", 15, 14, "", 200);  // at 0, 3, ..., 597 seconds, none at the deadline itself
    Status status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message,
              "Generation 15 of environment env-1 was still ready after 10 minutes. Read it with `harbrix "
              "environment show env-1 --company acme`.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
    EXPECT_EQ(test.out(), "");
}

TEST_F(ApplyWait, AReadThatStallsIsCutAtTheTenMinutes) {
    // The first read itself uses up 596 seconds of the test's clock, which leaves room for one
    // pause and a last, short request.
    expect_environment("applying", 15, 14, "").match(testing::taking(test.clock(), seconds(596)));
    // At 599 s, after one pause of 3 s, with 1 s left.
    expect_environment("ready", 15, 15, "").delay(testing::kStalledAnswer);
    Status status = run();
    ASSERT_FALSE(status.ok());
    // The second answer would have been a success, but it does not arrive in time. The text
    // therefore names the last state that was actually read, applying.
    EXPECT_EQ(status.failure().message,
              "Generation 15 of environment env-1 was still applying after 10 minutes. Read it with `harbrix "
              "environment show env-1 --company acme`.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
}

}  // namespace
}  // namespace environment_configuration_test
}  // namespace harbrix
