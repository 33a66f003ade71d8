/*
 * Zips the installed rclone as the engine's archive and runs the same program as an SFTP server
 * for each test. The suite's setup hashes the zip and the program, fills a cache folder and makes
 * three key pairs, all held in static pointers until the suite ends. Each test then starts a
 * server over its own folder and learns the port from the server's log. The access answer needs
 * that port and the engine options need the hashes, so both are built after the setups have run.
 */
#include "support/sftp_engine.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/test_files.hpp"
#include "support/zip_writer.hpp"

namespace harbrix::testing {
namespace {

namespace fs = std::filesystem;

// The port the server says it listens on, read from its log on standard error. The server
// binds a port of the system's choice itself: a port picked here and handed to it could be taken
// meanwhile by another test's server, whose listener would then answer for this one.
// 0 when the server ends, or says nothing of it within a minute (only to end a hang).
int listening_port(int error) {
    constexpr std::string_view kListening = "SFTP server listening on 127.0.0.1:";
    std::string log;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes{1};
    while (std::chrono::steady_clock::now() < give_up) {
        pollfd ready{error, POLLIN, 0};
        // One second at most for each wait, so that a silent server does not keep the deadline
        // from being checked. A time-out and an interrupted poll both go round again.
        if (::poll(&ready, 1, 1000) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(error, buffer, sizeof buffer);
        // 0 is the end of the stream and a negative count a failed read: either way no port can
        // follow.
        if (got <= 0) return 0;
        log.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = log.find(kListening);
        if (at == std::string::npos) continue;
        const std::size_t line_end = log.find('\n', at);
        if (line_end == std::string::npos) continue;
        return std::atoi(log.c_str() + at + kListening.size());
    }
    return 0;
}

}  // namespace

platform::StartedProcess start_piped(const std::string& program, std::vector<std::string> args,
                                     std::vector<std::string> environment) {
    // A test that aborts or is killed never reaches the code that ends its servers.
    std::vector<std::string> command = dying_with_the_test(program, args);
    platform::ProcessLaunch launch;
    // The launch takes the program apart from its arguments, so the wrapped command is split after
    // its first word.
    launch.program = command.front();
    launch.args.assign(command.begin() + 1, command.end());
    launch.environment = std::move(environment);
    launch.stdin_mode = platform::StreamMode::Pipe;
    launch.own_process_group = false;
    auto started = platform::start_process(launch);
    if (auto* process = std::get_if<platform::StartedProcess>(&started)) return std::move(*process);
    // ADD_FAILURE does not end the test, so the caller goes on with an empty process and has to
    // check it, as SetUp does with the pid.
    ADD_FAILURE() << program << " could not be started: " << std::get<std::string>(started);
    return {};
}

platform::StartedProcess start_ssh_agent(const fs::path& socket) {
    // The copy takes the name "ssh-agent" in the socket's folder, so the socket itself needs
    // another name.
    const fs::path program = socket.parent_path() / "ssh-agent";
    fs::copy_file("/usr/bin/ssh-agent", program, fs::copy_options::overwrite_existing);
    // Replaces the whole mode with 0700, which drops a set-group-ID bit along with the rights of
    // others.
    fs::permissions(program, fs::perms::owner_all);
    return start_piped(program.string(), {"-D", "-a", socket.string()}, {"PATH=/usr/bin:/bin"});
}

void SftpEngineTest::SetUpTestSuite() {
    shared_ = new TempDir();
    const auto program = read_file("/usr/bin/rclone");
    archive_ = new std::string(make_zip({stored(kEngineMember, program)}));
    write_file(shared_->path() / "engine.zip", *archive_);
    archive_sha_ = new std::string(sha256_hex(*archive_));
    program_sha_ = new std::string(sha256_hex(program));
    // engine_options gives "cache" in this folder as XDG_CACHE_HOME; the engine lies at
    // harbrix/rclone/1.75.2/rclone beneath it.
    const auto cached = shared_->path() / "cache/harbrix/rclone/1.75.2/rclone";
    write_file(cached, program);
    fs::permissions(cached, fs::perms::owner_all);
    // The empty passphrase (-N "") keeps ssh-keygen from asking for one. The server gets "hostkey"
    // as its own key and "userkey.pub" as the key it lets in; "otherkey" is not given to it.
    for (const char* key : {"hostkey", "otherkey", "userkey"}) {
        run_program("/usr/bin/ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", (shared_->path() / key).string()});
    }
}

void SftpEngineTest::TearDownTestSuite() {
    delete archive_;
    delete archive_sha_;
    delete program_sha_;
    delete shared_;
}

void SftpEngineTest::SetUp() {
    fs::create_directories(remote());
    // Kept open: the server dies of a closed standard error on its first log line.
    server_process_ = start_piped(
        "/usr/bin/rclone",
        {"serve", "sftp", remote().string(), "--addr", "127.0.0.1:0", "--user", "deploy", "--pass", "secret-pass",
         "--key", (shared_->path() / "hostkey").string(), "--authorized-keys",
         (shared_->path() / "userkey.pub").string(), "--config", ""},
        {"PATH=/usr/bin:/bin", "HOME=" + work_.str()});
    // Kept before the checks below: GoogleTest runs TearDown after a failed SetUp too, and the
    // server is then ended even when no port was found.
    server_ = server_process_.pid;
    ASSERT_GT(server_, 0);
    port_ = listening_port(server_process_.error.get());
    ASSERT_GT(port_, 0) << "the SFTP server did not say where it listens";
}

void SftpEngineTest::TearDown() {
    // Without a server the pid may still be -1, which kill would take as every process it may
    // signal and waitpid as any child.
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

std::string SftpEngineTest::public_key(const char* name) {
    std::istringstream words{read_file(shared_->path() / (std::string{name} + ".pub"))};
    std::string type, key;
    // A .pub file holds "<type> <base64> <comment>"; reading two words leaves the comment out.
    words >> type >> key;
    return type + " " + key;
}

std::string SftpEngineTest::access_answer(const std::string& host_key) const {
    nlohmann::ordered_json connection{{"available", true}, {"host", "127.0.0.1"}, {"port", port_}, {"note", ""}};
    // With an empty key the field is left out, not sent as an empty string. The added comment
    // makes it a whole public key line again.
    if (!host_key.empty()) connection["hostKeyPublic"] = host_key + " root@env";
    return R"({"capabilities":{"manage":false,"view":true},"connection":)" + connection.dump() +
           R"(,"deploymentIdentity":{"audiences":[],"canManage":false,"canRetry":false,"people":[],)"
           R"("retirementRequested":false,"routesHeld":false,"state":"ready"},"environmentName":"Shop",)"
           R"("environmentUuid":"env-1","passwordAuthEnabled":true,"revision":3,"sftpOnly":false,"status":)"
           R"({"appliedGeneration":11,"explanation":null,"generation":12,"message":"Applying.",)"
           R"("observedAt":null,"status":"reconciling"},"storedPasswordCount":0,"userCount":2})";
}

void SftpEngineTest::expect_access(FakeApi& api, const std::string& environment, const char* key) const {
    api.expect("GET", "/api/v1/c/acme/hosting/environments/" + environment + "/access")
        .header("authorization", "Bearer t")
        .respond_json(200, access_answer(public_key(key)));
}

RunOptions SftpEngineTest::engine_options(const std::string& pins_base, const fs::path& cache) const {
    RunOptions run;
    // An empty `cache` means the suite's filled one; any other folder holds the engine only if the
    // caller put it there. The pins are two lines: the base address, then the platform with the
    // zip's hash before the program's.
    run.env = {{"XDG_CACHE_HOME", (cache.empty() ? shared_->path() / "cache" : cache).string()},
               {"HARBRIX_TEST_COPY_ENGINE_PINS", pins_base + "\nlinux-amd64 " + *archive_sha_ + " " + *program_sha_},
               {"RCLONE_CONFIG_ENV_HOST", "198.51.100.1"}};
    return run;
}

}  // namespace harbrix::testing
