#pragma once
// The real copy engine (Debian's rclone, zipped and served as the pinned engine) against
// `rclone serve sftp` on 127.0.0.1 with a fixed host key, which the fake API serves on the
// environment's access page. A test fixture derives from SftpEngineTest: the archive, a cache
// that already holds the engine and the keys are made once per suite; every test gets its own
// server on a free port over work()/"remote".

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

class SftpEngineTest : public ::testing::Test {
protected:
    static constexpr const char* kEngineMember = "rclone-v1.75.2-linux-amd64/rclone";
    static constexpr const char* kEngineZipName = "rclone-v1.75.2-linux-amd64.zip";

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& work() const { return work_.path(); }
    std::filesystem::path remote() const { return work_.path() / "remote"; }
    // The suite's folder: the host keys ("hostkey", "otherkey", "userkey" and their .pub).
    static const std::filesystem::path& shared() { return shared_->path(); }
    static const std::string& archive() { return *archive_; }
    int port() const { return port_; }
    // The server's process, for a test that stops it to hold the engine mid-run.
    pid_t server_pid() const { return server_; }

    // "<type> <base64>" of one of the suite's keys.
    static std::string public_key(const char* name);
    // The environment's access page with this server and host key (none when empty).
    std::string access_answer(const std::string& host_key) const;
    void expect_access(FakeApi& api, const std::string& environment = "env-1", const char* key = "hostkey") const;
    // The pinned engine (served from `pins_base`, already in `cache`) and a decoy RCLONE_ setting
    // the engine must never see.
    RunOptions engine_options(const std::string& pins_base = "http://127.0.0.1:9/v1.75.2",
                              const std::filesystem::path& cache = {}) const;

private:
    static inline TempDir* shared_ = nullptr;
    static inline std::string* archive_ = nullptr;
    static inline std::string* archive_sha_ = nullptr;
    static inline std::string* program_sha_ = nullptr;
    TempDir work_;
    int port_ = 0;
    pid_t server_ = -1;
    platform::StartedProcess server_process_;
};

// Starts a helper program (a server, an agent) with its three streams on pipes that the caller
// keeps open, and exactly the environment given; it dies with the thread that starts it
// (dying_with_the_test).
platform::StartedProcess start_piped(const std::string& program, std::vector<std::string> args,
                                     std::vector<std::string> environment);

// Starts an SSH agent in the foreground on `socket`, as start_piped starts a server: from a copy
// beside the socket, without the set-group-ID bit of the system's, whose exec would clear the
// parent-death signal that ends it with the test.
platform::StartedProcess start_ssh_agent(const std::filesystem::path& socket);

}  // namespace harbrix::testing
