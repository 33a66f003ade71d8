// `files import status --wait` and `files import start --preview-deletes`, in process on a clock
// moved by hand: the import read again every 5 seconds while it is queued or running, its
// progress on standard error, an import that ended badly printed and then failing, and the
// wait cut off when a further read would start after --timeout.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/in_process_run.hpp"
#include "support/stalled_read.hpp"

namespace harbrix {
namespace {
namespace file_import_wait_test {

using testing::FakeApi;
using testing::InProcessRun;
using testing::run_in_process;

// Runs the command line inside the test process against a fake API whose answers are queued
// beforehand, then checks the exit status, the two output streams and the time spent waiting.
// job() builds the import JSON for the answers, while status_wait() and preview_line() build the
// two command lines that run_harbrix_in_process() completes with the global options. Expectations
// on the same path are answered in the order they were added, so a test reads as a timeline of
// states. Progress goes to standard error, which leaves standard output for the final result.
const std::string kEnvironment = "7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20";
const std::string kApplication = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
const std::string kConnection = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
const std::string kImports = "/api/v1/c/acme/hosting/environments/" + kEnvironment + "/file-imports";

// `members` is spliced in just before the closing brace, so a non-empty value has to begin with
// its own comma or the JSON breaks. `mode` comes back in the first line of the printed result.
std::string job(const std::string& state, int attempts, const std::string& members = "",
                const std::string& mode = "copy") {
    return R"({"application":")" + kApplication + R"(","attempts":)" + std::to_string(attempts) +
           R"(,"createdAt":"t0","destinationPath":"/","environment":")" + kEnvironment +
           R"(","events":[],"mode":")" + mode +
           R"(","runs":[],"schedule":{"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"once","type":"once"},)"
           R"("sourceHost":"old.example","sourcePath":"/www","state":")" + state +
           R"(","uuid":"imp-1","withoutUndoPoint":false)" + members + "}";
}

// The global options go ahead of the subcommand, so `tail` has to start at the word "files".
InProcessRun run_harbrix_in_process(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> args{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
    args.insert(args.end(), tail.begin(), tail.end());
    return run_in_process(args);
}

InProcessRun status_wait(const FakeApi& api, std::vector<std::string> options = {}) {
    std::vector<std::string> tail{"files", "import", "status", "imp-1", "--environment", kEnvironment, "--wait"};
    tail.insert(tail.end(), options.begin(), options.end());
    return run_harbrix_in_process(api, tail);
}

// "scheduled" counts as an end state here: the first read settles the wait, so there is no
// progress line and the clock does not move.
TEST(FileImportWait, AnImportAlreadyEndedIsNotReadAgain) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("scheduled", 1));
    auto run = status_wait(api);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  imp-1  copy  old.example:/www -> /\n  scheduled, attempt 1\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.waited, std::chrono::seconds(0));
    api.verify();
}

// Reads fall at 0, 5 and 10 seconds. The two unfinished states each give a progress line stamped
// with the time waited so far, and the finished one goes to standard output instead.
TEST(FileImportWait, FollowsARunningImportEveryFiveSecondsToItsEnd) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("queued", 0));
    // The progress text is derived from these numbers: 1536 bytes are 1.5 KiB, 3072 are 3.0 KiB,
    // and 90 seconds left show as "about 2m". An answer without `progress` gives just the state
    // and the attempt, as in the queued line.
    api.expect("GET", kImports + "/imp-1")
        .respond_json(200, job("running", 1,
                               R"(,"progress":{"bytesDone":1536,"bytesPerSecond":1024,"bytesTotal":3072,"errors":2,)"
                               R"("etaSeconds":90,"filesDone":1,"filesTotal":4,"observedAt":"t1","transferring":[]})"));
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("completed", 1));
    auto run = status_wait(api);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  imp-1  copy  old.example:/www -> /\n  completed, attempt 1\n");
    EXPECT_EQ(run.err,
              "import imp-1: queued, attempt 0  (0s)\n"
              "import imp-1: running, attempt 1, 1/4 files, 1.5 KiB of 3.0 KiB at 1.0 KiB/s, about 2m left, 2 errors  "
              "(5s)\n");
    // Three reads have two pauses of 5 seconds between them.
    EXPECT_EQ(run.waited, std::chrono::seconds(10));
    api.verify();
}

// The result still reaches standard output although the command fails, so both streams have to be
// checked. An import that ended badly exits with 1, while a wait that ran out exits with 2.
TEST(FileImportWait, AnImportThatEndsWithErrorsIsPrintedThenFails) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running", 1));
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("completed-with-errors", 1));
    auto run = status_wait(api);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "  imp-1  copy  old.example:/www -> /\n  completed-with-errors, attempt 1\n");
    EXPECT_EQ(run.err, "import imp-1: running, attempt 1  (0s)\nharbrix: File import imp-1 ended completed-with-errors.\n");
    api.verify();
}

// With 12 seconds allowed, reads start at 0, 5 and 10. The next would start at 15, past the limit,
// so the wait ends straight after the third answer. The message names the state from that last
// answer, "queued", and standard output stays empty because no final result exists.
TEST(FileImportWait, StopsWhenTheNextReadWouldStartAfterTheTimeout) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running", 1));
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running", 2));
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("queued", 3));
    auto run = status_wait(api, {"--timeout", "12"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "import imp-1: running, attempt 1  (0s)\n"
              "import imp-1: running, attempt 2  (5s)\n"
              "import imp-1: queued, attempt 3  (10s)\n"
              "harbrix: Import imp-1 was still queued when --timeout ran out; it keeps running. Read it with "
              "`harbrix files import status imp-1 --environment " + kEnvironment + "`.\n");
    // The 2 seconds left over are not slept through: the wait gives up at 10, not at 12.
    EXPECT_EQ(run.waited, std::chrono::seconds(10));
    api.verify();
}

