// A process ended by a signal while one of its private temporary folders exists (the archive of
// the user's source that `environment setup --source-dir` uploads, the host key file of a copy
// engine run): it still ends with the signal's status, and the folder goes with everything in it.
// A child still running then (the copy engine, `git archive` and what it runs) ends first.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/sftp_engine.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace interrupted_temporary_folders_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using namespace std::chrono_literals;

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
                               {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}};

// Only to end a hang: every wait below ends on an event.
constexpr auto kHangBound = 60s;

// The entries of `folder` whose names start with `prefix`.
std::vector<fs::path> named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// The state letter of a process in /proc/PID/stat; nothing once it is gone.
std::optional<char> process_state(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const auto end = stat.rfind(')');
    if (end == std::string::npos || end + 2 >= stat.size()) return std::nullopt;
    return stat[end + 2];
}

// Gone, or ended and not yet reaped by whoever took it over.
bool process_ended(int pid) {
    const auto state = process_state(pid);
    return !state || *state == 'Z' || *state == 'X';
}

// One process as /proc/PID/stat shows it.
struct ProcessEntry {
    int pid;
    char state;
    int parent;
    int group;
};

// Every process there is.
std::vector<ProcessEntry> processes() {
    std::vector<ProcessEntry> found;
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator("/proc", unreadable)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = read_file(entry.path() / "stat");
        const auto end = stat.rfind(')');
        if (end == std::string::npos || end + 2 >= stat.size()) continue;
        // ") S PPID PGRP ...": the state, the parent, then the group.
        ProcessEntry process{std::stoi(name), stat[end + 2], 0, 0};
        if (std::sscanf(stat.c_str() + end + 3, "%d %d", &process.parent, &process.group) == 2) found.push_back(process);
    }
    return found;
}

// The processes whose parent is `parent`.
std::vector<int> children_of(int parent) {
    std::vector<int> children;
    for (const ProcessEntry& process : processes()) {
        if (process.parent == parent) children.push_back(process.pid);
    }
    return children;
}

// The processes of process group `group` that have not ended.
std::vector<int> living_in_group(int group) {
    std::vector<int> living;
    for (const ProcessEntry& process : processes()) {
        if (process.group == group && process.state != 'Z' && process.state != 'X') living.push_back(process.pid);
    }
    return living;
}

// Once harbrix holds its one folder named `prefix`... in `temporary`, with `inside` in it:
// signals it, and checks that it ended by the signal and took the folder with it.
void expect_the_signal_takes_the_folder(std::future<RunResult>& running, const fs::path& pid_file, int number,
                                        const fs::path& temporary, const std::string& prefix,
                                        const std::string& inside) {
    const auto folders = named(temporary, prefix);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(fs::exists(folders[0] / inside));
    ASSERT_EQ(::kill(process_id(pid_file), number), 0);
    const RunResult run = running.get();
    EXPECT_EQ(run.status, 128 + number) << run.err;
    EXPECT_TRUE(fs::is_empty(temporary)) << folders[0];
}

ordered_json golden(const std::string& name) {
    return ordered_json::parse(read_file(tests_source_dir() / "unit/model/golden" / name));
}

const std::string kEnvironment = "/api/v1/c/acme/hosting/environments/env-1";
const std::string kConfiguration = kEnvironment + "/configuration";
const std::string kDocument = "applications:\n  shop: {}\n";

// env-1 at generation 15 once the document is saved, with the one application that builds.
std::string environment(std::int64_t generation, bool with_shop) {
    ordered_json value = golden("hosting_environment_answer.json");
    value["uuid"] = "env-1";
    ordered_json shop = value["workloads"][0];
    shop["uuid"] = "w-shop";
    shop["requiresBuild"] = true;
    value["workloads"] = with_shop ? ordered_json::array({shop}) : ordered_json::array();
    value["status"] = {{"appliedGeneration", 14}, {"explanation", nullptr}, {"generation", generation},
                       {"message", ""},           {"observedAt", nullptr},   {"status", "applying"}};
    return value.dump();
}

std::string configuration_page(bool with_shop, std::int64_t generation) {
    ordered_json page = golden("hosting_configuration_page_answer.json");
    page["desiredGeneration"] = generation;
    page["revision"]["members"] = ordered_json::array();
    if (with_shop) {
        page["revision"]["members"].push_back({{"applicationUuid", nullptr}, {"definition", nullptr},
                                               {"key", "shop"},             {"runtime", "node"},
                                               {"workloadUuid", "w-shop"}});
    }
    return page.dump();
}

class InterruptedSetupSource : public ::testing::Test {
protected:
    TempDir dir;
    fs::path checkout = dir.path() / "checkout";
    fs::path temporary = dir.path() / "tmp";
    fs::path document = dir.path() / "hosting.yaml";

