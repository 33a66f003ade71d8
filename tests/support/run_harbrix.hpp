#pragma once
// Runs the built harbrix binary as a child process, the way a user would.

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace harbrix::testing {

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct RunOptions {
    // Added to (or replacing) the child's environment.
    std::vector<std::pair<std::string, std::string>> env;
    // Fed to standard input, which is then closed. Without it standard input is /dev/null.
    std::optional<std::string> input;
    // The configuration folder to use; a fresh one is made (and removed) when absent.
    std::optional<std::string> config_home;
    std::optional<std::string> working_directory;
    std::chrono::milliseconds timeout{60000};
    // A program the child is started through, with its first arguments: it sets up what the
    // child runs in (a private /dev, a seccomp filter) and then runs the child in its own
    // place, with its process id. Empty: the child is started itself.
    std::vector<std::string> launcher;
};

struct RunResult {
    std::string out;
    std::string err;
    // The exit status, or 128 + the signal that ended the process.
    int status = -1;
};

// The path of the harbrix binary under test.
std::string harbrix_binary();

// The path of a stand-in program built from tests/support/<name>.cpp.
std::string probe_binary(std::string_view name);

// The tests' source folder, where fixture files live.
std::filesystem::path tests_source_dir();

// The child gets only PATH, HOME (a temporary folder), LANG, HARBRIX_CONFIG_HOME and `env`:
// nothing of the developer's own configuration leaks in. A sanitizer report in the child
// fails the test. The run is forked by this test process's host of harbrix where it can be
// (support/replay_host.hpp), and is otherwise a start of its own.
RunResult run_harbrix(const std::vector<std::string>& args, const RunOptions& options = {});

// The configuration folder of one run: the one `options` name, or a fresh temporary folder that
// lasts as long as this object.
class RunConfigHome {
public:
    explicit RunConfigHome(const RunOptions& options);
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::optional<TempDir> fresh_;
    std::string path_;
};

// The environment run_harbrix gives the child: its sparse defaults, each replaced by an entry of
// `options.env` of the same name, then the rest of `options.env`.
std::vector<std::pair<std::string, std::string>> child_environment(const RunOptions& options,
                                                                   const std::string& config_home);

// harbrix run as run_harbrix runs it, on a thread of its own, by a shell that writes its process
// id to `pid_file` and then becomes harbrix, so that a test can signal it.
std::future<RunResult> start_harbrix(std::vector<std::string> args, RunOptions options,
                                     const std::filesystem::path& pid_file);

// The process id a run of start_harbrix wrote.
int process_id(const std::filesystem::path& pid_file);

// The command line that starts `program` with `args` through `options.launcher`.
std::vector<std::string> launched_command(const std::string& program, const std::vector<std::string>& args,
                                          const RunOptions& options);

// The launcher of a child that runs in a mount namespace of its own, where /dev is `folder` in
// the test's scratch, holding the nodes and links a run needs (see private_dev_probe.cpp): a
// save to a name in /dev that a fault lets through replaces or leaves a file in that folder,
// never in the machine's own /dev.
std::vector<std::string> private_dev(const std::filesystem::path& folder);
// Why no such namespace can be made here (not root), or nothing; for the skip of a test that
// saves to a name in /dev.
std::optional<std::string> private_dev_refused();

// The launcher of a child under a seccomp filter that traps `call` (see trapped_call_probe.cpp
// for its form): the kernel raises SIGSYS for it, in the child and in every process it starts.
std::vector<std::string> trapped_call(const std::string& call);

// The launcher of a child that runs in a mount namespace of its own, where `folder` is a FUSE
// pass-through share (bindfs) of itself: what the child makes there reaches the folder, as the
// test sees it, through the share, which shows no inode flags (chattr's marks) of what it
// passes through while the file system under it keeps to them. The share goes when the child
// ends; the run ends with status 97 where it cannot be mounted.
std::vector<std::string> fuse_pass_through(const std::filesystem::path& folder);

// As fuse_pass_through(), with a share of our own (support/refusing_share.cpp) that passes
// everything through but what `refusals` names, its options ("--closes-over", "5000",
// "--no-renames", ...): a close refused once the file is over a size, every rename, every
// removal, each refused as a real share refuses it.
std::vector<std::string> refusing_share(const std::filesystem::path& folder,
                                        const std::vector<std::string>& refusals);

// What LD_PRELOAD holds to load `library` into harbrix: after the sanitizer's runtime where the
// binary has one, since a sanitized binary refuses to start unless its runtime comes first.
std::string preload_into_harbrix(const std::string& library);

// The command line that starts `program` with `args` so that the kernel ends it (SIGKILL) as soon
// as the thread that started it is gone (setpriv's parent-death signal, kept across its exec):
// for a server a test starts, since a test process that aborts or is killed never reaches the
// code that ends it. Start it from the test's own thread, which lasts as long as its process.
std::vector<std::string> dying_with_the_test(const std::string& program, const std::vector<std::string>& args);

// Runs another program the same way (for helper binaries of the tests).
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options = {});

}  // namespace harbrix::testing
