// A profile's lock held by another command for longer than the wait for it allows, in process
// on a clock moved by hand against the fake API: once the request that brings the credential
// has gone out (a spent sign-in code, an open impersonation session) the lock is waited for as
// long as it is held, and the wait is said; before a request the limit still holds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "entry/run_main.hpp"
#include "platform/fd.hpp"
#include "platform/io.hpp"
#include "support/callback_port_turn.hpp"
#include "support/fake_api.hpp"
#include "support/manual_clock.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix {
namespace credential_lock_after_request_test {
namespace {

using namespace std::chrono_literals;

const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";

// The profile's lock, taken as another command takes it: on an open file description of its
// own, which the command's lock waits for as it waits for another process.
platform::Fd hold_lock(const std::string& lock_path) {
    platform::Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    EXPECT_TRUE(lock.valid());
    EXPECT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);
    return lock;
}

// Stands for the other command: it lets the lock go once `hold_for` has passed since the
// command said on `err` that it waits for it (other waits of the command, a browser's launch
// say, sleep on the clock too), or never.
class LateHolderClock final : public platform::Clock {
public:
    LateHolderClock(platform::Fd lock, std::optional<std::chrono::nanoseconds> hold_for)
        : lock_(std::move(lock)), hold_for_(hold_for) {}

    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return manual_.system_now(); }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override { return manual_.steady_now(); }
    void sleep_for(std::chrono::nanoseconds duration) override {
        const auto now = manual_.steady_now();
        if (!first_sleep_) first_sleep_ = now;
        if (!waiting_since_ && err_ != nullptr && err_->data().find("waiting to store") != std::string::npos) {
            waiting_since_ = now;
        }
        if (lock_.valid() && hold_for_ && waiting_since_ && now - *waiting_since_ >= *hold_for_) lock_.reset();
        manual_.sleep_for(duration);
    }
    void watch(const platform::StringOutputStream& err) { err_ = &err; }
    [[nodiscard]] bool released() const { return !lock_.valid(); }
    // How long the command slept.
    [[nodiscard]] std::chrono::nanoseconds slept() const {
        return first_sleep_ ? manual_.steady_now() - *first_sleep_ : 0ns;
    }

private:
    testing::ManualClock manual_;
    platform::Fd lock_;
    std::optional<std::chrono::nanoseconds> hold_for_;
    const platform::StringOutputStream* err_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> first_sleep_;
    std::optional<std::chrono::steady_clock::time_point> waiting_since_;
};

struct InProcess {
    int status = -1;
    std::string out;
    std::string err;
};

InProcess run_with(LateHolderClock& clock, const std::string& config, const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env = {}) {
    // The sign-in's paste reader is left reading standard input, as in the program, so the
    // streams outlive the run.
    static platform::StringInputStream in{""};
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::MapEnvironment environment;
    environment.set("HARBRIX_CONFIG_HOME", config);
    for (const auto& [name, value] : env) environment.set(name, value);
    platform::Context context{out, err, in, environment, clock};
    clock.watch(err);
    const int status = run_main(context, args);
    return {status, out.data(), err.data()};
}

// The waiting line, as often as it is shown over 40 seconds: at once, then every ten seconds.
std::string waited_forty_seconds(const std::string& profile) {
    std::string lines;
    for (const char* elapsed : {"0s", "10s", "20s", "30s", "40s"}) {
        lines += "profile " + profile + ": another command holds it; waiting to store the credential  (" + elapsed +
                 ")\n";
    }
    return lines;
}

std::string stored_access_token(const std::string& path) {
    const std::string document = testing::read_file(path);
    const auto at = document.find("\"accessToken\": \"");
    if (at == std::string::npos) return document;
    const auto start = at + 16;
    return document.substr(start, document.find('"', start) - start);
}

TEST(CredentialLockAfterTheRequest, AnImpersonationStartWaitsPastTheLimitAndStoresTheToken) {
    testing::FakeApi api;
    testing::TempDir config;
    const std::string session = R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z",)"
                                R"("operator":{"email":"op@example.test","emailVerified":true,"name":"op","uuid":"u-op"},)"
                                R"("reason":"ticket 7","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z",)"
                                R"("target":{"email":"bea@example.test","emailVerified":true,"name":"bea","uuid":"u-b"},)"
                                R"("uuid":"s-1"})";
    api.expect("POST", "/api/v1/impersonation/sessions")
        .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":3600,"session":)" + session + "}");
    LateHolderClock clock(hold_lock(config.str() + "/imp.lock"), 40500ms);
    const InProcess run = run_with(clock, config.str(),
                                   {"--api-url", api.api_url(), "--token", "op-token", "--company", "acme", "--confirm",
                                    "auth", "impersonate", "start", "--target", kTarget, "--reason", "ticket 7",
                                    "--store-as", "imp"});
    EXPECT_TRUE(clock.released());
    EXPECT_EQ(run.err, waited_forty_seconds("imp"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Impersonating bea@example.test in acme.\n"), std::string::npos) << run.out;
    EXPECT_EQ(stored_access_token(config.str() + "/imp.json"), "imp-secret-token");
    api.verify();
}

TEST(CredentialLockAfterTheRequest, ASignInWaitsPastTheLimitAndStoresTheCredential) {
    const testing::CallbackPortTurn turn;
    testing::FakeApi api;
    testing::TempDir config;
    testing::TempDir files;
    const std::string browser = files.str() + "/browser";
    std::ofstream(browser) << "#!/bin/sh\nexec /usr/bin/curl -sS -L -o /dev/null \"$1\"\n";
    ::chmod(browser.c_str(), 0755);
    testing::expect_sign_in(api);
    LateHolderClock clock(hold_lock(config.str() + "/default.lock"), 40500ms);
    const char* path = std::getenv("PATH");
    const InProcess run = run_with(clock, config.str(), {"--api-url", api.api_url(), "login", "--client-id", "client-1"},
                                   {{"BROWSER", browser}, {"PATH", path != nullptr ? path : "/usr/bin:/bin"}});
    EXPECT_TRUE(clock.released());
    EXPECT_EQ(run.err, waited_forty_seconds("default"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.ends_with("Signed in. Credential stored for profile default.\n")) << run.out;
    EXPECT_EQ(stored_access_token(config.str() + "/default.json"), "access-1");
    api.verify();
}

// A renewal takes the lock before its request, which it then never sends: there the limit
// holds, and nothing is said while it waits. (Its token expired by the moved clock.)
TEST(CredentialLockAfterTheRequest, ARenewalStillGivesUpBeforeItsRequest) {
    testing::FakeApi api;
    testing::TempDir config;
    const std::string path = testing::write_signed_in_profile(
        config.str(), {.api_url = api.api_url(),
                       .expires_at = std::chrono::duration_cast<std::chrono::seconds>(
                                         testing::ManualClock::kDefaultStart.time_since_epoch())
                                         .count() -
                                     10});
    const std::string document = testing::read_file(path);
    LateHolderClock clock(hold_lock(config.str() + "/default.lock"), std::nullopt);
    const InProcess run = run_with(clock, config.str(), {"whoami"});
    EXPECT_EQ(run.err, "harbrix: another command held this profile for too long; finish it and retry\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_GE(clock.slept(), 35s);
    EXPECT_LT(clock.slept(), 36s);
    EXPECT_TRUE(api.requests().empty());
    EXPECT_EQ(testing::read_file(path), document);
}

}  // namespace
}  // namespace credential_lock_after_request_test
}  // namespace harbrix
