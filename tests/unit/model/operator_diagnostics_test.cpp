// The platform's report on itself.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/diagnostics.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_diagnostics_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The report is read from the answer and compared in print before single members are checked. The
// `.at()` calls throw if a list in the golden answer becomes shorter than these checks expect.
TEST(OperatorDiagnostics, AFullReportReadsAndPrintsInDeclaredOrder) {
    auto report = golden::expect_golden<record_checks::read_body<api::PlatformDiagnosticsData>>("platform_diagnostics");
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->systemDatabasePools);
    EXPECT_EQ(report->doctor.checks.at(1).status, "warning");
    EXPECT_FALSE(report->failingBackups.tracks.at(1).kind);
    EXPECT_EQ(report->operations.recent.at(0).errorClass, "ImagePullError");
    EXPECT_EQ(report->unready.environments.at(0).generation, 5);
}

// The golden report with one member replaced or left out.
std::string with(std::string_view over) {
    json::Json body = json::Json::parse(golden::text("platform_diagnostics_answer.json"));
    // A merge patch goes into nested objects, so `{"doctor":{"ok":"yes"}}` changes `ok` and keeps
    // the other doctor members. Arrays are replaced whole, and a null in the patch removes the
    // member, so this helper cannot put a null into the report.
    body.merge_patch(json::Json::parse(over));
    return read_outcome<PlatformDiagnosticsData>(body.dump());
}
// Only a top-level member can be left out. Erasing a name that is not there changes nothing, so a
// misspelt name would read as the full report and give "ok".
std::string without(std::string_view member) {
    json::Json body = json::Json::parse(golden::text("platform_diagnostics_answer.json"));
    body.erase(std::string(member));
    return read_outcome<PlatformDiagnosticsData>(body.dump());
}

// The golden answer has no pools record, so the patch must bring a complete one. Its
// `servingCount` of 0 is below `minimumServing` of 2 and still reads: the two are not compared.
const std::string pools =
    R"({"systemDatabasePools":{"action":"a","automaticManagementScope":true,"clusterName":"c","clusterUuid":"u","enabled":true,"freshnessSeconds":300,"minimumServing":2,"pendingCount":0,"pools":[],"reason":"r","servingCount":0}})";

// Rows using `with` or `without` start from the golden report; the last two read a doctor record
// in its array form, where six values are refused and seven are accepted. A total of -2 passes,
// but 3.0 is refused because a decimal point makes it a floating point number.
const FailureCase cases[] = {
    {"systemDatabasePools", without, "ok"},
    {pools, with, "ok"},
    {"unready", without, "missing field `unready`"},
    {R"({"failedStages":[]})", with, "ok"},
    {R"({"doctor":{"ok":"yes"}})", with, R"(invalid type: string "yes", expected a boolean)"},
    {R"({"unready":{"total":3.0}})", with, "invalid type: floating point `3.0`, expected i64"},
    {R"({"unready":{"total":-2}})", with, "ok"},
    {R"({"incompleteProfiles":{"environments":[{"environment":"e","expected":1,"missing":[{"label":"x"}],"name":"n","present":0}]}})", with, "missing field `key`"},
    {R"({"failingBackups":{"tracks":[{"detail":"d","environment":"e","name":"n"}]}})", with, "missing field `state`"},
    {R"([true,"x",[],"e","l",true])", read_outcome<DiagnosticsDoctorData>, "invalid length 6, expected struct DiagnosticsDoctorData with 7 elements"},
    {R"([true,"x",[],"e","l",true,false])", read_outcome<DiagnosticsDoctorData>, "ok"},
};

TEST(OperatorDiagnostics, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
    // Null for a required record is refused like any other wrong kind.
    json::Json body = json::Json::parse(golden::text("platform_diagnostics_answer.json"));
    // The null is assigned directly because `with` would delete `doctor` instead, and the outcome
    // would be a missing field.
    body["doctor"] = nullptr;
    EXPECT_EQ(read_outcome<PlatformDiagnosticsData>(body.dump()),
              "invalid type: null, expected struct DiagnosticsDoctorData");
    // Parsing again restores `doctor`, so the refusal can come only from the null list set next.
    body = json::Json::parse(golden::text("platform_diagnostics_answer.json"));
    body["failedStages"] = nullptr;
    EXPECT_EQ(read_outcome<PlatformDiagnosticsData>(body.dump()), "invalid type: null, expected a sequence");
}

}  // namespace operator_diagnostics_test
}  // namespace
}  // namespace harbrix