    void SetUp() override {
        fs::create_directories(checkout);
        fs::create_directories(temporary);
        write_file(document, kDocument);
        write_file(checkout / "index.js", "console.log(1);\n");
        git({"init", "-q"});
        git({"add", "."});
        git({"commit", "-q", "-m", "first"});
    }

    void git(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all{"-C", checkout.string(), "-c", "user.name=Test", "-c",
                                     "user.email=test@example.com", "-c", "commit.gpgsign=false"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto run = run_program("/usr/bin/git", all);
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // The document saved on env-1, after which the source is archived.
    static void expect_up_to_the_archive(FakeApi& api) {
        api.expect("GET", kEnvironment).respond_json(200, environment(14, false));
        api.expect("GET", kConfiguration).respond_json(200, configuration_page(false, 14));
        api.expect("POST", kConfiguration + "/preview")
            .respond_json(200, golden("hosting_configuration_preview_answer.json").dump());
        api.expect("PUT", kConfiguration).respond_json(200, configuration_page(true, 15));
        api.expect("GET", kEnvironment).respond_json(200, environment(15, true));
    }

    // ... and the upload of the archive, which is never answered.
    static void expect_up_to_the_upload(FakeApi& api) {
        expect_up_to_the_archive(api);
        api.expect("POST", kEnvironment + "/applications/w-shop/source/uploads").respond(201).stall_after(0);
    }

    // `environment setup` of the document with the checkout as its source, its temporaries in
    // `temporary`.
    std::future<RunResult> start_setup(const FakeApi& api, const fs::path& pid_file) const {
        RunOptions options;
        options.env = {{"TMPDIR", temporary.string()}};
        return start_harbrix({"--api-url", api.api_url(), "--token", "t", "--company", "acme", "environment", "setup",
                              "--file", document.string(), "--environment", "env-1", "--source-dir", checkout.string(),
                              "--confirm"},
                             options, pid_file);
    }
};

bool upload_arrived(const FakeApi& api) {
    for (const auto& request : api.requests()) {
        if (request.path.ends_with("/source/uploads")) return true;
    }
    return false;
}

TEST_F(InterruptedSetupSource, TheArchiveFolderGoesWithTheProcess) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        expect_up_to_the_upload(api);
        const fs::path pid_file = dir.path() / "pid";
        auto running = start_setup(api, pid_file);
        // The archive is whole and on its way: the upload has reached the API, which never answers.
        ASSERT_TRUE(wait_until([&] { return upload_arrived(api); }, kHangBound)) << running.get().err;
        expect_the_signal_takes_the_folder(running, pid_file, c.number, temporary, "harbrix-setup-", "project.zip");
        api.verify();
    }
}

// `git archive` runs the checkout's filter for each file it packs; this one says it started and
// then waits, so the archive is still being made when the signal comes. Git, and the filter it
// started in its process group, end with the process.
TEST_F(InterruptedSetupSource, TheArchiveChildEndsWithTheProcess) {
    const fs::path filter = dir.path() / "filter-pid";
    write_file(checkout / ".gitattributes", "*.js filter=held\n");
    git({"add", "."});
    git({"commit", "-q", "-m", "filtered"});
    git({"config", "filter.held.smudge", "echo $$ > '" + filter.string() + ".new' && mv '" + filter.string() +
                                             ".new' '" + filter.string() + "' && exec sleep 600"});
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(number);
        FakeApi api;
        expect_up_to_the_archive(api);
        const fs::path pid_file = dir.path() / "pid";
        auto running = start_setup(api, pid_file);
        ASSERT_TRUE(wait_until([&] { return fs::exists(filter); }, kHangBound)) << running.get().err;
        const int held = process_id(filter);
        ASSERT_EQ(::kill(process_id(pid_file), number), 0);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + number) << run.err;
        EXPECT_TRUE(process_ended(held));
        if (!process_ended(held)) ::kill(held, SIGKILL);
        EXPECT_TRUE(fs::is_empty(temporary));
        fs::remove(filter);
        api.verify();
    }
}

// The copy engine is a stand-in that says it started, then waits to be ended. A Ctrl-C is not
// among the signals: a copy engine run catches it and reports what the engine did.
class InterruptedEngineRun : public SftpEngineTest {
protected:
    fs::path cache() const { return work() / "script-cache"; }
    fs::path program() const { return cache() / "harbrix/rclone/1.75.2/rclone"; }
    fs::path temporary() const { return work() / "tmp"; }
    fs::path started() const { return work() / "engine-pid"; }

