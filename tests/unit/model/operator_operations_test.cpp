// The operation monitor: summaries and their view, one operation's timeline, and what an
// operation kind has cost.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/operation_timelines.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_operations_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The timeline's two steps differ in `durationMs`: one has 1500, the other has none. The forecast
// and the calibration also leave optional numbers empty, so the golden documents cover absent
// values at several depths.
TEST(OperatorOperations, TimelinesAndStatisticsReadAndPrintInDeclaredOrder) {
    auto timeline = golden::expect_golden<record_checks::read_body<api::HostingOperationTimelineData>>("operation_timeline");
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->steps.at(0).durationMs, 1500);
    EXPECT_FALSE(timeline->steps.at(1).durationMs);
    EXPECT_FALSE(timeline->forecast.typicalTotalSeconds);
    auto statistics = golden::expect_golden<record_checks::read_body<api::HostingOperationStatisticsData>>("operation_statistics");
    ASSERT_TRUE(statistics);
    EXPECT_FALSE(statistics->calibration.baselineSeconds);
    EXPECT_FALSE(statistics->calibration.meanAbsoluteErrorSeconds);
    EXPECT_EQ(statistics->phases.at(1).stepKey, "rollout");
}

// Left without its closing brace so that members can be added. It is complete as it stands: the
// row that adds nothing reads "ok". An empty `finishedAt` is an ordinary string here, not an
// absent member.
const std::string summary =
    R"({"attempt":1,"cluster":"c","companyName":"n","currentStep":"s","currentStepElapsedSeconds":1,"currentStepStartedAt":"t","elapsedSeconds":2,"environment":"e","environmentName":"en","errorClass":"","failedStep":"","finishedAt":"","generation":3,"kind":"build","sourceRef":"r","startedAt":"t","status":"running")";
// Added text needs a leading comma. As the summary already has `finishedAt`, adding it again with
// null gives a duplicate field.
std::string read_summary(std::string_view more) {
    return read_outcome<HostingOperationSummaryData>(summary + std::string(more) + "}");
}
// Takes the whole list of members without braces, so unlike `read_summary` its argument starts
// with no comma and nothing is filled in for the caller.
std::string read_view(std::string_view members) {
    return read_outcome<HostingOperationsData>("{" + std::string(members) + "}");
}
// Bare members without either brace; `read_step` puts both on. `durationMs` is left out so that
// rows can add it without repeating a field.
const std::string step = R"("attempt":1,"dependency":"d","errorClass":"","finishedAt":"f","startedAt":"s","status":"done","stepKey":"k")";
// With an empty argument the step is read without a duration, which is accepted just as a null
// duration is.
std::string read_step(std::string_view more) {
    return read_outcome<HostingOperationTimelineStepData>("{" + step + std::string(more) + "}");
}

// A number's spelling decides its kind: `9E2` equals 900 but its exponent makes it floating point,
// and the message shows it as `900.0`. Unknown members such as `count` and `spread` are skipped,
// so `LateAfterSeconds` is passed over and the real name is reported missing. In the timeline row
// the null forecast is read first, so the empty operation after it is not the one reported.
const FailureCase cases[] = {
    {R"("current":[],"late":[],"lateAfterSeconds":900,"recent":[])", read_view, "ok"},
    {R"("current":[],"late":[],"lateAfterSeconds":900.5,"recent":[])", read_view, "invalid type: floating point `900.5`, expected i64"},
    {R"("current":[],"late":[],"lateAfterSeconds":9E2,"recent":[])", read_view, "invalid type: floating point `900.0`, expected i64"},
    {R"("current":[],"late":[],"lateAfterSeconds":"900","recent":[])", read_view, R"(invalid type: string "900", expected i64)"},
    {R"("current":[],"late":[],"lateAfterSeconds":-1,"recent":[],"count":0)", read_view, "ok"},
    {R"("current":[],"late":[],"lateAfterSeconds":900)", read_view, "missing field `recent`"},
    {R"("current":[],"late":[],"late":[],"lateAfterSeconds":900,"recent":[])", read_view, "duplicate field `late`"},
    {R"("current":[],"late":[],"LateAfterSeconds":900,"recent":[])", read_view, "missing field `lateAfterSeconds`"},
    {R"([[],[],900])", read_outcome<HostingOperationsData>, "invalid length 3, expected struct HostingOperationsData with 4 elements"},
    {"", read_summary, "ok"},
    {R"(,"finishedAt":null)", read_summary, "duplicate field `finishedAt`"},
    {R"({"current":[],"late":[{"attempt":1}],"lateAfterSeconds":900,"recent":[]})", read_outcome<HostingOperationsData>, "missing field `cluster`"},
    {"", read_step, "ok"},
    {R"(,"durationMs":null)", read_step, "ok"},
    {R"(,"durationMs":1500.0)", read_step, "invalid type: floating point `1500.0`, expected i64"},
    {R"({"attempt":1,"dependency":"d","finishedAt":"f","startedAt":"s","status":"done","stepKey":"k"})", read_outcome<HostingOperationTimelineStepData>, "missing field `errorClass`"},
    {R"({"forecast":null,"operation":{},"steps":[]})", read_outcome<HostingOperationTimelineData>, "invalid type: null, expected struct HostingOperationForecastData"},
    {R"({"note":"n","observedAt":"o","provenance":"p","status":"s"})", read_outcome<HostingOperationForecastData>, "missing field `evidenceCount`"},
    {R"({"evaluatedFolds":0,"evaluatedRuns":0,"note":"n","observedAt":"o","provenance":"p","status":"s"})", read_outcome<HostingOperationCalibrationData>, "missing field `workflowKey`"},
    {R"({"dimension":"d","medianSeconds":1,"p90Seconds":2,"samples":3,"value":"v","spread":[1,2]})", read_outcome<HostingOperationComparisonData>, "ok"},
};

TEST(OperatorOperations, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
}

// Every member of the statistics is required, the lists included.
TEST(OperatorOperations, StatisticsNeedEveryMember) {
    // Starts from the printed golden document rather than the answer, because it holds every
    // member, as the checks below require.
    const json::Json whole = json::Json::parse(golden::text("operation_statistics.json"));
    json::Json values = json::Json::array();
    for (const auto& [name, value] : whole.items()) values.push_back(value);
    // Removing one value from the full array leaves 21 of 22, which is refused for its length.
    values.erase(values.end() - 1);
    EXPECT_EQ(read_outcome<HostingOperationStatisticsData>(values.dump()),
              "invalid length 21, expected struct HostingOperationStatisticsData with 22 elements");
    // Changes a copy, so `whole` is still intact for the check of required members below.
    auto rate = whole;
    rate["successRatePercent"] = 97.5;
    EXPECT_EQ(read_outcome<HostingOperationStatisticsData>(rate.dump()),
              "invalid type: floating point `97.5`, expected i64");
    // `required_members` leaves out one member at a time and lists those whose absence is refused
    // as a missing field. The expected text has 22 names, matching the 22 elements of the array
    // form. A member that became optional would drop out of the list, and one refused for another
    // reason would show with a "?" after its name.
    EXPECT_EQ(record_checks::required_members<HostingOperationStatisticsData>(whole.dump()),
              "calibration cancellationRatePercent cancellations comparisons dominantPhase "
              "failureRatePercent failures forecast generatedAt kind medianQueueSeconds "
              "medianTotalSeconds minimumSamples p90TotalSeconds phases retries retryRatePercent "
              "samples status successRatePercent window withheldCohorts");
}

}  // namespace operator_operations_test
}  // namespace
}  // namespace harbrix
