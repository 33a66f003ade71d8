#include "platform/process.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "http/http_client.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace process_test {
namespace {

TEST(Process, FeedsStandardInputAndCapturesBothStreams) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "cat; echo oops >&2; exit 3"};
    launch.stdin_mode = StreamMode::Pipe;
    launch.input = std::string(300000, 'x');  // more than a pipe holds
    auto result = run_process(launch);
    ASSERT_FALSE(result.spawn_error);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.out.size(), 300000u);
    EXPECT_EQ(result.err, "oops\n");
}

TEST(Process, ArgumentsReachTheChildUnchangedWithoutAShell) {
    ProcessLaunch launch;
    launch.program = "printf";
    launch.args = {"%s|", "a b", "$HOME", ";rm -rf /", ""};
    auto result = run_process(launch);
    EXPECT_EQ(result.out, "a b|$HOME|;rm -rf /||");
}

// Lines of `env` output naming one of the program's own variables, by their prefix as written
// here rather than by the rule under test.
std::vector<std::string> own_variable_lines(const std::string& env_output) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < env_output.size()) {
        auto end = env_output.find('\n', start);
        if (end == std::string::npos) end = env_output.size();
        std::string line = env_output.substr(start, end - start);
        if (line.starts_with("HARBRIX_")) found.push_back(line);
        start = end + 1;
    }
    return found;
}

// The secrets, and the API URL, which may carry a password of its own, alike.
TEST(Process, OurOwnVariablesNeverReachAChildWhetherInheritedOrGiven) {
    const std::vector<std::pair<std::string, std::string>> own = {
        {"HARBRIX_TOKEN", "secret-value"},
        {"HARBRIX_REGISTRY_CREDENTIAL", "secret-value"},
        {"HARBRIX_EMAIL_SENDING_TOKEN", "secret-value"},
        {"HARBRIX_BING_API_KEY", "secret-value"},
        {"HARBRIX_API_URL", "https://ops:S3cretPass@api.example.com/api/v1"},
        {"HARBRIX_COMPANY", "acme"},
        {"HARBRIX_CONFIG_HOME", "/home/ops/.config/harbrix"}};
    for (const auto& [name, value] : own) ::setenv(name.c_str(), value.c_str(), 1);
    ::setenv("NOT_HARBRIX_TOKEN", "kept", 1);

    ProcessLaunch inherited;
    inherited.program = "/usr/bin/env";
    auto from_inherited = run_process(inherited);

    ProcessLaunch given;
    given.program = "/usr/bin/env";
    given.environment = std::vector<std::string>{"OTHER=kept"};
    for (const auto& [name, value] : own) given.environment->push_back(name + "=" + value);
    auto from_given = run_process(given);
    // Handing one on by name passes that one alone.
    given.handed_variables = {"HARBRIX_TOKEN"};
    auto from_handed = run_process(given);

    for (const auto& [name, value] : own) ::unsetenv(name.c_str());
    ::unsetenv("NOT_HARBRIX_TOKEN");

    ASSERT_EQ(from_inherited.exit_code, 0) << from_inherited.err;
    EXPECT_EQ(own_variable_lines(from_inherited.out), std::vector<std::string>{});
    EXPECT_NE(from_inherited.out.find("NOT_HARBRIX_TOKEN=kept\n"), std::string::npos);
    EXPECT_EQ(from_inherited.out.find("secret-value"), std::string::npos);
    EXPECT_EQ(from_inherited.out.find("S3cretPass"), std::string::npos);

    ASSERT_EQ(from_given.exit_code, 0) << from_given.err;
    EXPECT_EQ(from_given.out, "OTHER=kept\n");
    EXPECT_EQ(from_handed.out, "OTHER=kept\nHARBRIX_TOKEN=secret-value\n");
}

