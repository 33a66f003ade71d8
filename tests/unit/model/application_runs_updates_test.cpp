/*
 * Covers the records for scheduled process runs, update surfaces and capacity findings, from JSON
 * text to typed fields and back to JSON. For each subject a golden test reads a stored answer and
 * compares its printed form, then checks chosen fields. A companion test starts from a small valid
 * document, replaces or removes one part, and compares the reader's exact outcome text. The
 * capacity part also guards the difference between a null list and an empty one, which has to
 * survive a round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/capacity.hpp"
#include "model/applications/process_runs.hpp"
#include "model/applications/update_surface.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace application_runs_updates_test {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::left_out;

// Holds no reader, because each test that uses it fixes one for its whole table. Tests that mix
// record types use the shared FailureCase rows instead.
struct Case {
    std::string body;
    std::string expected;
};

TEST(ApplicationRuns, ReadsSchedulesAndRunsAndPrintsTheGoldenDocument) {
    auto runs = golden::expect_golden<record_checks::read_body<api::HostingProcessRunsData>, json::to_json_value<api::HostingProcessRunsData>>(
        "application_process_runs_answer.json", "application_process_runs_pretty.json");
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->schedules.size(), 2U);
    EXPECT_FALSE(runs->schedules[0].intervalSeconds);
    // The timestamp is kept as text and not parsed, so an answer with an unusual value still
    // reads. The first schedule also shows that an interval may be missing, while the second
    // carries 3600 seconds.
    EXPECT_EQ(runs->schedules[0].lastSucceededAt, "not a time");
    EXPECT_EQ(runs->schedules[1].intervalSeconds, 3600);
    EXPECT_EQ(runs->schedules[1].source, HostingProcessScheduleSource::platform);
    ASSERT_EQ(runs->runs.size(), 2U);
    EXPECT_FALSE(runs->runs[1].durationSeconds);
}

TEST(ApplicationRuns, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<api::HostingProcessRunsData>;
    // Leaves out the interval and the last success time, and the second case still expects "ok",
    // which pins those fields as optional.
    const Json schedule = Json::parse(R"({"activeRuns":0,"concurrencyPolicy":"any","cpuRequestMillicores":1,
        "key":"k","memoryRequestMib":1,"name":"n","schedule":"s","source":"declared","suspended":false,
        "timezone":"UTC"})");
    const Json run = {{"kind", "k"}, {"name", "n"}, {"status", "s"}};
    // Both lists are passed as Json so a case can supply null in place of one. A null list and a
    // missing key are different failures: the first is a wrong type, the second a missing field.
    auto runs = [](const Json& schedules, const Json& list) {
        return Json({{"detail", "d"}, {"runs", list}, {"schedules", schedules}, {"source", "s"}}).dump();
    };
    const Json none = Json::array();
    const std::vector<Case> cases = {
        {runs(none, none), "ok"},
        {runs(Json::array({schedule}), Json::array({run})), "ok"},
        {runs(Json::array({laid_over(schedule, {{"source", "cluster"}})}), none),
         "unknown variant `cluster`, expected `declared` or `platform`"},
        {runs(Json::array({laid_over(schedule, {{"source", {{"platform", nullptr}}}})}), none), "ok"},
        {runs(none, Json::array({left_out(run, "status")})), "missing field `status`"},
        {runs(nullptr, none), "invalid type: null, expected a sequence"},
        {R"({"detail":"d","runs":[],"source":"s"})", "missing field `schedules`"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;

    // An empty output string is a valid log, but leaving the key out is not. The positional row
    // reads as message, runName, runToken, scheduleKey, the same name order the other records
    // follow.
    const record_checks::FailureCase others[] = {
        {R"({"detail":"none","name":"r","output":"","source":"unavailable"})",
         record_checks::read_outcome<api::HostingProcessRunLogData>, "ok"},
        {R"({"detail":"none","name":"r","source":"unavailable"})",
         record_checks::read_outcome<api::HostingProcessRunLogData>, "missing field `output`"},
        {R"({"message":"Started.","runName":"r","scheduleKey":"k"})",
         record_checks::read_outcome<api::HostingProcessScheduleRunData>, "missing field `runToken`"},
        {R"(["Started.","r","t","k"])", record_checks::read_outcome<api::HostingProcessScheduleRunData>,
         "ok"},
    };
    record_checks::expect_outcomes(others);
}

TEST(ApplicationUpdates, ReadsASurfaceAndPrintsTheGoldenDocument) {
    auto surface = golden::expect_golden<record_checks::read_body<api::HostingUpdateSurfaceData>,
                                                json::to_json_value<api::HostingUpdateSurfaceData>>(
        "application_update_surface_answer.json", "application_update_surface_pretty.json");
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->candidate.reason, HostingUpdateCandidateReason::version_rule_refused);
    EXPECT_EQ(surface->candidate.tagDecision, HostingUpdateCandidateTagDecision::major_bump);
    EXPECT_TRUE(surface->pause.paused);
    // The pause time keeps its +02:00 offset exactly as received, since the answer's text is not
    // converted.
    EXPECT_EQ(surface->pause.pausedAt, "2026-03-01T09:00:00+02:00");
}

TEST(ApplicationUpdates, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<api::HostingUpdateSurfaceData>;
    const Json base = Json::parse(R"({"applicationUuid":"a","canManage":false,
        "candidate":{"applicationUuid":"a","reason":"candidate"},
        "capabilities":{"promotionSupported":true},"explanation":"e","pause":{"paused":false}})");
    // The change is laid over the inner candidate first, and the result then replaces the whole
    // candidate in the base. Two steps are needed because an overlay swaps a key's value instead
    // of merging into it: the case that lays `{"applicationUuid":"a"}` directly over the base
    // loses the reason and fails on it.
    auto candidate = [&](const Json& over) {
        return laid_over(base, {{"candidate", laid_over(base["candidate"], over)}}).dump();
    };
    // The tag decision may be absent, null or a known variant. These variants are spelled with
    // underscores, so `major-bump` is refused, whereas the container issue states further down use
    // hyphens.
    const std::vector<Case> cases = {
        {base.dump(), "ok"},
        {candidate({{"tagDecision", nullptr}}), "ok"},
        {candidate({{"tagDecision", "major_bump"}}), "ok"},
        {candidate({{"tagDecision", "major-bump"}}),
         "unknown variant `major-bump`, expected one of `adopted`, `already_recorded`, `not_tracked`, "
         "`moved`, `backwards`, `major_bump`, `prerelease`, `not_comparable`"},
        {candidate({{"reason", "version_rule_refused"}}), "ok"},
        {left_out(base, "candidate").dump(), "missing field `candidate`"},
        {laid_over(base, {{"candidate", {{"applicationUuid", "a"}}}}).dump(), "missing field `reason`"},
        {laid_over(base, {{"candidate", nullptr}}).dump(),
         "invalid type: null, expected struct HostingUpdateCandidateData"},
        {left_out(base, "pause").dump(), "missing field `pause`"},
        {laid_over(base, {{"pause", {{"pausedAt", "now"}}}}).dump(), "missing field `paused`"},
        {laid_over(base, {{"capabilities", nullptr}}).dump(),
         "invalid type: null, expected struct HostingUpdateSurfaceCapabilitiesData"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

TEST(ApplicationCapacity, ReadsARedLineFindingAndPrintsTheGoldenDocument) {
    auto finding = golden::expect_golden<record_checks::read_body<api::HostingApplicationRedLineFindingData>,
                                                json::to_json_value<api::HostingApplicationRedLineFindingData>>(
        "application_red_line_finding_answer.json", "application_red_line_finding_pretty.json");
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->decision.rung, HostingApplicationRedLineDecisionRung::memory);
    EXPECT_EQ(finding->signals.cpuCommittedRatio, 1.0);
    // Exact comparison works for a fraction like 0.85 because the parsed text and the literal
    // round to the same double.
    EXPECT_EQ(finding->signals.cpuThrottledRatio, 0.85);
    // The list is itself optional, so its presence is asserted before its size, and its size
    // before either element is read.
    ASSERT_TRUE(finding->signals.containerIssues);
    ASSERT_EQ(finding->signals.containerIssues->size(), 2U);
    EXPECT_EQ((*finding->signals.containerIssues)[0].state, HostingContainerIssueState::health_check_failing);
    EXPECT_EQ((*finding->signals.containerIssues)[1].owner, HostingFailureExplanationOwner::platform);
}

// Null and `[]` must stay distinct in both directions. Null leaves the member unset and is written
// as null; an empty array sets it to a list of no elements and is written as an array. Treating
// one as the other would lose that distinction for whoever reads the finding.
TEST(ApplicationCapacity, NoContainerIssuesIsNotAnEmptyList) {
    const Json signals = Json::parse(R"({"application":"a","cpuCommittedRatio":0.5,"environment":"e",
        "memoryCommittedRatio":0.5,"memoryLimitMib":256,"tenant":"t","unmeasured":[]})");
    // Varies the signals while the decision stays valid with the rung `healthy`. Cases that need
    // another decision, or a signal removed, build the whole document themselves.
    auto finding = [&](const Json& over) {
        return Json({{"decision", {{"reason", "r"}, {"recommendation", "n"}, {"rung", "healthy"}}},
                     {"signals", laid_over(signals, over)}})
            .dump();
    };
    auto none = json::parse_json_body<api::HostingApplicationRedLineFindingData>(finding({{"containerIssues", nullptr}}));
    ASSERT_TRUE(none) << none.failure().message;
    EXPECT_FALSE(none->signals.containerIssues);
    EXPECT_TRUE(json::to_json_value(*none)["signals"]["containerIssues"].is_null());
    auto empty = json::parse_json_body<api::HostingApplicationRedLineFindingData>(finding({{"containerIssues", Json::array()}}));
    ASSERT_TRUE(empty) << empty.failure().message;
    // Checks that the list is present, not that it has elements: a present but empty list passes
    // here.
    ASSERT_TRUE(empty->signals.containerIssues);
    EXPECT_EQ(json::to_json_value(*empty)["signals"]["containerIssues"],
              Json::array());

    constexpr auto read = record_checks::read_outcome<api::HostingApplicationRedLineFindingData>;
    const Json issue = Json::parse(R"({"container":"php","message":"m","owner":"client","restartCount":1,
        "state":"health-check-failing"})");
    // Numbers are not coerced: the string "0.5" is refused as a ratio and 1.5 as a whole number of
    // MiB. Throttling, used memory and kill count accept null, while the memory limit must be
    // present. Inside an issue, each changed or removed field is reported under its own name or
    // variant list, so the checks reach into nested records. Rungs are case sensitive, so `oom`
    // reads and `OOM` does not.
    const std::vector<Case> cases = {
        {finding({{"cpuCommittedRatio", "0.5"}}), "invalid type: string \"0.5\", expected f64"},
        {finding({{"unmeasured", nullptr}}), "invalid type: null, expected a sequence"},
        {Json({{"decision", {{"reason", "r"}, {"recommendation", "n"}, {"rung", "oom"}}},
               {"signals", left_out(signals, "memoryLimitMib")}})
             .dump(),
         "missing field `memoryLimitMib`"},
        {finding({{"cpuThrottledRatio", nullptr}, {"memoryUsedMib", nullptr}, {"oomKills", nullptr}}), "ok"},
        {finding({{"memoryUsedMib", 1.5}}), "invalid type: floating point `1.5`, expected i64"},
        {finding({{"containerIssues", Json::array({issue})}}), "ok"},
        {finding({{"containerIssues", Json::array({laid_over(issue, {{"state", "healthcheckfailing"}})})}}),
         "unknown variant `healthcheckfailing`, expected one of `out-of-memory`, `crash-loop`, "
         "`image-unavailable`, `start-refused`, `health-check-failing`, `not-ready`"},
        {finding({{"containerIssues", Json::array({left_out(issue, "restartCount")})}}),
         "missing field `restartCount`"},
        {finding({{"containerIssues", Json::array({laid_over(issue, {{"owner", "user"}})})}}),
         "unknown variant `user`, expected `client` or `platform`"},
        {Json({{"decision", {{"reason", "r"}, {"recommendation", "n"}, {"rung", "OOM"}}}, {"signals", signals}})
             .dump(),
         "unknown variant `OOM`, expected one of `healthy`, `unmeasured`, `warn`, `throttle`, `memory`, `oom`"},
        {Json({{"decision", nullptr}, {"signals", signals}}).dump(),
         "invalid type: null, expected struct HostingApplicationRedLineDecisionData"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

}  // namespace application_runs_updates_test
}  // namespace
}  // namespace harbrix