// The second read may start, since 5 is within 6, but its answer is held back past the time left.
// The "completed" it carries is therefore not used, and the message reports "running" from the
// first read.
TEST(FileImportWait, AReadThatStallsIsCutAtTheTimeout) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running", 1));
    // At 5 s, with 1 s of the timeout left.
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("completed", 1)).delay(testing::kStalledAnswer);
    auto run = status_wait(api, {"--timeout", "6"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "import imp-1: running, attempt 1  (0s)\n"
              "harbrix: Import imp-1 was still running when --timeout ran out; it keeps running. Read it with "
              "`harbrix files import status imp-1 --environment " + kEnvironment + "`.\n");
    // Just the pause between the reads is counted here, not the time spent on the stalled request.
    EXPECT_EQ(run.waited, std::chrono::seconds(5));
}

// A refused read is not tried again: the 404 ends the wait with status 1. The progress line
// already written stays, and the error gives the status code rather than the body's "Gone.".
TEST(FileImportWait, AFailedReadEndsTheWait) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running", 1));
    api.expect("GET", kImports + "/imp-1").respond_json(404, R"({"message":"Gone."})");
    auto run = status_wait(api);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "import imp-1: running, attempt 1  (0s)\nharbrix: the API refused file import imp-1 with 404\n");
    api.verify();
}

// There is no --wait here, because a preview is followed without being asked. `options` go last,
// after the fixed ones.
std::vector<std::string> preview_line(std::vector<std::string> options) {
    std::vector<std::string> tail{"files", "import", "start", "--environment", kEnvironment, "--application",
                                  kApplication, "--connection", kConnection, "--to", "/", "--mirror",
                                  "--preview-deletes"};
    tail.insert(tail.end(), options.begin(), options.end());
    return tail;
}

// The answer to the POST serves as the first reading, printed at 0 seconds, so a single GET 5
// seconds later is enough to reach the end. The expected body has a null sourcePath because the
// command line names no source path.
TEST(FileImportDeletePreview, IsFollowedToItsEndWithoutTheGate) {
    FakeApi api;
    // The schedule and the undo point choice stay out of the preview's body.
    api.expect("POST", kImports + "/delete-preview")
        .body(R"({"application":")" + kApplication + R"(","connection":")" + kConnection +
              R"(","destinationPath":"/","maxDelete":2,"sourcePath":null})")
        .respond_json(201, job("queued", 0, "", "mirror-preview"));
    api.expect("GET", kImports + "/imp-1")
        .respond_json(200, job("completed", 1,
                               R"(,"maxDelete":2,"deletePreview":{"deletes":3,"paths":["a","b"],"replaces":1})",
                               "mirror-preview"));
    auto run = run_harbrix_in_process(
        api, preview_line({"--max-delete", "2", "--schedule", "0 2 * * *", "--without-undo-point"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The limit warning appears because 3 deletions exceed the limit of 2. The list heading says
    // "first 2" because the answer carries two paths for those three deletions.
    EXPECT_EQ(run.out,
              "  imp-1  mirror-preview  old.example:/www -> /\n  completed, attempt 1\n"
              "  deletes at most 2 files a run\n"
              "  The mirror would delete 3 file(s) here that are not on the old host, and replace 1.\n"
              "  That is more than its limit of 2, so a run would stop after deleting 2.\n"
              "  The first 2 it would delete:\n    a\n    b\n");
    EXPECT_EQ(run.err, "import imp-1: queued, attempt 0  (0s)\n");
    EXPECT_EQ(run.waited, std::chrono::seconds(5));
    api.verify();
}

// Each block has its own FakeApi, so expectations from one case cannot answer requests of the
// next.
TEST(FileImportDeletePreview, TimeoutConflictAndABadEnd) {
    {
        FakeApi api;
        api.expect("POST", kImports + "/delete-preview").respond_json(201, job("running", 1, "", "mirror-preview"));
        // A timeout of 0 still lets the import start and its state be reported. The first GET
        // would come at 5 seconds, past the limit, so none is made and none is expected.
        auto run = run_harbrix_in_process(api, preview_line({"--timeout", "0"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "import imp-1: running, attempt 1  (0s)\nharbrix: Import imp-1 was still running when --timeout ran "
                  "out; it keeps running. Read it with `harbrix files import status imp-1 --environment " +
                      kEnvironment + "`.\n");
        EXPECT_EQ(run.waited, std::chrono::seconds(0));
        api.verify();
    }
    {
        // A conflict is refused before there is anything to follow. The error is put together from
        // runningDestinationPath and runningImport, and the body's own message "m" is left out.
        FakeApi api;
        api.expect("POST", kImports + "/delete-preview")
            .respond_json(409, R"({"message":"m","runningDestinationPath":"/wp","runningImport":"imp-0"})");
        auto run = run_harbrix_in_process(api, preview_line({}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "harbrix: an import is already running into /wp: imp-0\n");
        api.verify();
    }
    {
        // The POST can answer with an import that has already ended. It is then judged at once,
        // with no GET and no progress line, and printed before the command fails.
        FakeApi api;
        api.expect("POST", kImports + "/delete-preview").respond_json(201, job("failed", 1, "", "mirror-preview"));
        auto run = run_harbrix_in_process(api, preview_line({}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "  imp-1  mirror-preview  old.example:/www -> /\n  failed, attempt 1\n");
        EXPECT_EQ(run.err, "harbrix: File import imp-1 ended failed.\n");
        api.verify();
    }
}

}  // namespace file_import_wait_test
}  // namespace
}  // namespace harbrix