    RunOptions options() const {
        write_file(program(), fmt::format("#!/bin/sh\necho $$ > '{}.new' && mv '{}.new' '{}'\nexec sleep 600\n",
                                          started().string(), started().string(), started().string()));
        fs::permissions(program(), fs::perms::owner_all);
        const auto sha = sha256_hex(read_file(program()));
        fs::create_directories(temporary());
        RunOptions run;
        run.env = {{"XDG_CACHE_HOME", cache().string()},
                   {"HARBRIX_TEST_COPY_ENGINE_PINS", "http://127.0.0.1:9/v1.75.2\nlinux-amd64 " + sha + " " + sha},
                   {"TMPDIR", temporary().string()}};
        return run;
    }
};

TEST_F(InterruptedEngineRun, TheHostKeyFolderGoesWithTheProcess) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        expect_access(api);
        const fs::path pid_file = work() / "pid";
        auto running = start_harbrix({"--api-url", api.api_url(), "--token", "t", "--company", "acme", "files", "ls",
                                      "--environment", "env-1", "--user", "deploy"},
                                     options(), pid_file);
        ASSERT_TRUE(wait_until([&] { return fs::exists(started()); }, kHangBound)) << running.get().err;
        const int engine = process_id(started());
        expect_the_signal_takes_the_folder(running, pid_file, c.number, temporary(), "harbrix-hostkey-", "known_hosts");
        // The engine shares our process group but not a signal sent to us alone: it was ended.
        EXPECT_TRUE(process_ended(engine));
        if (!process_ended(engine)) ::kill(engine, SIGKILL);
        fs::remove(started());
        api.verify();
    }
}

// A call that a seccomp filter traps while the engine runs (the poll of its two pipes) ends the
// process by SIGSYS, as the signal's default action would, once the engine has been ended and
// the host key folder removed: nothing goes on to report the engine it ended itself as one that
// could not be started. The filter holds for the engine too, which never makes that call: a
// stand-in that sleeps, and the real one.
TEST_F(InterruptedEngineRun, ATrappedCallEndsTheProcessByItsSignal) {
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "the real engine" : "a stand-in engine");
        FakeApi api;
        expect_access(api);
        const fs::path pid_file = work() / "pid";
        RunOptions trapped = real ? engine_options() : options();
        if (real) trapped.env.emplace_back("TMPDIR", temporary().string());
        fs::create_directories(temporary());
        // In the host key folder's own folder, which must be left empty: a core dump would show.
        trapped.working_directory = temporary().string();
        trapped.launcher = trapped_call(std::to_string(__NR_poll) + ":1=2:2=50");
        auto running = start_harbrix({"--api-url", api.api_url(), "--token", "t", "--company", "acme", "files", "ls",
                                      "--environment", "env-1", "--user", "deploy"},
                                     trapped, pid_file);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + SIGSYS) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find("could not be started"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(temporary()));
        // The engine shares the process group harbrix made its own: nothing in it lives on.
        const int harbrix = process_id(pid_file);
        ASSERT_GT(harbrix, 0);
        const std::vector<int> left = living_in_group(harbrix);
        EXPECT_EQ(left, std::vector<int>{});
        for (const int pid : left) ::kill(pid, SIGKILL);
        fs::remove(pid_file);
        api.verify();
    }
}

// The real engine, held mid-run by a server that was stopped before it could answer, is ended
// with the process.
TEST_F(InterruptedEngineRun, TheRealEngineEndsWithTheProcess) {
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        FakeApi api;
        expect_access(api);
        write_file(work() / "password", "secret-pass\n");
        write_file(work() / "up.bin", std::string(1 << 20, 'u'));
        const fs::path pid_file = work() / "pid";
        ASSERT_EQ(::kill(server_pid(), SIGSTOP), 0);
        // The server runs again however the test ends, so that it can be stopped for good.
        struct Resumed {
            pid_t server;
            ~Resumed() { ::kill(server, SIGCONT); }
        } resumed{server_pid()};
        RunOptions options = engine_options();
        options.env.emplace_back("TMPDIR", temporary().string());
        fs::create_directories(temporary());
        auto running = start_harbrix({"--api-url", api.api_url(), "--token", "t", "--company", "acme", "--confirm", "files",
                                      "copy", (work() / "up.bin").string(), "env:/site/up.bin", "--environment", "env-1",
                                      "--user", "deploy", "--password-file", (work() / "password").string()},
                                     options, pid_file);
        std::vector<int> engines;
        ASSERT_TRUE(wait_until(
            [&] {
                const int harbrix = process_id(pid_file);
                if (harbrix <= 0) return false;
                engines = children_of(harbrix);
                return !engines.empty();
            },
            kHangBound))
            << running.get().err;
        ASSERT_EQ(::kill(process_id(pid_file), number), 0);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + number) << run.err;
        for (const int engine : engines) EXPECT_TRUE(process_ended(engine)) << engine;
        EXPECT_TRUE(fs::is_empty(temporary()));
        fs::remove(pid_file);
        api.verify();
    }
}

}  // namespace
}  // namespace interrupted_temporary_folders_test
}  // namespace harbrix::testing
