#pragma once
// Child processes: an argument vector (never a shell), an explicit environment, pipes for the
// standard streams, a working folder and a deadline after which the whole process group is
// killed. A child holds its three standard streams and the program file it was handed, no other
// descriptor of ours, and none of our own variables.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/fd.hpp"

namespace harbrix::platform {

enum class StreamMode {
    Inherit,   // the child shares this process's stream
    Null,      // /dev/null
    Pipe,      // stdin: fed from ProcessLaunch::input; stdout/stderr: captured
    ToOutput,  // stderr only: onto the child's standard output, one stream in the order written
};

struct ProcessLaunch {
    // Looked up in the absolute folders of our PATH (find_on_search_path) when it holds no slash.
    std::string program;
    // When set, the file open on this descriptor is run instead of looking `program` up, so
    // that what runs is what was read through it; `program` is then argv[0] only.
    std::optional<int> program_fd;
    // argv[1..]; argv[0] is the program.
    std::vector<std::string> args;
    // Each "NAME=value". When absent the child gets scrubbed_environment(); our own variables
    // are dropped from a given one too.
    std::optional<std::vector<std::string>> environment;
    // Our own variables of `environment` handed on on purpose, by name: only for a child that is
    // this program itself and must receive the settings and token it is given.
    std::vector<std::string> handed_variables;
    std::optional<std::string> working_directory;
    StreamMode stdin_mode = StreamMode::Null;
    std::string input;
    StreamMode stdout_mode = StreamMode::Pipe;
    StreamMode stderr_mode = StreamMode::Pipe;
    // Captured bytes beyond this are read and dropped; `truncated` says so.
    std::size_t capture_limit = 8 * 1024 * 1024;
    std::optional<std::chrono::milliseconds> deadline;
    // Off for a child that shares the terminal with us (reads its input, takes Ctrl-C with
    // us): it stays in our process group, so a deadline kills the child alone.
    bool own_process_group = true;
};

struct ProcessResult {
    // Set when the child could not be started; nothing else is meaningful then.
    std::optional<std::string> spawn_error;
    // The exit status, or -1 when the child ended by a signal.
    int exit_code = -1;
    // The signal that ended the child, or 0.
    int signal = 0;
    bool timed_out = false;
    bool truncated = false;
    std::string out;
    std::string err;
};

// Runs the child to its end (or its deadline) and collects what it wrote.
ProcessResult run_process(const ProcessLaunch& launch);

// A child started by start_process, not yet awaited: the parent's ends of the streams that
// were asked for as pipes, invalid for the others. `input` is not fed from ProcessLaunch::input.
struct StartedProcess {
    int pid = -1;
    Fd input;
    Fd output;
    Fd error;
};

struct ProcessEnd {
    // The exit status, or -1 when the child ended by a signal.
    int exit_code = -1;
    // The signal that ended the child, or 0.
    int signal = 0;
    // Set when the child could not be awaited; nothing else is meaningful then.
    bool wait_failed = false;
};

// The status a shell would report for the ended child: its exit status, or 128 + the signal
// that ended it.
int exit_status(const ProcessEnd& end);

// Starts the child and returns at once, for a caller that watches it on its own clock. The
// error text when it could not be started.
std::variant<StartedProcess, std::string> start_process(const ProcessLaunch& launch);

// Without blocking: how the child ended, once it has (it is reaped then), else nothing.
std::optional<ProcessEnd> try_wait_process(StartedProcess& process);

// Blocks until the child ends and reaps it.
ProcessEnd wait_process(StartedProcess& process);

// Leaves the started child, not yet reaped, to go on after this process: it is no longer among
// the children a signal that ends us ends too. For a child meant to outlive the command, such
// as a launcher that may have become the browser itself.
void release_process(StartedProcess& process);

// Ends every child started here and not yet reaped, before the process ends by a signal: each
// gets SIGTERM (its whole process group, for one started in a group of its own) and a short
// while to end, and SIGKILL after that. Async-signal-safe: for the signal handler.
void end_started_children_now();

// SIGKILL to the child's process group (a child started in its own group, as by default).
void kill_process_group(const StartedProcess& process);

// SIGTERM, then SIGKILL, to the one process `pid` (not its group): for a child that shares our
// process group, started with own_process_group off, and is not yet reaped.
void terminate_process(int pid);
void kill_process(int pid);

// Reads from `fd` (a child's output pipe) return at once from here on, with EAGAIN when
// nothing is there yet.
void set_nonblocking(int fd);

// This process's environment without harbrix's own variables.
std::vector<std::string> scrubbed_environment();

// The given "NAME=value" entries without harbrix's own variables, save those named in `handed`.
std::vector<std::string> scrubbed_environment(const std::vector<std::string>& entries,
                                              const std::vector<std::string>& handed = {});

// True for the names of harbrix's own variables (HARBRIX_...), which never reach a child: some
// carry secrets, and even the API URL may hold a user name and password.
bool is_own_variable(std::string_view name);

// The folders of a PATH value in order, split at ":", without the entries that are not
// absolute: an empty entry or "." stands for the current folder, which may be a checkout no
// one has vetted, and any other relative entry lies inside it.
std::vector<std::string> absolute_search_folders(std::string_view search_path);

// The first executable regular file named `name` in absolute_search_folders(search_path).
std::optional<std::string> find_on_search_path(std::string_view search_path, std::string_view name);

// Lowers this process's own soft limit on the size of a core dump to 0, keeping the hard limit
// the user gave it, and keeps the user's soft limit for the programs it starts: each child gets
// it back, as it would have had it from the user's shell. At start, before any child.
void lower_own_core_limit();

// This process's id.
int current_process_id();

}  // namespace harbrix::platform
