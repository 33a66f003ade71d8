// The text of a file import: sizes, estimates, the state text with each of its optional pieces,
// the schedule lines, which final states make a command fail, and the delete preview's body.

#include <gtest/gtest.h>

#include <string>

#include "commands/files_import/preview.hpp"
#include "commands/files_import/text.hpp"
#include "json/write_record.hpp"
#include "model/files/file_import.hpp"
#include "support/shown_text.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace file_import_text_test {
namespace {

// Checks the wording of file imports by building records from JSON, rendering them and comparing
// the whole text. read_job() supplies a minimal running mirror job and splices in what a test
// adds: extra members must begin with a comma, since they go just before the closing brace, an
// empty schedule selects a one-time one, and runs is a JSON array. The same records drive the
// check of which final states count as failures. The last test goes the other way, deriving a
// preview request from a start request and comparing the JSON written for it.
api::HostingFileImportData read_job(const std::string& members, const std::string& schedule = "",
                                    const std::string& runs = "[]") {
    const std::string text =
        R"({"application":"a","attempts":3,"createdAt":"t0","destinationPath":"/wp","environment":"e","events":[],)"
        R"("mode":"mirror","runs":)" + runs + R"(,"schedule":)" +
        (schedule.empty() ? std::string(R"({"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"s","type":"once"})")
                          : schedule) +
        R"(,"sourcePath":"/www","state":"running","uuid":"imp-1","withoutUndoPoint":false)" + members + "}";
    auto job = json::parse_json_body<api::HostingFileImportData>(text);
    // gtest evaluates the streamed message only when the check fails, so failure() is not asked of
    // a good result.
    EXPECT_TRUE(job) << job.failure().message;
    return *job;
}

TEST(FileImportText, SizesAndEstimates) {
    // Units step at 1024, so 1023 stays in bytes and 1536 / 1024 gives 1.5 KiB. Negative sizes are
    // not scaled, and TiB is the largest unit, so 2^50 bytes reads 1024.0 TiB.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {0, "0 B"},          {1023, "1023 B"},       {1024, "1.0 KiB"},     {1536, "1.5 KiB"},
        {-4096, "-4096 B"},  {1048576, "1.0 MiB"},   {1LL << 40, "1.0 TiB"}, {1LL << 50, "1024.0 TiB"},
    };
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(format_transfer_size(bytes), text) << bytes;
    // Below a minute the seconds are shown as they are, negatives included. From there the value
    // is rounded to whole minutes before hours are split off: 89 s is 1.48 minutes and gives 1m,
    // 90 s gives 2m. 3570 s is 59.5 minutes, which rounds to 60 and so reads 1h 0m instead of 60m;
    // 7290 s is 121.5 minutes, hence 2h 2m.
    const std::pair<std::int64_t, const char*> estimates[] = {
        {0, "0s"}, {59, "59s"}, {89, "1m"}, {90, "2m"}, {3570, "1h 0m"}, {3599, "1h 0m"}, {7290, "2h 2m"}, {-3, "-3s"},
    };
    for (const auto& [seconds, text] : estimates) EXPECT_EQ(format_estimate(seconds), text) << seconds;
}

TEST(FileImportText, TheBareStateIsTwoLines) {
    // A job with no source host shows "?" in its place. The one-time schedule and the empty list
    // of runs add no lines.
    EXPECT_EQ(render_file_import_state(read_job("")), "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3");
}

