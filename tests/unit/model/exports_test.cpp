/*
 * Checks how the database export records are read from JSON and written back, and the exact
 * wording of the error when a text breaks a rule. One page is compared with golden files, other
 * records make a round trip, and a table of texts goes through small reader functions that return
 * either ok or the error message. Two of those functions complete an unclosed object from a
 * constant, so a row need hold only the members it is about. The last test starts from JSON values
 * that are already parsed, since the export request and the seed scope are converted from values.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/databases/exports.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace exports_test {

using namespace api;
using json::Json;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::outcome_text;
using record_checks::read_outcome;

// The instants keep the offset they were sent with, fraction included.
TEST(ExportRecords, AnExportPageReadsAndPrintsTheGoldenDocument) {
    auto page = golden::expect_golden<record_checks::read_body<api::HostingDatabaseExportPageData>>(
        "database_export_page_answer.json", "database_export_page_pretty.json");
    // Ends the test if the read failed, because the lines below dereference the page.
    ASSERT_TRUE(page);
    const json::DateTime& expires = *page->exports[0].expiresAt;
    // The hour is the one that was sent. An offset of -330 minutes is -05:30, so 10:00 there is
    // 15:30 in UTC, and a reader that shifted instants to UTC would not give 10 here.
    EXPECT_EQ(expires.hour, 10);
    EXPECT_EQ(expires.offset_minutes, -330);
    EXPECT_EQ(page->exports[1].status, DatabaseExportStatus::failed);
    EXPECT_EQ(display_word(page->exports[2].status), "expired");
}

// The texts use several offsets, among them +01:00, +02:00 and Z, and each has to come back as it
// was. The schedule is a cron-until one, so its pattern, timezone and end are all filled, while
// pausedAt is an explicit null.
TEST(ExportRecords, SchedulesSourcesAndDownloadsReadAndWriteBack) {
    expect_reads_and_writes_back<HostingDatabaseBackupSchedulePageData>(R"({
        "environmentUuid":"3f0c","schedules":[{"connectionUuid":"2d3e","createdAt":"2026-01-05T09:00:00+01:00",
        "delivery":"download-and-bucket","lastExportUuid":"0b1c","lastRefusal":null,
        "lastRunAt":"2026-03-01T02:00:00+01:00","schedule":{"failedRuns":0,
        "nextRunAt":"2026-03-02T02:00:00+01:00","nextRuns":["2026-03-02T02:00:00+01:00",
        "2026-03-03T02:00:00+01:00"],"patterns":["0 2 * * *"],"pausedAt":null,
        "summary":"Every day at 02:00","timezone":"Europe/Berlin","type":"cron-until",
        "untilAt":"2026-12-31T23:59:59+01:00"},"scopeLabel":"Database crm","uuid":"5a6b"}]})");
    expect_reads_and_writes_back<HostingExportSourcePageData>(R"({"environmentUuid":"3f0c",
        "failureReason":"The file snapshots could not be listed.","sources":[{
        "capturedAt":"2026-02-28T03:00:00Z","databaseUuid":"b1d2","engine":"postgres",
        "expiresAt":"2026-03-30T03:00:00Z","format":"pg-custom","id":"backup:pg/2026-02-28",
        "kind":"database-backup","label":"Nightly backup","restoreTool":"pg_restore",
        "scopeLabel":"Database analytics"}],"status":"running"})");
    expect_reads_and_writes_back<HostingDatabaseExportDownloadData>(R"({
        "expiresAt":"2026-03-01T11:16:03+02:00","fileName":"shop_wp-2026-03-01.sql.gz",
        "format":"sql-gzip","restoreTool":"mariadb client",
        "url":"https://downloads.example/e/0b1c?signature=abc"})");
}

// The smallest export: every optional member left out.
constexpr std::string_view bare_export =
    R"({"downloadable":false,"format":"sql-gzip","requestedAt":"2026-03-01T10:00:00Z","restoreTool":"t","scopeLabel":"s","status":"queued","uuid":"u")";
// Closes the object that bare_export leaves open. The addition must be empty or start with a
// comma. Joining text, not values, lets a row repeat a member: adding a second status yields the
// duplicate field error, which a parsed object could not express.
std::string bare(std::string_view more) {
    return std::string(bare_export) + std::string(more) + "}";
}
std::string read_export(std::string_view more) { return read_outcome<HostingDatabaseExportData>(bare(more)); }

// Left open like bare_export, and without the required delivery, so each row decides whether that
// member is present, null or missing.
constexpr std::string_view bare_schedule =
    R"({"connectionUuid":"c","createdAt":"2026-01-05T09:00:00Z","lastExportUuid":null,"schedule":{"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"Once","type":"once"},"scopeLabel":"s","uuid":"u")";
std::string read_schedule(std::string_view more) {
    return read_outcome<HostingDatabaseBackupScheduleData>(std::string(bare_schedule) +
                                                             std::string(more) + "}");
}

// Each row holds a text, the function that reads it and the expected outcome. Null is fine for the
// optional delivery of an export but refused for the required one of a schedule. A word may also
// come as an object with one null member, so {"postgres":null} reads as postgres. Arrays are read
// element by element: nine values with zip in fifth place fail on the word, and only with a valid
// tar-gzip there does the missing tenth value give the length error. Unknown members such as meta
// are ignored.
const FailureCase failures[] = {
    {"", read_export, "ok"},
    {R"(,"delivery":null,"engine":null,"sizeBytes":null)", read_export, "ok"},
    {R"(,"status":"expired")", read_export, "duplicate field `status`"},
    {R"(,"engine":{"postgres":null})", read_export, "ok"},
    {R"(,"delivery":"bucket")", read_export, "unknown variant `bucket`, expected `download` or `download-and-bucket`"},
    {R"(,"capturedAt":"2026-03-01")", read_export, "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
    {R"(,"capturedAt":1740823200)", read_export, "invalid type: integer `1740823200`, expected an RFC 3339 date-time"},
    {R"(,"completedAt":"2026-03-01T10:16:03+02:00")", read_export, "ok"},
    {R"(,"delivery":"download")", read_schedule, "ok"},
    {R"(,"delivery":null)", read_schedule, "expected value"},
    {"", read_schedule, "missing field `delivery`"},
    {R"(,"delivery":"download","schedule":null)", read_schedule, "duplicate field `schedule`"},
    {R"({"connectionUuid":"c","createdAt":"2026-01-05T09:00:00Z","delivery":"download","scopeLabel":"s","uuid":"u"})", read_outcome<HostingDatabaseBackupScheduleData>, "missing field `schedule`"},
    {R"({"connectionUuid":"c","createdAt":"2026-01-05T09:00:00Z","delivery":"download","schedule":null,"scopeLabel":"s","uuid":"u"})", read_outcome<HostingDatabaseBackupScheduleData>, "invalid type: null, expected struct HostingFileImportScheduleData"},
    {R"([0,null,[],[],null,"Every hour",null,"hourly",null])", read_outcome<HostingFileImportScheduleData>, "unknown variant `hourly`, expected one of `once`, `cron`, `cron-until`"},
    {R"([0,null,[],[],null,"Once",null,"once"])", read_outcome<HostingFileImportScheduleData>, "invalid length 8, expected struct HostingFileImportScheduleData with 9 elements"},
    {R"({"environmentUuid":"e","sources":[],"status":"running"})", read_outcome<HostingExportSourcePageData>, "ok"},
    {R"({"environmentUuid":"e","sources":null,"status":"running"})", read_outcome<HostingExportSourcePageData>, "invalid type: null, expected a sequence"},
    {R"({"environmentUuid":"e","sources":[],"status":"FAILED"})", read_outcome<HostingExportSourcePageData>, "unknown variant `FAILED`, expected one of `queued`, `running`, `succeeded`, `failed`, `expired`"},
    {R"({"environmentUuid":"e","sources":[],"status":{"failed":1}})", read_outcome<HostingExportSourcePageData>, "invalid type: integer `1`, expected unit"},
    {R"(["2026-02-28T03:00:00Z",null,null,"2026-03-30T03:00:00Z","zip","id","kind","label","tool"])", read_outcome<HostingExportSourceData>, "unknown variant `zip`, expected one of `sql-gzip`, `pg-custom`, `tar-gzip`"},
    {R"(["2026-02-28T03:00:00Z",null,null,"2026-03-30T03:00:00Z","tar-gzip","id","kind","label","tool"])", read_outcome<HostingExportSourceData>, "invalid length 9, expected struct HostingExportSourceData with 10 elements"},
    {R"({"environmentUuid":"e","exports":[],"meta":{"currentPage":1}})", read_outcome<HostingDatabaseExportPageData>, "ok"},
    {R"({"environmentUuid":"e","schedules":[],"meta":{"currentPage":1}})", read_outcome<HostingDatabaseBackupSchedulePageData>, "ok"},
};

TEST(ExportRecords, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

TEST(ExportRecords, TheExportRequestAndTheSeedScopeConvertFromValues) {
    // The unknown note is dropped without an error; only sourceId is kept.
    auto request = convert_value_to_hosting_export_request(
        Json::parse(R"({"sourceId":"backup:pg/2026-02-28","note":"dropped"})"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->sourceId, "backup:pg/2026-02-28");
    // A scope is a bare JSON string, not a member of an object.
    auto scope = convert_value_to_seed_scope(Json("company"));
    ASSERT_TRUE(scope);
    EXPECT_EQ(*scope, SeedScope::company);

    // The request has one member, so its array form must have exactly one element. Too many and
    // too few are worded differently: two elements ask for fewer, while an empty array names the
    // struct and the length it needs.
    const struct {
        Json value;
        std::string_view expected;
    } cases[] = {
        {Json::object(), "missing field `sourceId`"},
        {Json::parse(R"(["a","b"])"), "invalid length 2, expected fewer elements in array"},
        {Json::array(), "invalid length 0, expected struct HostingExportRequest with 1 element"},
        {Json::parse(R"({"sourceId":7})"), "invalid type: integer `7`, expected a string"},
        {Json("a"), "invalid type: string \"a\", expected struct HostingExportRequest"},
    };
    for (const auto& c : cases) {
        // The value is printed on a failure, since the loop gives no other hint at which case
        // broke.
        EXPECT_EQ(outcome_text(convert_value_to_hosting_export_request(c.value)), c.expected)
            << c.value.dump();
    }
    // With just two choices the message joins them with or; longer lists, as in the table above,
    // say one of.
    EXPECT_EQ(outcome_text(convert_value_to_seed_scope(Json("tenant"))),
              "unknown variant `tenant`, expected `platform` or `company`");
    // Both keys are valid words, yet the object form of a word must have a single key, so the map
    // itself is refused.
    EXPECT_EQ(outcome_text(convert_value_to_seed_scope(Json::parse(R"({"platform":null,"company":null})"))),
              "invalid value: map, expected map with a single key");
}

}  // namespace exports_test
}  // namespace
}  // namespace harbrix
