// `harbrix auth logout` while another command holds the profile's lock, in process on a clock
// moved by hand: the command waits for the lock and decides on what it reads under it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "entry/run_main.hpp"
#include "platform/fd.hpp"
#include "platform/io.hpp"
#include "support/manual_clock.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix {
namespace auth_logout_lock_test {
namespace {

// Stands for the other command: the first time the command sleeps waiting for the lock, the
// holder removes the credential and lets go, so what the command then decides can only come
// from what it read under the lock.
class LockHolderClock final : public platform::Clock {
public:
    LockHolderClock(platform::Fd lock, std::string credential)
        : lock_(std::move(lock)), credential_(std::move(credential)) {}

    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return manual_.system_now(); }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override { return manual_.steady_now(); }
    void sleep_for(std::chrono::nanoseconds duration) override {
        if (lock_.valid()) {
            std::filesystem::remove(credential_);
            lock_.reset();
            ++releases_;
        }
        manual_.sleep_for(duration);
    }
    [[nodiscard]] int releases() const { return releases_; }

private:
    testing::ManualClock manual_;
    platform::Fd lock_;
    std::string credential_;
    int releases_ = 0;
};

TEST(AuthLogout, WaitsForTheProfileLockAndDecidesOnWhatItReadsUnderIt) {
    testing::TempDir config;
    testing::StoredCredential credential;
    credential.api_url = "https://api.example.test/api/v1";
    credential.expires_at = testing::now_seconds() - 60;
    const std::string path = testing::write_signed_in_profile(config.str(), credential);
    platform::Fd lock(::open((config.str() + "/default.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(lock.valid());
    ASSERT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);

    LockHolderClock clock(std::move(lock), path);
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::StringInputStream in{""};
    platform::MapEnvironment env;
    env.set("HARBRIX_CONFIG_HOME", config.str());
    platform::Context context{out, err, in, env, clock};
    const int status = run_main(context, {"auth", "logout"});

    EXPECT_EQ(clock.releases(), 1);
    EXPECT_EQ(err.data(), "");
    EXPECT_EQ(out.data(), "No session for profile default; nothing to remove.\n");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace auth_logout_lock_test
}  // namespace harbrix
