/*
 * Turns a command, its arguments and a set of options into one child process, and its end into
 * captured output and a single status number. At the centre is run_program: it settles the
 * configuration folder, builds the environment from it, puts any launcher in front of the command
 * and hands the launch to the platform layer. The launcher functions return leading words of a
 * command line, meant for RunOptions::launcher. Runs of harbrix itself are routed separately, by
 * the sweep and scouting switches. A failed start, a timeout or a sanitizer's exit status is
 * recorded as a gtest failure, and the caller still gets a result.
 */
#include "support/run_harbrix.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/process.hpp"
#include "support/build_paths.hpp"
#include "support/forge_sweep.hpp"
#include "support/replay_host.hpp"

namespace harbrix::testing {
namespace {

// Exit status a sanitizer uses in the child, so that a report cannot pass for a failure of
// the command itself.
constexpr int kSanitizerExit = 86;

}  // namespace

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs a writable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "harbrix-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overloads keep a failed removal from throwing out of the destructor. The
    // owner's permissions come back first, because a test may have taken them from the folder and
    // it could not be emptied without them; folders below it are not treated so.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string harbrix_binary() { return build_paths().harbrix.string(); }

std::string probe_binary(std::string_view name) { return (build_paths().probes / name).string(); }

std::filesystem::path tests_source_dir() { return build_paths().tests_source; }

std::vector<std::pair<std::string, std::string>> child_environment(const RunOptions& options,
                                                                   const std::string& config_home) {
    // The exitcode=86 in both sanitizer entries has to equal kSanitizerExit, or run_program would
    // take a report for an ordinary failure.
    std::vector<std::pair<std::string, std::string>> env = {
        {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
        {"HOME", config_home},
        {"LANG", "C.UTF-8"},
        {"HARBRIX_CONFIG_HOME", config_home},
        {"ASAN_OPTIONS", "exitcode=86:abort_on_error=0:detect_leaks=1"},
        {"UBSAN_OPTIONS", "exitcode=86:halt_on_error=1:print_stacktrace=1"},
    };
    // Each name stays single: of two entries with the same name the later wins. A value is
    // replaced whole, so a test that sets ASAN_OPTIONS must repeat exitcode=86 to keep reports
    // recognised.
    for (const auto& [name, value] : options.env) {
        auto same = std::find_if(env.begin(), env.end(), [&](auto& e) { return e.first == name; });
        if (same != env.end()) {
            same->second = value;
        } else {
            env.emplace_back(name, value);
        }
    }
    return env;
}

RunConfigHome::RunConfigHome(const RunOptions& options) {
    // With a folder named by the caller, fresh_ stays empty, so nothing of the caller's is removed
    // at the end.
    if (options.config_home) {
        path_ = *options.config_home;
    } else {
        path_ = fresh_.emplace().str();
    }
}

std::future<RunResult> start_harbrix(std::vector<std::string> args, RunOptions options,
                                     const std::filesystem::path& pid_file) {
    // After `sh -c script`, the next word is $0 and the rest are "$@": the pid file is $0, and
    // exec runs the binary with its arguments. exec keeps the process id, so the number written
    // stays right.
    std::vector<std::string> shell{"-c", "echo $$ > \"$0\" && exec \"$@\"", pid_file.string(), harbrix_binary()};
    shell.insert(shell.end(), args.begin(), args.end());
    // The thread owns its copies, since it outlives this call. The future's destructor waits for
    // the run, so a caller must hold on to it while signalling.
    return std::async(std::launch::async, [shell = std::move(shell), options = std::move(options)] {
        return run_program("/bin/sh", shell, options);
    });
}

// Gives -1 while the file is missing or empty. Check for a positive number before signalling:
// kill() takes -1 as every process it may reach.
int process_id(const std::filesystem::path& pid_file) {
    std::ifstream file(pid_file);
    int pid = -1;
    file >> pid;
    return pid;
}

std::vector<std::string> launched_command(const std::string& program, const std::vector<std::string>& args,
                                          const RunOptions& options) {
    // The program is always added, so the command is never empty, which run_program's use of
    // front() relies on.
    std::vector<std::string> command = options.launcher;
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

std::vector<std::string> private_dev(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return {probe_binary("private_dev_probe"), folder.string()};
}

std::optional<std::string> private_dev_refused() {
    // Tried once per test process and remembered. An empty error output falls back to the status,
    // so a refusal always has a reason to show.
    static const std::optional<std::string> refused = []() -> std::optional<std::string> {
        const TempDir scratch;
        const RunResult tried = run_program("/bin/true", {}, {.launcher = private_dev(scratch.path() / "dev")});
        if (tried.status == 0) return std::nullopt;
        std::string reason = tried.err;
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        return reason.empty() ? "a private /dev could not be made: status " + std::to_string(tried.status) : reason;
    }();
    return refused;
}

std::string preload_into_harbrix(const std::string& library) {
#ifdef HARBRIX_SANITIZER_RUNTIME
    if (std::filesystem::path(HARBRIX_SANITIZER_RUNTIME).is_absolute() &&
        std::filesystem::exists(HARBRIX_SANITIZER_RUNTIME)) {
        return std::string(HARBRIX_SANITIZER_RUNTIME) + ":" + library;
    }
#endif
    return library;
}

std::vector<std::string> trapped_call(const std::string& call) { return {probe_binary("trapped_call_probe"), call}; }

std::vector<std::string> fuse_pass_through(const std::filesystem::path& folder) {
    // The share is mounted over the folder it passes through, runs the rest of the arguments
    // there, and is taken away again.
    constexpr const char* kScript =
        "bindfs \"$1\" \"$1\" || exit 97\n"
        "folder=$1; shift\n"
        "\"$@\"; status=$?\n"
        "umount \"$folder\" || exit 97\n"
        "exit $status\n";
    // The word "sh" becomes $0 and the folder $1; after the shift "$@" is the child's command. The
    // shell stays as parent to unmount, saving the child's status first because umount would
    // overwrite $?.
    return {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c", kScript, "sh", folder.string()};
}

std::vector<std::string> refusing_share(const std::filesystem::path& folder,
                                        const std::vector<std::string>& refusals) {
    // As fuse_pass_through()'s, with the share and its refusals ahead of the folder: the script
    // takes the share's arguments up to the "--" that ends them.
    constexpr const char* kScript =
        "share=$1; folder=$2; shift 2\n"
        "options=\n"
        "while [ \"$1\" != -- ]; do options=\"$options $1\"; shift; done; shift\n"
        "\"$share\" \"$folder\" $options || exit 97\n"
        "\"$@\"; status=$?\n"
        "umount \"$folder\" || exit 97\n"
        "exit $status\n";
    // With refusals {"--closes-over", "5000"} the loop collects " --closes-over 5000", which the
    // unquoted $options splits again at spaces; a refusal holding a space would therefore arrive
    // in pieces.
    std::vector<std::string> command{"/usr/bin/unshare", "--mount", "--propagation", "private",
                                     "/bin/sh", "-c", kScript, "sh", probe_binary("refusing_share"),
                                     folder.string()};
    command.insert(command.end(), refusals.begin(), refusals.end());
    // Needed even with no refusals: without it the loop would take the program's own words for
    // options.
    command.emplace_back("--");
    return command;
}

std::vector<std::string> dying_with_the_test(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> command{"/usr/bin/setpriv", "--pdeathsig", "KILL", "--", program};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
    // Has to outlive the run, as a fresh folder is the child's HOME and goes with this object.
    const RunConfigHome config_home(options);
    const auto env = child_environment(options, config_home.path());

    std::vector<std::string> command = launched_command(program, args, options);
    platform::ProcessLaunch launch;
    launch.program = command.front();
    launch.args.assign(command.begin() + 1, command.end());
    launch.environment.emplace();
    for (const auto& [name, value] : env) {
        launch.environment->push_back(name + "=" + value);
        // The program under test is given its own variables, secrets too, on purpose.
        if (platform::is_own_variable(name)) launch.handed_variables.push_back(name);
    }
    launch.working_directory = options.working_directory;
    // An empty string still counts as input and selects the pipe; only an absent one leaves the
    // default.
    if (options.input) {
        launch.stdin_mode = platform::StreamMode::Pipe;
        launch.input = *options.input;
    }
    launch.capture_limit = 64 * 1024 * 1024;
    launch.deadline = options.timeout;

    auto process = platform::run_process(launch);
    // The empty result keeps status -1, which no ended process gives.
    if (process.spawn_error) {
        ADD_FAILURE() << "could not start " << program << ": " << *process.spawn_error;
        return {};
    }
    // A child ended by SIGKILL (9) gives 137, the same as one that exits with 137 itself.
    RunResult result{std::move(process.out), std::move(process.err),
                     process.signal != 0 ? 128 + process.signal : process.exit_code};
    if (process.timed_out) {
        ADD_FAILURE() << program << " did not finish within " << options.timeout.count() << " ms";
    }
    if (result.status == kSanitizerExit) {
        ADD_FAILURE() << program << " ended with a sanitizer report:\n" << result.err;
    }
    return result;
}

RunResult run_harbrix(const std::vector<std::string>& args, const RunOptions& options) {
    // The sweep is asked first, so it takes the run when scouting is on as well.
    if (forge_sweep_on()) return forge_sweep_run(args, options);
    if (forge_scouting_on()) return forge_scouting_run(args, options);
    return run_on_pipes(args, options);
}

}  // namespace harbrix::testing
