// A process ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM: any
// that ends it) in the middle of a save: it still ends with the signal's status, leaves no
// temporary file behind, and a credential commit it was in finishes first, so the stored
// profile keeps working.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace interrupted_saves_test {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignals[] = {{"SIGINT", SIGINT},   {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
                               {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},
                               {"SIGALRM", SIGALRM}};

const std::string kGrant = R"({"documentUuid":"d-1","expiresAt":"2026-12-01T10:05:00Z","grant":"g1",)"
                           R"("purpose":"download"})";

// The process id in a temporary's name (`<name>.tmp.<pid>.<hex>`).
std::optional<int> writer_of(const std::string& temporary) {
    const auto start = temporary.find(".tmp.");
    if (start == std::string::npos) return std::nullopt;
    return std::stoi(temporary.substr(start + 5));
}

TEST(InterruptedDownload, EachSignalEndsTheProcessAndTakesTheTemporaryWithIt) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir dir;
        const fs::path out = dir.path() / "x.pdf";
        api.expect("POST", kBilling + "/invoices/inv-1/download").respond_json(201, kGrant);
        // 40,000 bytes promised, the head and a part sent, and then nothing: still downloading
        // when the signal comes.
        api.expect("GET", kBilling + "/documents/g1")
            .respond(200, "%PDF-1.7\n" + std::string(40000, 'x'), {{"Content-Type", "application/pdf"}})
            .stall_after(20000);
        auto running = std::async(std::launch::async, [&] {
            return run_harbrix(args(api, {"billing", "client", "invoice", "download", "--uuid", "inv-1", "--out",
                                          out.string()}));
        });
        // The signal goes once the body has begun to reach the temporary.
        std::optional<int> writer;
        while (!writer && running.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            for (const auto& name : temporaries_in(dir.path())) {
                if (fs::file_size(dir.path() / name) > 0) writer = writer_of(name);
            }
        }
        ASSERT_TRUE(writer) << running.get().err;
        ASSERT_EQ(::kill(*writer, c.number), 0);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + c.number) << run.err;
        EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(out));
        api.verify();
    }
}

TEST(InterruptedCredentialCommit, TheCommitFinishesAndTheSignalThenEndsTheProcess) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        // The server rotates the refresh token: only the new one works from now on.
        api.expect("POST", "/oauth/token")
            .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-1")
            .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2",)"
                               R"("token_type":"Bearer"})");
        RunOptions options{.config_home = config.str()};
        options.env = {{"HARBRIX_TEST_SIGNAL_IN_CREDENTIAL_COMMIT", std::to_string(c.number)}};
        const RunResult cut = run_harbrix({"whoami"}, options);
        EXPECT_EQ(cut.status, 128 + c.number) << cut.err;
        const std::string stored = read_file(path);
        EXPECT_NE(stored.find("\"accessToken\": \"new-token\""), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"refreshToken\": \"refresh-2\""), std::string::npos) << stored;
        EXPECT_EQ(temporaries_in(config.path()), std::vector<std::string>{});

        // The profile works: the stored token is sent, no renewal needed.
        api.expect("GET", "/api/v1/me")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})");
        api.expect("GET", "/api/v1/me/capabilities")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"platformRoles":[],"platformPermissions":[],"companies":[]})");
        const RunResult next = run_harbrix({"whoami"}, RunOptions{.config_home = config.str()});
        EXPECT_EQ(next.status, 0) << next.err;
        api.verify();
    }
}

}  // namespace
}  // namespace interrupted_saves_test
}  // namespace harbrix::testing
