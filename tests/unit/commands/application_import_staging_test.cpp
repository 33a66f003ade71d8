// The staging wait of `application import-upload`, in process on the test context's clock: the
// upload's answer is the first look, later reads come 3 s apart, and the wait gives up at 900 s.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/tree/application.hpp"
#include "commands/application/writes.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/stalled_read.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace application_import_staging_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

// The upload is posted to this path, and the later reads go to the same path with "/im-1" added.
const std::string kImport = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1/import";

// Turns the golden import answer into one that is still waiting. Removing stagedAt matters most:
// the tests below end the wait by adding that member back while status still says "staging".
ordered_json staging() {
    // The path starts from the tests' source directory, so the working directory doesn't matter.
    // If the file can't be read the text is empty and the parse below throws.
    std::ifstream file(testing::tests_source_dir() / "unit/model/golden/application_import_answer.json",
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ordered_json record = ordered_json::parse(text.str());
    record["status"] = "staging";
    record.erase("stagedAt");
    return record;
}

class ImportStaging : public ::testing::Test {
protected:
    testing::TempDir dir;
    testing::FakeApi api;
    testing::TestContext test;
    GlobalOptions globals;
    cli::application::ImportUpload args;

    // Queues the upload's answer for every test. It is still staging, so each run goes on to the
    // wait and a test adds just the reads it needs.
    void SetUp() override {
        globals.api_url = api.api_url();
        globals.token = "t";
        globals.company = "acme";
        globals.confirm = true;
        args.environment = "env-1";
        args.uuid = "app-1";
        args.database = (dir.path() / "dump.sql").string();
        // The temporary stream closes at the end of this statement, so the dump is fully written
        // before the command opens it.
        std::ofstream(args.database) << "SELECT 1;";
        api.expect("POST", kImport).respond_json(201, staging().dump());
    }
    Status run() { return run_application_import_upload(test.context(), globals, args); }
    // Counts the GET requests alone, which leaves out the upload's POST and gives the number of
    // later reads.
    std::size_t polls() const {
        std::size_t count = 0;
        for (const auto& request : api.requests()) count += request.method == "GET" ? 1 : 0;
        return count;
    }
};

TEST_F(ImportStaging, ReadsAgainEveryThreeSecondsUntilStaged) {
    ordered_json staged = staging();
    staged["stagedAt"] = "now";
    // The first read comes at 3 s and is still staging; the second comes at 6 s and ends the wait.
    // That makes the 6 s measured below, on the test clock and not in real time.
    api.expect("GET", kImport + "/im-1").respond_json(200, staging().dump());
    api.expect("GET", kImport + "/im-1").respond_json(200, staged.dump());
    const auto started = test.clock().steady_now();
    ASSERT_TRUE(run().ok());
    EXPECT_EQ(test.clock().steady_now() - started, 6s);
    EXPECT_EQ(test.err(), "");
}

TEST_F(ImportStaging, GivesUpAfterFifteenMinutesWithoutLosingTheImport) {
    // Allows more reads than the wait can make, so the number is decided by the command and
    // checked by polls().
    api.expect("GET", kImport + "/im-1").up_to(400).respond_json(200, staging().dump());
    auto status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message,
              "the import im-1 was received and is still staging after 15 minutes. It is not lost: read it with "
              "`harbrix application import im-1` when it finishes.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
    // 900 / 3 gives 300 steps, and the last one falls on the deadline, where no read is made. That
    // leaves 299, the last at 299 * 3 = 897 s.
    EXPECT_EQ(polls(), 299U) << "at 3 s, 6 s, ..., 897 s: nothing is read at the deadline itself";
}

TEST_F(ImportStaging, AReadThatStallsIsCutAtTheFifteenMinutes) {
    ordered_json staged = staging();
    staged["stagedAt"] = "now";
    // The read starts at 3 s and takes 893 s of clock time, so it ends at 896 s. Three more
    // seconds of waiting put the next read at 899 s.
    api.expect("GET", kImport + "/im-1").match(testing::taking(test.clock(), 893s)).respond_json(200, staging().dump());
    // At 899 s, with 1 s left.
    api.expect("GET", kImport + "/im-1").respond_json(200, staged.dump()).delay(testing::kStalledAnswer);
    auto status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().message,
              "the import im-1 was received and is still staging after 15 minutes. It is not lost: read it with "
              "`harbrix application import im-1` when it finishes.");
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
}

TEST_F(ImportStaging, AFailedReadEndsTheWait) {
    // One answer is enough because the wait stops at the first refused read instead of trying
    // again. The test compares the start of the message, so further text may follow the status.
    api.expect("GET", kImport + "/im-1").respond_json(404, R"({"message":"No such import."})");
    auto status = run();
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.failure().message.starts_with("the API refused the staged import im-1 with 404"))
        << status.failure().message;
}

}  // namespace
}  // namespace application_import_staging_test
}  // namespace harbrix