TEST(FileImportText, EveryPieceInItsOrder) {
    // The numbers are chosen to trigger the conditional lines. 120 deletions exceed the limit of
    // 50, which brings the overflow warning, and only 2 of the 120 paths are listed, which brings
    // the "first 2" header. The job's recovery folder has no expiry while the first run's has one,
    // so both wordings appear.
    const auto job = read_job(
        R"(,"sourceHost":"old.example","failureReason":"connection-limited","nextAttemptAt":"t5",)"
        R"("undoPoint":{"canUndo":true,"expiresAt":"t9","state":"ready"},"maxDelete":50,)"
        R"("recoveryFolder":{"path":"/.recovery/1"},)"
        R"("deletePreview":{"deletes":120,"paths":["a","b"],"replaces":4},)"
        R"("progress":{"bytesDone":0,"bytesPerSecond":0,"bytesTotal":1024,"errors":0,"filesDone":0,"filesTotal":2,)"
        R"("observedAt":"t1","transferring":[]})",
        R"({"failedRuns":2,"nextRuns":["n1","n2"],"patterns":["p1","p2"],"pausedAt":"t3","summary":"nightly",)"
        R"("type":"cron"})",
        R"([{"createdAt":"t0","state":"failed","uuid":"r-1","failureReason":"unknown",)"
        R"("recoveryFolder":{"path":"/.r","expiresAt":"t8"}},{"createdAt":"t2","state":"running","uuid":"r-2"}])");
    // The failure line follows from the reason being present, although the state is running. A
    // reason is explained in words with its code kept in parentheses, for the job and for each run
    // alike. The second run has neither a reason nor a folder and takes one line.
    EXPECT_EQ(render_file_import_state(job),
              "  imp-1  mirror  old.example:/www -> /wp\n"
              "  running, attempt 3, 0/2 files, 0 B of 1.0 KiB at 0 B/s\n"
              "  failed: The old host is limiting connections. Switch the connection to the gentle preset, then run "
              "it again. (connection-limited)\n"
              "  next attempt t5\n"
              "  undo point ready until t9 (files import undo)\n"
              "  deletes at most 50 files a run\n"
              "  Files this run replaced or deleted are kept in /.recovery/1 until a while after the run ends.\n"
              "  The mirror would delete 120 file(s) here that are not on the old host, and replace 4.\n"
              "  That is more than its limit of 50, so a run would stop after deleting 50.\n"
              "  The first 2 it would delete:\n    a\n    b\n"
              "  schedule: nightly\n  patterns: p1 | p2\n  next runs: n1, n2\n"
              "  paused since t3 (files import resume)\n  failed runs in a row: 2\n"
              "  latest runs:\n"
              "    r-1  failed  started t0\n"
              "      It failed for a reason the platform could not name. Run it again; if it repeats, contact "
              "support. (unknown)\n"
              "      Files this run replaced or deleted are kept in /.r until t8.\n"
              "    r-2  running  started t2");
}

TEST(FileImportText, UndoPointsPreviewsAndSchedulesAtTheirEdges) {
    // The expiry and the undo command are left out when undo is not possible, even though the
    // point is ready and has an expiry date.
    EXPECT_EQ(render_file_import_state(read_job(R"(,"undoPoint":{"canUndo":false,"expiresAt":"t9","state":"ready"})")),
              "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3\n  undo point: ready");
    // The reverse case: canUndo alone does not bring the command when the state is expired.
    EXPECT_EQ(render_file_import_state(read_job(R"(,"undoPoint":{"canUndo":true,"state":"expired"})")),
              "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3\n  undo point: expired");
    // A limit met exactly is no overflow; every path listed takes the plain header.
    EXPECT_EQ(render_file_import_state(
                  read_job(R"(,"maxDelete":2,"deletePreview":{"deletes":2,"paths":["a","b"],"replaces":0})")),
              "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3\n  deletes at most 2 files a run\n"
              "  The mirror would delete 2 file(s) here that are not on the old host, and replace 0.\n"
              "  It would delete:\n    a\n    b");
    // A path cannot pass for a second file to delete on a terminal; a pipe gets it whole.
    const Text forged = render_file_import_state(read_job(
        R"(,"deletePreview":{"deletes":1,"paths":["old/a.txt\n    wp-config.php"],"replaces":0})"));
    // The line break inside the path is shown as a visible backslash and n, so the path stays on
    // one line.
    EXPECT_EQ(testing::on_terminal(forged),
              "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3\n"
              "  The mirror would delete 1 file(s) here that are not on the old host, and replace 0.\n"
              "  It would delete:\n    old/a.txt\\n    wp-config.php");
    // The same rendered value gives both results, so escaping happens when the text is shown and
    // not when it is built. Escaping earlier would change the file name that a piped program
    // reads.
    EXPECT_EQ(testing::piped(forged),
              "  imp-1  mirror  ?:/www -> /wp\n  running, attempt 3\n"
              "  The mirror would delete 1 file(s) here that are not on the old host, and replace 0.\n"
              "  It would delete:\n    old/a.txt\n    wp-config.php");
    // The text starts with a line break because it is appended to the state text. With no next
    // runs, their line is dropped instead of being left empty.
    EXPECT_EQ(render_file_import_schedule(api::HostingFileImportScheduleData{
                  .patterns = {"p"}, .summary = "daily", .type = api::FileImportScheduleType::cron}),
              "\n  schedule: daily\n  patterns: p");
    // The type decides: a one-time schedule yields nothing even with patterns, a summary and a
    // next run filled in.
    EXPECT_EQ(render_file_import_schedule(api::HostingFileImportScheduleData{
                  .nextRuns = {"n"}, .patterns = {"p"}, .summary = "s", .type = api::FileImportScheduleType::once}),
              "");
}

