/*
 * Checks three kinds of hosting answer: credential rotation, the resource report with its tree of
 * rows, and deletion protection with the acceptance of a deletion. They share a round-trip check
 * for full documents and one table of bodies with expected errors. The report needs more, because
 * its rows contain rows: small helpers build JSON text from the inside out, first a point, then a
 * row, then the report around it. With them the tests find the exact depth at which reading stops
 * with a recursion error.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>
#include <string_view>

#include "model/hosting/credential_rotation.hpp"
#include "model/hosting/deletion_protection.hpp"
#include "model/hosting/resource_report.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_reports_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;


// The two bodies give canRetry and canRotate opposite values, so a reader that swapped these
// neighbouring booleans would be caught. In array form the order is appliedVersion, canRetry,
// canRotate, message, pending, version.
TEST(CredentialRotation, ReadsBothForms) {
    expect_reads_and_writes_back<HostingCredentialRotationData>(
        R"({"appliedVersion":3,"canRetry":false,"canRotate":true,)"
        R"("message":"Version 4 is being rolled out.","pending":true,"version":4})");
    auto array_form =
        json::parse_json_body<api::HostingCredentialRotationData>(R"([3,true,false,"Rotation failed.",false,4])");
    ASSERT_TRUE(array_form) << array_form.failure().message;
    EXPECT_EQ(*array_form, (HostingCredentialRotationData{3, true, false, "Rotation failed.",
                                                           false, 4}));
}

// One child row under the summary is enough to pass through the recursive part of both reader and
// writer. Whole measurements are written with a decimal point, such as 536870912.0, because these
// members are floating point, whereas page and stepSeconds are integers. The value "not-a-uuid"
// shows that environmentUuid is carried as text and not validated.
TEST(ResourceReport, ReadsTheRowTreeAndWritesItBackInOrder) {
    expect_reads_and_writes_back<HostingResourceReportData>(R"({
        "end": "2026-03-01T12:00:00Z",
        "events": [{"kind": "deploy", "label": "Release 42", "timestamp": "2026-03-01T11:00:00Z"}],
        "page": 1,
        "pageSize": 50,
        "start": "2026-03-01T11:00:00Z",
        "stepSeconds": 300,
        "summary": {
            "children": [{
                "children": [],
                "companySlug": "acme",
                "cpuHeadroomCores": null,
                "cpuLimitCores": 0.5,
                "cpuPeakCores": 0.25,
                "current": {"cpuCores": null, "cpuCoverage": "none", "memoryBytes": 536870912.0,
                            "memoryCoverage": "full", "observedAt": null,
                            "storageAvailableBytes": null, "storageCoverage": "partial",
                            "storageUsedBytes": 1500000000.0, "timestamp": "2026-03-01T12:00:00Z"},
                "environmentUuid": "not-a-uuid",
                "history": [{"cpuCores": 0.125, "cpuCoverage": "full", "memoryBytes": 1024.5,
                             "memoryCoverage": "full", "observedAt": "2026-03-01T11:05:00Z",
                             "storageAvailableBytes": 2.0, "storageCoverage": "full",
                             "storageUsedBytes": 1.0, "timestamp": "2026-03-01T11:05:00Z"}],
                "key": "workload:web",
                "kind": "workload",
                "label": "web",
                "members": ["web-0", "web-1"],
                "memoryHeadroomBytes": 1048576.0,
                "memoryLimitBytes": 2097152.0,
                "memoryPeakBytes": null
            }],
            "companySlug": null,
            "cpuHeadroomCores": 1.5,
            "cpuLimitCores": 2.0,
            "cpuPeakCores": 0.75,
            "current": {"cpuCores": 0.5, "cpuCoverage": "full", "memoryBytes": 1.0,
                        "memoryCoverage": "full", "observedAt": "2026-03-01T12:00:00Z",
                        "storageAvailableBytes": 10.0, "storageCoverage": "full",
                        "storageUsedBytes": 5.0, "timestamp": "2026-03-01T12:00:00Z"},
            "environmentUuid": null,
            "history": [],
            "key": "environment",
            "kind": "environment",
            "label": "Shop",
            "members": [],
            "memoryHeadroomBytes": null,
            "memoryLimitBytes": null,
            "memoryPeakBytes": null
        },
        "total": 1
    })");
}

// Holds just the four members a point requires. The measurements and observedAt are left out and
// read as empty, which keeps the nested bodies short.
constexpr std::string_view point_json =
    R"({"cpuCoverage":"c","memoryCoverage":"m","storageCoverage":"s","timestamp":"t"})";

// The two arguments differ in form: children is placed inside brackets the template already has,
// so it takes bare rows or an empty text, while history must bring its own brackets. Doubled
// braces are how fmt prints a literal brace.
std::string row_json(std::string_view children, std::string_view history = "[]") {
    return fmt::format(R"({{"children":[{}],"current":{},"history":{},"key":"k","kind":"row",)"
                       R"("label":"l","members":[]}})",
                       children, point_json, history);
}

// The summary is inserted as it stands, so it has to be a complete row object; anything else gives
// a body that tests a different failure.
std::string report_json(std::string_view summary) {
    return fmt::format(R"({{"end":"e","events":[],"page":1,"pageSize":50,"start":"s",)"
                       R"("stepSeconds":300,"summary":{},"total":0}})",
                       summary);
}

// A summary whose rows go `depth` levels below it, the deepest holding `history`.
std::string tree_of_depth(int depth, std::string_view deepest_history = "[]") {
    // The deepest row is built first, since it is the one that carries the given history; the
    // wrapping rows keep the default empty list.
    std::string row = row_json("", deepest_history);
    // Each pass puts the text so far inside one more parent. With depth 2 it runs twice and gives
    // three rows, the deepest two levels below the summary; with depth 0 it does not run and the
    // summary stands alone.
    for (int level = depth - 1; level >= 0; --level) row = row_json(row);
    return report_json(row);
}

// The integer 536870912 and the exponent form 1.5e9 must both be accepted for floating-point
// members. The reverse does not hold: 300.0 is refused for the integer stepSeconds in the table
// below.
TEST(ResourceReport, NumbersWidenWholeValuesAndTheOptionalOnesMayBeEmpty) {
    auto report = json::parse_json_body<api::HostingResourceReportData>(report_json(row_json(
        "", R"([{"cpuCores":null,"cpuCoverage":"none","memoryBytes":536870912,)"
            R"("memoryCoverage":"full","storageCoverage":"full","storageUsedBytes":1.5e9,)"
            R"("timestamp":"t"}])")));
    ASSERT_TRUE(report) << report.failure().message;
    // A reference into the report, so it is valid as long as report is. Using at() turns an empty
    // history into an exception instead of undefined behaviour.
    const HostingResourceReportPointData& point = report->summary.history.at(0);
    EXPECT_FALSE(point.cpuCores);
    EXPECT_EQ(point.memoryBytes, 536870912.0);
    EXPECT_EQ(point.storageUsedBytes, 1500000000.0);
    EXPECT_FALSE(point.observedAt);
    EXPECT_FALSE(report->summary.companySlug);
    EXPECT_TRUE(report->summary.children.empty());
}

// The report object and the summary take two nesting levels, and each row level adds two more, the
// children array and the row object. At depth 62 the deepest row is therefore at 2 + 124 = 126,
// and its own empty lists and current point reach 127, which is still accepted.
TEST(ResourceReport, TheTreeIsAsDeepAsTheNestingAllowanceLets) {
    auto deepest = json::parse_json_body<api::HostingResourceReportData>(tree_of_depth(62));
    ASSERT_TRUE(deepest) << deepest.failure().message;
    const HostingResourceReportRowData* row = &deepest->summary;
    int levels = 0;
    // Follows the first child downwards until a row has none, counting the steps. This shows that
    // the whole tree was built, not merely that the parse succeeded.
    while (!row->children.empty()) {
        row = &row->children.front();
        ++levels;
    }
    EXPECT_EQ(levels, 62);

    // One level more puts the deepest row object itself at 2 + 126 = 128, which is over the
    // allowance.
    EXPECT_EQ(record_checks::read_outcome<api::HostingResourceReportData>(tree_of_depth(63)),
              "recursion limit exceeded");
    // The row depth is the accepted 62, but a point in the deepest history adds an array at 127
    // and an object at 128. The allowance thus applies to all nesting in the body and not to rows
    // alone.
    EXPECT_EQ(record_checks::read_outcome<api::HostingResourceReportData>(
                  tree_of_depth(62, fmt::format("[{}]", point_json))),
              "recursion limit exceeded");
    // With one row level fewer the same point ends at 126 and fits. Adding another nested member
    // to a row or point would shift these limits.
    EXPECT_EQ(record_checks::read_outcome<api::HostingResourceReportData>(
                  tree_of_depth(61, fmt::format("[{}]", point_json))),
              "ok");
}

TEST(DeletionProtection, ReadsTheLockAndTheAcceptance) {
    expect_reads_and_writes_back<HostingEnvironmentDeletionProtectionData>(
        R"({"environmentUuid":"e","locked":true,"lockedAt":"2025-01-01T00:00:00Z",)"
        R"("lockedByName":"A","notice":"Deletion is locked."})");
    // An absent lockedAt and a null one must give the same record, with both lock details empty.
    for (std::string_view body : {R"({"environmentUuid":"e","locked":false,"notice":"n"})",
                                  R"({"environmentUuid":"e","locked":false,"lockedAt":null,"notice":"n"})"}) {
        auto cleared = json::parse_json_body<api::HostingEnvironmentDeletionProtectionData>(body);
        ASSERT_TRUE(cleared) << cleared.failure().message;
        EXPECT_EQ(*cleared, (HostingEnvironmentDeletionProtectionData{"e", false, {}, {}, "n"}));
    }
    // The lock flag is true while the time and name are null. The reader accepts this, so code
    // using the record must not assume that a locked environment has either detail.
    auto armed = json::parse_json_body<api::HostingEnvironmentDeletionProtectionData>(R"(["e",true,null,null,"n"])");
    ASSERT_TRUE(armed);
    EXPECT_EQ(*armed, (HostingEnvironmentDeletionProtectionData{"e", true, {}, {}, "n"}));

    expect_reads_and_writes_back<PlatformDeletionAcceptanceData>(
        R"({"accepted":true,"acceptedAt":"2026-01-02T03:04:05Z","approvalUuid":"ap-1",)"
        R"("message":"Accepted.","mode":"confirm"})");
    // The variant is written "dry-run" in JSON, with a hyphen, and is given here in map form. The
    // two absent members, acceptedAt and approvalUuid, come out empty.
    auto dry_run = json::parse_json_body<api::PlatformDeletionAcceptanceData>(
        R"({"accepted":false,"message":"m","mode":{"dry-run":null}})");
    ASSERT_TRUE(dry_run) << dry_run.failure().message;
    EXPECT_EQ(*dry_run, (PlatformDeletionAcceptanceData{false, {}, {}, "m",
                                                        PlatformWriteMode::dry_run}));
}

// Many bodies hold a single bad member, which works because a wrong type is reported as soon as it
// is read, before missing members are looked for: {"pending":1} complains about the 1, while {}
// names appliedVersion. Arrays behave alike. In ["e",[],1,50,"s",300,{}] the seventh element is
// read as the summary and fails on its missing children before the short length matters; without
// that element the error is length 6 of 8.
const FailureCase failures[] = {
    // Credential rotation.
    {R"({"appliedVersion":3,"canRetry":false,"canRotate":true,"pending":true,"version":4})", read_outcome<HostingCredentialRotationData>, "missing field `message`"},
    {R"({"appliedVersion":3,"canRetry":false,"canRotate":true,"message":null,"pending":true,"version":4})", read_outcome<HostingCredentialRotationData>, "invalid type: null, expected a string"},
    {R"([3,true,false,"m",false])", read_outcome<HostingCredentialRotationData>, "invalid length 5, expected struct HostingCredentialRotationData with 6 elements"},
    {R"({"pending":1})", read_outcome<HostingCredentialRotationData>, "invalid type: integer `1`, expected a boolean"},
    {"{}", read_outcome<HostingCredentialRotationData>, "missing field `appliedVersion`"},
    // Resource report.
    {R"({"stepSeconds":300.0})", read_outcome<HostingResourceReportData>, "invalid type: floating point `300.0`, expected i64"},
    {R"({"summary":null})", read_outcome<HostingResourceReportData>, "invalid type: null, expected struct HostingResourceReportRowData"},
    {R"({"events":null})", read_outcome<HostingResourceReportData>, "invalid type: null, expected a sequence"},
    {R"({"events":[{"kind":"k","label":"l"}]})", read_outcome<HostingResourceReportData>, "missing field `timestamp`"},
    {R"(["e",[],1,50,"s",300,{}])", read_outcome<HostingResourceReportData>, "missing field `children`"},
    {R"(["e",[],1,50,"s",300])", read_outcome<HostingResourceReportData>, "invalid length 6, expected struct HostingResourceReportData with 8 elements"},
    {R"({"current":null})", read_outcome<HostingResourceReportRowData>, "invalid type: null, expected struct HostingResourceReportPointData"},
    {R"({"children":null})", read_outcome<HostingResourceReportRowData>, "invalid type: null, expected a sequence"},
    {R"({"history":null})", read_outcome<HostingResourceReportRowData>, "invalid type: null, expected a sequence"},
    {R"({"members":null})", read_outcome<HostingResourceReportRowData>, "invalid type: null, expected a sequence"},
    {R"({"members":[1]})", read_outcome<HostingResourceReportRowData>, "invalid type: integer `1`, expected a string"},
    {R"({"cpuLimitCores":"1"})", read_outcome<HostingResourceReportRowData>, "invalid type: string \"1\", expected f64"},
    {R"({"children":[],"current":{"cpuCoverage":"c","memoryCoverage":"m","storageCoverage":"s","timestamp":"t"},"history":[],"key":"k","kind":"k","members":[]})", read_outcome<HostingResourceReportRowData>, "missing field `label`"},
    {"[[],null,null,null,null,{}]", read_outcome<HostingResourceReportRowData>, "missing field `cpuCoverage`"},
    {"[]", read_outcome<HostingResourceReportRowData>, "invalid length 0, expected struct HostingResourceReportRowData with 15 elements"},
    {R"([null,"c",null,"m",null,null,"s",null])", read_outcome<HostingResourceReportPointData>, "invalid length 8, expected struct HostingResourceReportPointData with 9 elements"},
    {R"(["k","l"])", read_outcome<HostingResourceReportEventData>, "invalid length 2, expected struct HostingResourceReportEventData with 3 elements"},
    // Deletion protection and acceptance.
    {R"({"environmentUuid":"e","locked":true,"lockedAt":"2025-01-01T00:00:00Z","lockedByName":"A"})", read_outcome<HostingEnvironmentDeletionProtectionData>, "missing field `notice`"},
    {R"({"environmentUuid":"e","locked":"true","notice":"n"})", read_outcome<HostingEnvironmentDeletionProtectionData>, "invalid type: string \"true\", expected a boolean"},
    {R"({"accepted":true,"message":"m","mode":"Confirm"})", read_outcome<PlatformDeletionAcceptanceData>, "unknown variant `Confirm`, expected `dry-run` or `confirm`"},
    {R"({"accepted":true,"message":"m"})", read_outcome<PlatformDeletionAcceptanceData>, "missing field `mode`"},
    {R"({"accepted":"yes","message":"m","mode":"confirm"})", read_outcome<PlatformDeletionAcceptanceData>, "invalid type: string \"yes\", expected a boolean"},
    {R"([true,null,null,"m"])", read_outcome<PlatformDeletionAcceptanceData>, "invalid length 4, expected struct PlatformDeletionAcceptanceData with 5 elements"},
};

// One loop serves the rows of all three record groups; the comments inside the table mark where
// each group starts.
TEST(HostingReports, FailAsAWhole) {
    record_checks::expect_outcomes(failures);
}

}  // namespace hosting_reports_test
}  // namespace
}  // namespace harbrix
