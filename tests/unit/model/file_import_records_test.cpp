/*
 * Checks how file import jobs, their previews and the conflict answer are read, which rule each
 * bad text breaks, and how a job is written again. The texts come from macros holding the smallest
 * valid job, in object and in array form; a test lays members over that job, or adds them as raw
 * text, and compares the outcome string. Much of it turns on the difference between a member that
 * is absent, null or filled, which deletePreview and recoveryFolder keep from reading through to
 * writing. The last test converts a start body into the smaller request for a delete preview and
 * checks what is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/files/file_import.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace file_import_records_test {

using namespace api;
using record_checks::converted_body;
using record_checks::FailureCase;
using record_checks::laid_over_text;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A mirror job with runs (one in array form), events (words in object form), progress, a
// cron-until schedule in array form, limits in array form, an undo point, a delete preview, a
// recovery folder sent as null, and members it does not know.
TEST(FileImportJob, ReadsAJobAndPrintsTheGoldenDocument) {
    // The second template argument is the writer, so the job read from the first document is
    // printed through to_json_value and compared with the second.
    auto job = golden::expect_golden<record_checks::read_body<api::HostingFileImportData>, json::to_json_value<api::HostingFileImportData>>(
        "file_import_job_answer.json", "file_import_job.json");
    ASSERT_TRUE(job);
    // A limit of 0 is a value of its own: an empty optional would not compare equal to 0.
    EXPECT_EQ(job->maxDelete, 0);
    // Null is a state separate from absent here, so the writer can give back the null that was
    // sent.
    EXPECT_TRUE(job->recoveryFolder.is_null());
    EXPECT_EQ(job->events[1].event, FileImportEventKind::attempt_ended);
    EXPECT_EQ(job->undoPoint->state, FileImportUndoPointState::ready);
    EXPECT_FALSE(job->undoPoint->sizeBytes);
    EXPECT_EQ(job->schedule.type, FileImportScheduleType::cron_until);
}

// The smallest schedule: five members, with the other four of its nine left out. It is a macro so
// that the literal can be joined into the larger ones at compile time; the macros that use it need
// it until they are undefined.
#define SCHEDULE R"({"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"once","type":"once"})"
// The thirteen required members of a job, without the closing brace, so that progress_outcome can
// append one more member as text.
#define JOB_HEAD                                                                                       \
    R"({"application":"a","attempts":1,"createdAt":"t","destinationPath":"/d","environment":"e","events":[],)" \
    R"("mode":"copy","runs":[],"schedule":)" SCHEDULE                                                  \
    R"(,"sourcePath":"/s","state":"queued","uuid":"u","withoutUndoPoint":false)"
#define JOB JOB_HEAD "}"
// The array form names nothing, so position alone decides: the values follow the members'
// alphabetical order and nulls hold the places of the optional ones. There are 25 values here; the
// caller adds the 26th, withoutUndoPoint, and the bracket. Inserting a member into the record
// means inserting a value at its place here.
#define JOB_ARRAY_HEAD                                                                                  \
    R"(["a",1,null,"t",null,"/d","e",[],null,null,null,null,"copy",null,null,null,[],)" SCHEDULE       \
    R"(,null,null,"/s","queued",null,null,"u")"
// The argument must be a string literal, since it is joined to its neighbours, and it must not be
// empty, because the text before it ends in a comma. It has to supply bytesTotal and transferring
// for the progress to be complete.
#define PROGRESS(members) \
    R"({"bytesDone":0,"bytesPerSecond":0,"errors":0,"filesDone":0,"filesTotal":0,"observedAt":"t",)" members "}"

// Members of the second text replace those of the smallest job or are added to it. A null is laid
// over as null and does not remove the member, which is why left_out is used where a member has to
// be missing.
std::string job_with(std::string_view over) { return laid_over_text(JOB, over); }

// Short names for the readers of the four answer types, each giving ok or the error message for a
// text.
constexpr auto job_read = &read_outcome<api::HostingFileImportData>;
constexpr auto list_read = &read_outcome<std::vector<api::HostingFileImportData>>;
constexpr auto preview_read = &read_outcome<api::HostingFileImportPreviewData>;
constexpr auto conflict_read = &read_outcome<api::HostingFileImportConflictData>;

std::string job_over(std::string_view over) { return job_read(job_with(over)); }
// Given as text, so that a member may come twice.
std::string progress_outcome(std::string_view progress) {
    // JOB_HEAD leaves the object open, so the progress goes in as its last member and the brace
    // closes the job.
    return job_read(std::string(JOB_HEAD R"(,"progress":)") + std::string(progress) + "}");
}

// A complete preview with the given members laid over it; an empty object as the argument leaves
// it as it stands.
#define PREVIEW(over)                                                                                          \
    laid_over_text(R"({"application":"a","destinationPath":"/d","keepsRecoveryFolder":true,)"                 \
                   R"("limits":{"connections":2,"hostImports":1,"retryWaitSeconds":30},"mode":"mirror",)"     \
                   R"("schedule":)" SCHEDULE R"(,"singleUseConnection":false,"sourceHost":"old",)"            \
                   R"("sourceKind":"sftp","sourcePath":"","sourcePort":22,"undoPoint":false,)"                \
                   R"("undoPointExpiresAt":null,"undoPointFits":true,"undoPointNote":"None needed."})",       \
                   over)

TEST(FileImportRecords, ReadingRules) {
    // Each row pairs an outcome with the text expected for it. A required member fails in one way
    // when null, as a wrong type, and in another when left out, as a missing field. Whole numbers
    // must be written as such: 1e3 and 22.0 count as floating point and are refused.
    // 9223372036854775807 is the largest i64 and reads, while one more is an invalid value. After
    // the record only white space may follow, so a second job or a stray x is trailing characters.
    const std::string rows[][2] = {
        {job_over(R"({"withoutUndoPoint":null})"), "invalid type: null, expected a boolean"},
        {job_read(record_checks::left_out(json::Json::parse(JOB), "withoutUndoPoint").dump()),
         "missing field `withoutUndoPoint`"},
        {job_over(R"({"maxDelete":2.5})"), "invalid type: floating point `2.5`, expected i64"},
        {job_over(R"({"runs":null})"), "invalid type: null, expected a sequence"},
        {job_over(R"({"schedule":null})"), "invalid type: null, expected struct HostingFileImportScheduleData"},
        {job_over(R"({"state":"done"})"),
         "unknown variant `done`, expected one of `queued`, `running`, `completed`, `completed-with-errors`, "
         "`failed`, `stopped`, `scheduled`"},
        {job_over(R"({"events":[{"event":"resumed-late","occurredAt":"t"}]})"),
         "unknown variant `resumed-late`, expected one of `queued`, `connecting`, `counted`, `transferring`, "
         "`limited`, `attempt-ended`, `resumed`, `finished`, `stopped`, `skipped`, `paused`"},
        {job_over(R"({"events":[{"event":{"paused":null},"occurredAt":"t"}]})"), "ok"},
        {job_over(R"({"events":[{"event":{"paused":1},"occurredAt":"t"}]})"), "invalid type: integer `1`, expected unit"},
        {job_over(R"({"events":[{"event":"paused"}]})"), "missing field `occurredAt`"},
        {job_over(R"({"failureReason":"disk-full"})"),
         "unknown variant `disk-full`, expected one of `wrong-credentials`, `host-unreachable`, "
         "`connection-limited`, `host-key-changed`, `certificate-invalid`, `path-not-found`, `not-enough-space`, "
         "`private-address-refused`, `unknown`, `too-many-deletes`, `not-enough-privileges`"},
        {job_over(R"({"undoPoint":{"state":"ready"}})"), "missing field `canUndo`"},
        {job_over(R"({"runs":[{"createdAt":"t","recoveryFolder":{"expiresAt":null},"state":"failed","uuid":"r"}]})"),
         "missing field `path`"},
        {job_over(R"({"limits":{"connections":1,"hostImports":1}})"), "missing field `retryWaitSeconds`"},
        {job_over(R"({"deletePreview":{"deletes":1,"paths":null,"replaces":0}})"),
         "invalid type: null, expected a sequence"},
        {progress_outcome(PROGRESS(R"("bytesTotal":0,"etaSeconds":1e3,"transferring":[])")),
         "invalid type: floating point `1000.0`, expected i64"},
        {progress_outcome(PROGRESS(R"("bytesTotal":9223372036854775808,"transferring":[])")),
         "invalid value: integer `9223372036854775808`, expected i64"},
        {progress_outcome(PROGRESS(R"("bytesTotal":9223372036854775807,"etaSeconds":null,"transferring":[])")), "ok"},
        {progress_outcome(PROGRESS(R"("bytesTotal":0)")), "missing field `transferring`"},
        {progress_outcome(PROGRESS(R"("bytesTotal":0,"transferring":[],"bytesDone":1)")), "duplicate field `bytesDone`"},
        {job_read(JOB_ARRAY_HEAD ",false]"), "ok"},
        {job_read(JOB_ARRAY_HEAD "]"), "invalid length 25, expected struct HostingFileImportData with 26 elements"},
        {job_read(JOB " x"), "trailing characters"},
        {job_read(JOB JOB), "trailing characters"},
        {job_over(R"({"schedule":[0,null,[],[],null,"once",null,"once"]})"),
         "invalid length 8, expected struct HostingFileImportScheduleData with 9 elements"},
        {list_read("[]"), "ok"},
        {list_read(JOB), "invalid type: map, expected a sequence"},
        {preview_read(PREVIEW("{}")), "ok"},
        {preview_read(PREVIEW(R"({"limits":null})")), "invalid type: null, expected struct HostingFileImportLimitsData"},
        {preview_read(PREVIEW(R"({"sourcePort":22.0})")), "invalid type: floating point `22.0`, expected i64"},
        {preview_read(PREVIEW(R"({"sourceKind":"rsync"})")),
         "unknown variant `rsync`, expected one of `sftp`, `ftps`, `ftp`, `webdav`, `s3`, `mysql`, `postgresql`"},
        {preview_read(record_checks::left_out(json::Json::parse(PREVIEW("{}")), "undoPointNote").dump()),
         "missing field `undoPointNote`"},
        {conflict_read(R"({"message":"busy"})"), "missing field `runningDestinationPath`"},
        {conflict_read("{\"message\":\"m\",\"runningDestinationPath\":\"/d\",\"runningImport\":\"i\"}\n  "), "ok"},
        {conflict_read(R"({"message":"m","runningDestinationPath":"/d","runningImport":"i"}{})"), "trailing characters"},
    };
    // The outcomes were all worked out while the table was built; this loop only compares them.
    for (const auto& [outcome, expected] : rows) EXPECT_EQ(outcome, expected);
}

TEST(FileImportRecords, OptionalMembersAbsentOrNullReadAlike) {
    auto absent = json::parse_json_body<api::HostingFileImportData>(JOB);
    // Names the eleven optional members whose null means the same as silence. deletePreview and
    // recoveryFolder are not among them, because for those two null and absent are different
    // states.
    auto nulls = json::parse_json_body<api::HostingFileImportData>(job_with(
        R"({"connection":null,"failureReason":null,"finishedAt":null,"limits":null,"maxDelete":null,)"
        R"("nextAttemptAt":null,"progress":null,"scheduledImport":null,"sourceHost":null,"stoppedAt":null,)"
        R"("undoPoint":null})"));
    auto from_array = json::parse_json_body<api::HostingFileImportData>(JOB_ARRAY_HEAD ",false]");
    auto max_zero = json::parse_json_body<api::HostingFileImportData>(job_with(R"({"maxDelete":0})"));
    // All four must have been read before any is dereferenced below.
    ASSERT_TRUE(absent && nulls && from_array && max_zero);
    // Compares the whole records, so a null that left a trace in any member would show.
    EXPECT_TRUE(*absent == *nulls);
    EXPECT_FALSE(absent->maxDelete);
    // A maxDelete of 0 must not be taken for no limit given, which the line above shows as an
    // empty optional.
    EXPECT_EQ(max_zero->maxDelete, 0);
    // The array form holds null for the two members whose silence the answer keeps.
    EXPECT_TRUE(from_array->deletePreview.is_null() && from_array->recoveryFolder.is_null());
    // The object form, by contrast, can leave a member out, and then it is absent and not null.
    EXPECT_TRUE(absent->deletePreview.absent() && absent->recoveryFolder.absent());
}

#undef PROGRESS
#undef PREVIEW

// The delete preview and recovery folder are left out when the platform left them out, null when
// it sent null; a run's recovery folder is always written.
TEST(FileImportRecords, TheJobWriterLeavesOutOnlyWhatTheAnswerLeftOut) {
    // One job text to lay over the smallest job, with what the writer should give for the two
    // three-state members.
    struct Case {
        std::string_view over;
        std::string_view delete_preview;  // the written member, empty when left out
        std::string_view recovery_folder;
    };
    // Three states in turn: both members left out, both null, both filled. In the filled case the
    // folder has no expiresAt, and the writer adds it as null.
    const Case cases[] = {
        {"{}", "", ""},
        {R"({"deletePreview":null,"recoveryFolder":null})", "null", "null"},
        {R"({"deletePreview":{"deletes":0,"paths":[],"replaces":0},"recoveryFolder":{"path":"/r"}})",
         R"({"deletes":0,"paths":[],"replaces":0})", R"({"expiresAt":null,"path":"/r"})"},
    };
    for (const Case& c : cases) {
        auto job = json::parse_json_body<api::HostingFileImportData>(job_with(c.over));
        ASSERT_TRUE(job) << c.over;
        const json::Json written = json::to_json_value(*job);
        // A job has 26 members, and 24 remain when these two are left out; the other optional ones
        // are written as null and still count. The cases set both members or neither, so a case
        // with just one of them would need 25.
        EXPECT_EQ(written.size(), c.delete_preview.empty() ? 24U : 26U) << c.over;
        // An absent member is turned into an empty string, which cannot be mixed up with a written
        // null, since that dumps as the word null.
        EXPECT_EQ(written.contains("deletePreview") ? written["deletePreview"].dump() : "", c.delete_preview);
        EXPECT_EQ(written.contains("recoveryFolder") ? written["recoveryFolder"].dump() : "", c.recovery_folder);
    }
    // This run names only its createdAt, state and uuid, and so has no recovery folder.
    auto run = json::parse_json_body<api::HostingFileImportData>(job_with(R"({"runs":[{"createdAt":"t","state":"queued","uuid":"r"}]})"));
    ASSERT_TRUE(run);
    EXPECT_EQ(json::to_json_value(*run)["runs"][0]["recoveryFolder"], nullptr);
}

#undef JOB
#undef JOB_HEAD
#undef JOB_ARRAY_HEAD
#undef SCHEDULE

// Converts a body into the preview request; on success the outcome is ok followed by the request
// written as JSON, so a row shows both what was accepted and what would be sent.
constexpr auto delete_preview = &converted_body<convert_value_to_preview_hosting_file_import_deletes_request>;

// Members without their braces, so that rows can put others around them. They are joined into both
// the input and the expected text.
#define APP R"("application":"5b0c2a52-3f0e-4c7b-9a51-0d6b8c1e2f34")"
// The five members of a one-off connection that the rows below rely on, in the order in which they
// are written.
#define ONE_OFF R"("credentialType":"password","host":"old","kind":"sftp","port":22,"username":"shop")"

// The request is read back out of the start body a command built: what the start alone has falls
// away, and a null given for a three-state member is sent on.
TEST(FileImportRecords, TheDeletePreviewRequestKeepsItsTenMembers) {
    // The first row gives a full start body: dryRun, mode, schedule and withoutUndoPoint are
    // dropped, and the connection's UUID comes back in lower case. In the third row the nulls of
    // connection, connections and oneOff vanish, while those of maxDelete, retryWaitSeconds,
    // sourcePath and speedLimit are kept; requestsPerSecond keeps its null too, in the first row
    // and inside oneOff. Words given as objects, such as {"sftp":null}, are written back as plain
    // words. Array input may have at most ten elements, one for each member, so eleven are
    // refused.
    const FailureCase cases[] = {
        {"{" APP R"(,"connection":"C0FFEE00-0000-4000-8000-000000000001","connections":2,"destinationPath":"/d",)"
         R"("dryRun":false,"maxDelete":50,"mode":"mirror","requestsPerSecond":null,"retryWaitSeconds":30,)"
         R"("schedule":{"type":"once"},"sourcePath":"/s","speedLimit":"1M","withoutUndoPoint":true})",
         delete_preview,
         "ok {" APP R"(,"connection":"c0ffee00-0000-4000-8000-000000000001","connections":2,"destinationPath":"/d",)"
         R"("maxDelete":50,"requestsPerSecond":null,"retryWaitSeconds":30,"sourcePath":"/s","speedLimit":"1M"})"},
        {"{" APP R"(,"destinationPath":"/d"})", delete_preview, "ok {" APP R"(,"destinationPath":"/d"})"},
        {"{" APP R"(,"connection":null,"connections":null,"destinationPath":"/d","maxDelete":null,"oneOff":null,)"
         R"("retryWaitSeconds":null,"sourcePath":null,"speedLimit":null})",
         delete_preview,
         "ok {" APP R"(,"destinationPath":"/d","maxDelete":null,"retryWaitSeconds":null,"sourcePath":null,)"
         R"("speedLimit":null})"},
        {"{" APP R"(,"destinationPath":"/d","oneOff":{)" ONE_OFF R"(,"requestsPerSecond":null,"startPath":"/",)"
         R"("credential":"s3cret","name":"ignored"}})",
         delete_preview,
         "ok {" APP R"(,"destinationPath":"/d","oneOff":{"credential":"s3cret","credentialType":"password",)"
         R"("host":"old","kind":"sftp","port":22,"requestsPerSecond":null,"startPath":"/","username":"shop"}})"},
        {"{" APP R"(,"destinationPath":"/d","oneOff":{"credentialType":{"password":null},"host":"old",)"
                 R"("kind":{"sftp":null},"port":22,"username":"shop"}})",
         delete_preview, "ok {" APP R"(,"destinationPath":"/d","oneOff":{)" ONE_OFF "}}"},
        {"{" APP R"(,"destinationPath":"/d","oneOff":{"credentialType":"password","host":"old","kind":"SFTP",)"
                 R"("port":22,"username":"shop"}})",
         delete_preview, "unknown variant, expected one of `sftp`, `ftps`, `ftp`, `webdav`, `s3`, `mysql`, `postgresql`"},
        {"{" APP R"(,"destinationPath":"/d","oneOff":{"credentialType":"password","host":"old","kind":"sftp","port":22}})",
         delete_preview, "missing field `username`"},
        {R"({"application":"not-a-uuid","destinationPath":"/d"})", delete_preview,
         "UUID parsing failed: invalid character at 1"},
        {R"({"application":7,"destinationPath":"/d"})", delete_preview,
         "invalid type: integer, expected a formatted UUID string"},
        {R"({"destinationPath":"/d"})", delete_preview, "missing field `application`"},
        {"[" R"("5b0c2a52-3f0e-4c7b-9a51-0d6b8c1e2f34",null,null,"/d",null,null,null,null,null,null,1])", delete_preview,
         "invalid length 11, expected fewer elements in array"},
        {R"("5b0c2a52-3f0e-4c7b-9a51-0d6b8c1e2f34")", delete_preview,
         "invalid type: string, expected struct PreviewHostingFileImportDeletesRequest"},
    };
    // Unlike the messages for records read from text, those expected here do not repeat the
    // offending value: SFTP gives just unknown variant, and 7 just integer.
    record_checks::expect_outcomes(cases);
}

#undef APP
#undef ONE_OFF

}  // namespace file_import_records_test
}  // namespace
}  // namespace harbrix