// Sets PATH for the life of the object, and puts the one before it back.
class SearchPathForTheTest {
public:
    explicit SearchPathForTheTest(const std::string& value) {
        if (const char* before = std::getenv("PATH")) before_ = before;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~SearchPathForTheTest() {
        if (before_) {
            ::setenv("PATH", before_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    SearchPathForTheTest(const SearchPathForTheTest&) = delete;
    SearchPathForTheTest& operator=(const SearchPathForTheTest&) = delete;

private:
    std::optional<std::string> before_;
};

// Works in the folder for the life of the object, and goes back to the one before it.
class WorkingFolderForTheTest {
public:
    explicit WorkingFolderForTheTest(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderForTheTest() { std::filesystem::current_path(before_); }
    WorkingFolderForTheTest(const WorkingFolderForTheTest&) = delete;
    WorkingFolderForTheTest& operator=(const WorkingFolderForTheTest&) = delete;

private:
    std::filesystem::path before_;
};

// A program named without a slash is looked up in the absolute entries of PATH alone: an empty
// entry, "." or a relative one would find a stub that the folder the child starts in holds. The
// caller works in that folder too, as it does when git runs in the repository one stands in, so
// a lookup that tried a relative entry would find the stub from either side.
TEST(Process, AProgramIsNeverLookedUpInARelativeEntryOfThePath) {
    harbrix::testing::TempDir checkout;
    const std::filesystem::path ran = checkout.path() / "ran";
    const std::string stub = "#!/bin/sh\necho \"$0\" >> '" + ran.string() + "'\n";
    for (const char* folder : {"rel", "rel/deeper", "."}) {
        harbrix::testing::write_file(checkout.path() / folder / "harbrix-path-stub", stub);
        std::filesystem::permissions(checkout.path() / folder / "harbrix-path-stub",
                                     std::filesystem::perms::owner_all);
    }
    const std::string absolute = (checkout.path() / "rel").string();
    const struct {
        std::string path;
        bool runs;
    } cases[] = {
        {"rel:/usr/bin:/bin", false},
        {"/usr/bin::/bin", false},
        {":/usr/bin", false},
        {"/usr/bin:.", false},
        {"./rel:rel/deeper:/usr/bin", false},
        {"rel:.", false},
        {"/usr/bin:" + absolute, true},
    };
    const WorkingFolderForTheTest caller(checkout.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(ran);
        ProcessResult result;
        {
            SearchPathForTheTest path(c.path);
            ProcessLaunch launch;
            launch.program = "harbrix-path-stub";
            launch.working_directory = checkout.str();
            result = run_process(launch);
        }
        EXPECT_EQ(result.spawn_error.has_value(), !c.runs);
        EXPECT_EQ(harbrix::testing::read_file(ran), c.runs ? absolute + "/harbrix-path-stub\n" : "");
    }
}

// Descriptors this process holds without close-on-exec, a live connection of the HTTP client
// among them, stay here: the child has its three streams alone.
TEST(Process, AChildHoldsItsStandardStreamsAndNothingElseOfOurs) {
    harbrix::testing::FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(200, "{}");
    http::Client client;
    http::Request request;
    request.url = api.api_url() + "/me";
    const http::Outcome answer = client.send(request, 1024);
    ASSERT_TRUE(std::holds_alternative<http::Response>(answer));

    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int loose_pipe[2] = {-1, -1};
    ASSERT_GE(socket, 0);
    ASSERT_EQ(::pipe(loose_pipe), 0);

    // The shell lists its own descriptors: ls runs as its child, so the folder ls opens is not
    // among them.
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "ls /proc/$$/fd; :"};
    for (const StreamMode input : {StreamMode::Null, StreamMode::Pipe}) {
        launch.stdin_mode = input;
        const ProcessResult result = run_process(launch);
        EXPECT_EQ(result.out, "0\n1\n2\n") << result.err;
    }
    ::close(socket);
    ::close(loose_pipe[0]);
    ::close(loose_pipe[1]);
    api.verify();
}

TEST(Process, ExplicitEnvironmentAndWorkingDirectory) {
    harbrix::testing::TempDir folder;
    ProcessLaunch launch;
    launch.program = "/bin/sh";
    launch.args = {"-c", "pwd; echo \"$ONLY\""};
    launch.environment = std::vector<std::string>{"ONLY=this"};
    launch.working_directory = folder.str();
    auto result = run_process(launch);
    EXPECT_EQ(result.out, folder.str() + "\nthis\n");
}

TEST(Process, DeadlineKillsTheWholeProcessGroup) {
    ProcessLaunch launch;
    launch.program = "sh";
    // The grandchild keeps the output pipe open; the group kill must end it too.
    launch.args = {"-c", "sleep 30 & sleep 30"};
    // The answer decides: a deadline that was not kept would end with the sleeps, 30 s later,
    // not timed out and not killed.
    launch.deadline = std::chrono::milliseconds(200);
    auto result = run_process(launch);
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.signal, SIGKILL);
}

TEST(Process, CaptureLimitTruncates) {
    ProcessLaunch launch;
    launch.program = "head";
    launch.args = {"-c", "100000", "/dev/zero"};
    launch.capture_limit = 1000;
    auto result = run_process(launch);
    EXPECT_EQ(result.out.size(), 1000u);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(Process, StandardErrorCanJoinStandardOutputInTheOrderWritten) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "echo one; echo two >&2; echo three; echo four >&2"};
    launch.stderr_mode = StreamMode::ToOutput;
    const auto result = run_process(launch);
    ASSERT_FALSE(result.spawn_error);
    EXPECT_EQ(result.out, "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(result.err, "");
}

TEST(Process, MissingProgramIsASpawnError) {
    ProcessLaunch launch;
    launch.program = "/nonexistent/harbrix-no-such-program";
    auto result = run_process(launch);
    ASSERT_TRUE(result.spawn_error);
}


TEST(Process, AStartedChildIsWatchedWithoutBlockingAndKilledWithItsGroup) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "sleep 30"};
    auto started = start_process(launch);
    ASSERT_TRUE(std::holds_alternative<StartedProcess>(started));
    auto& child = std::get<StartedProcess>(started);
    EXPECT_FALSE(try_wait_process(child));
    kill_process_group(child);
    ProcessEnd end = wait_process(child);
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_FALSE(end.wait_failed);

    launch.args = {"-c", "exit 7"};
    auto quick = start_process(launch);
    auto& done = std::get<StartedProcess>(quick);
    std::optional<ProcessEnd> ended;
    for (int i = 0; i < 6000 && !(ended = try_wait_process(done)); ++i) {  // a minute, only to end a hang
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exit_code, 7);
    EXPECT_TRUE(try_wait_process(done)->wait_failed);  // reaped already

    EXPECT_TRUE(std::holds_alternative<std::string>(start_process({.program = "/nonexistent/harbrix-no-such"})));
}

TEST(Process, AChildSharingOurGroupStaysInIt) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "ps -o pgid= $$"};
    launch.own_process_group = false;
    auto result = run_process(launch);
    EXPECT_EQ(std::stol(result.out), static_cast<long>(::getpgrp()));
    launch.own_process_group = true;
    result = run_process(launch);
    EXPECT_NE(std::stol(result.out), static_cast<long>(::getpgrp()));
}

}  // namespace
}  // namespace process_test
}  // namespace harbrix::platform