TEST(FileImportText, OnlyThreeEndsFail) {
    using State = api::FileImportState;
    // Completing with errors counts as a failure, and so does being stopped. Queued and scheduled
    // jobs do not, although they have not finished.
    const std::pair<State, bool> states[] = {
        {State::queued, false}, {State::running, false}, {State::completed, false}, {State::scheduled, false},
        {State::completed_with_errors, true}, {State::failed, true}, {State::stopped, true},
    };
    for (const auto& [state, fails] : states) {
        auto job = read_job("");
        // read_job() always produces a running job, so the state is replaced after parsing.
        job.state = state;
        // The message uses the same spelling of the state as the JSON.
        const std::string word(json::wire_word(state));
        auto ended = describe_file_import_end(job);
        // Must be an ASSERT: the lines below read the value, which would be invalid if a failing
        // state gave none.
        ASSERT_EQ(ended.has_value(), fails) << word;
        if (fails) {
            EXPECT_EQ(ended->message, "File import imp-1 ended " + word + ".");
            EXPECT_EQ(ended->exit_kind, ExitKind::Refused);
        }
    }
}

}  // namespace
}  // namespace file_import_text_test
}  // namespace harbrix

namespace harbrix {
namespace file_import_text_test {
namespace {

// The delete preview keeps the start's old host, paths and limits, and nothing of its schedule,
// mode, undo point choice or dry-run flag.
TEST(FileImportDeletePreviewBody, KeepsTheOldHostPathsAndLimits) {
    // The fields that must be dropped are filled in too, so one that slipped through would appear
    // in the JSON and break the comparison.
    api::StoreHostingFileImportRequest start;
    start.application = *json::Uuid::parse("0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59");
    start.connections = 1;
    start.destinationPath = "/wp";
    start.dryRun = false;
    start.maxDelete = 40;
    start.mode = api::FileImportMode::mirror;
    start.requestsPerSecond = 2;
    start.schedule.patterns = std::vector<std::string>{"p"};
    start.schedule.type = api::FileImportScheduleType::cron;
    start.speedLimit = "1M";
    start.withoutUndoPoint = true;
    // emplace() creates the optional's value and returns a reference to it, so the lines below
    // fill it in place.
    auto& one_off = start.oneOff.emplace();
    one_off.credential = "pw";
    one_off.host = "old.example";
    one_off.hostImports = 2;
    one_off.kind = api::ProviderConnectionKind::s3;
    one_off.port = 443;
    one_off.startPath = "/bucket";
    one_off.username = "u";
    // Comparing the full string catches extra members as well as missing ones. Two members were
    // not set above: credentialType is written with its default, password, and sourcePath is
    // written as null instead of being left out. The credential itself is carried over with the
    // host.
    EXPECT_EQ(json::write_request_json(derive_delete_preview_request(start)),
              R"({"application":"0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59","connections":1,"destinationPath":"/wp",)"
              R"("maxDelete":40,"oneOff":{"credential":"pw","credentialType":"password","host":"old.example",)"
              R"("hostImports":2,"kind":"s3","port":443,"startPath":"/bucket","username":"u"},"requestsPerSecond":2,)"
              R"("sourcePath":null,"speedLimit":"1M"})");
}

}  // namespace
}  // namespace file_import_text_test
}  // namespace harbrix
