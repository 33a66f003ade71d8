/*
 * Drives a private tmux server so that a test can type into a terminal, read it back and compare
 * its state before and after a program ran. The constructor starts the server, waits until it
 * answers and opens one session, whose script leaves its readings as files in the pane's folder.
 * Keystrokes and screen reads are separate short tmux client runs that find the server by its
 * socket name, and since nothing reports back, the waits poll. The job checks build on each other:
 * a job starts with its settings saved, is stopped or ended, and the terminal is then compared
 * with what was saved.
 */
#include "support/tmux_pane.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace {

// The pane's script prints this after it has written `status` and `after`, so once it shows, both
// files are complete.
constexpr std::string_view kEndMarker = "PANE-ENDED";

}  // namespace

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    auto give_up = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < give_up) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the bound, so that a condition that came true during the final sleep
    // still counts.
    return condition();
}

std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char byte : text) quoted += byte == '\'' ? std::string("'\\''") : std::string(1, byte);
    return quoted + "'";
}

const std::vector<InteractiveShell>& interactive_shells_on_one_cpu() {
    static const std::vector<InteractiveShell> shells = {
        {"bash", "taskset -c 0 env PS1='shell> ' bash --norc --noprofile -i"},
        {"zsh", "taskset -c 0 env PS1='shell> ' zsh -f -i"},
        {"sh -i", "taskset -c 0 env PS1='shell> ' sh -i"},
    };
    return shells;
}

const std::vector<Wrapper>& wrappers_that_do_not_exec() {
    // The echo after the command leaves the shell something to do, so it stays as the parent
    // instead of replacing itself with the command.
    const auto in_shell = [](const std::string& shell) {
        return [shell](const std::string& command) {
            return shell + " -c " + shell_quoted(command + "; echo NEXT-\"\"RAN");
        };
    };
    static const std::vector<Wrapper> wrappers = {
        {"sh -c", in_shell("sh")},
        {"bash -c", in_shell("bash"), false},
        {"python3 subprocess",
         [](const std::string& command) {
             // Python's own SIGINT handler would raise an exception; the default action makes the
             // signal kill the parent. The command goes in as an argument, quoted on its own, so
             // it needs no escaping inside the Python source.
             return "python3 -c " +
                    shell_quoted("import signal, subprocess, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); "
                                 "subprocess.run(sys.argv[1], shell=True); print('NEXT-' + 'RAN')") +
                    " " + shell_quoted(command);
         }},
    };
    return wrappers;
}

TmuxPane::TmuxPane(const std::string& command, std::vector<std::pair<std::string, std::string>> options) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes that run side by side apart, and the counter keeps the
    // panes of one process apart.
    socket_ = "harbrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // `$?` is saved before the second stty can overwrite it, and `after` is read whether or not
    // the command succeeded. The final sleep keeps the pane open, so that its screen can still be
    // read once the program is gone.
    std::string script = fmt::format(
        "cd '{}' && stty -g > before && {}; echo $? > status; stty -g > after; echo {}; exec sleep 600",
        dir_.str(), command, kEndMarker);
    // The server is this process's child rather than a daemon of its own, and dies with it: a
    // test that aborts or is killed never reaches the destructor.
    platform::ProcessLaunch launch = tmux_launch({"-D"});
    launch.stdout_mode = platform::StreamMode::Null;
    launch.stderr_mode = platform::StreamMode::Null;
    const std::vector<std::string> server_command = dying_with_the_test("tmux", launch.args);
    // The wrapped command comes back as one list with the program first, while a launch takes the
    // program and its arguments apart.
    launch.program = server_command.front();
    launch.args.assign(server_command.begin() + 1, server_command.end());
    auto server = platform::start_process(launch);
    if (auto* started = std::get_if<platform::StartedProcess>(&server)) {
        server_ = std::move(*started);
    } else {
        ADD_FAILURE() << "the tmux server could not be started: " << std::get<std::string>(server);
    }
    // Until its socket listens, a command that may start a server would start a daemon of its own.
    EXPECT_TRUE(wait_until([&] { return tmux({"list-sessions"}).exit_code == 0; })) << "the tmux server never listened";
    // No status line, set before the pane exists so that it never changes size.
    std::vector<std::string> args{"set-option", "-g", "status", "off"};
    // An argument that is only ";" ends one tmux command and begins the next, so a single client
    // run sets the options in order and then opens the session.
    for (auto& [name, value] : options) {
        args.insert(args.end(), {";", "set-option", "-g", name, value});
    }
    args.insert(args.end(), {";", "new-session", "-d", "-x", "80", "-y", "24", script});
    auto started = tmux(args);
    EXPECT_EQ(started.exit_code, 0) << started.err;
}

TmuxPane::~TmuxPane() {
    // The server is asked to leave first; only if it has not ended within the wait's bound is its
    // group killed and then waited for. The members are destroyed after this body, so the server
    // has ended before the folder object goes.
    tmux({"kill-server"});
    if (server_.pid > 0) {
        if (!wait_until([&] { return platform::try_wait_process(server_).has_value(); })) {
            platform::kill_process_group(server_);
            platform::wait_process(server_);
        }
    }
}

platform::ProcessLaunch TmuxPane::tmux_launch(std::vector<std::string> args) const {
    platform::ProcessLaunch launch;
    launch.program = "tmux";
    // The server and its later clients both get their arguments here, so they agree on the socket
    // name.
    launch.args = {"-u", "-L", socket_, "-f", "/dev/null"};
    launch.args.insert(launch.args.end(), args.begin(), args.end());
    const char* path = std::getenv("PATH");
    launch.environment = std::vector<std::string>{
        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"),
        "HOME=" + dir_.str(),
        "LANG=C.UTF-8",
        "LC_ALL=C.UTF-8",
        "SHELL=/bin/sh",
        "TERM=xterm-256color"};
    return launch;
}

platform::ProcessResult TmuxPane::tmux(std::vector<std::string> args) {
    platform::ProcessLaunch launch = tmux_launch(std::move(args));
    // Bounds a client that hangs. The server's own launch sets no deadline, as it has to live as
    // long as the pane.
    launch.deadline = std::chrono::seconds(10);
    return platform::run_process(launch);
}

std::string TmuxPane::screen() { return tmux({"capture-pane", "-p"}).out; }

bool TmuxPane::shows(const std::string& text) {
    // Each capture can find what the other misses: the plain one drops trailing spaces, so a text
    // that ends in a line feed matches, while -J joins wrapped lines but keeps those spaces.
    return screen().find(text) != std::string::npos ||
           tmux({"capture-pane", "-p", "-J"}).out.find(text) != std::string::npos;
}

// The names are tmux's key names, such as Enter or C-z.
void TmuxPane::keys(std::vector<std::string> names) {
    names.insert(names.begin(), "send-keys");
    tmux(names);
}

// With -l the text is sent literally, so the word Enter would arrive as five letters. No line end
// is added; callers press Enter themselves.
void TmuxPane::type(const std::string& text) { tmux({"send-keys", "-l", text}); }

namespace {

// tmux's command that writes `bytes` to the pane in one write.
std::vector<std::string> send_bytes(const std::string& bytes) {
    std::vector<std::string> args{"send-keys", "-H"};
    // Each byte becomes two hexadecimal digits, an escape for example 1b, so control bytes and
    // bytes above 7f pass without being read as key names.
    for (unsigned char byte : bytes) args.push_back(fmt::format("{:02x}", byte));
    return args;
}

}  // namespace

void TmuxPane::write_at_once(const std::string& bytes) {
    // A tmux command has a bound on its length: more bytes than a few thousand keys go through a
    // paste buffer, pasted as they are (no line ends changed, no paste markers).
    if (bytes.size() <= 1000) {
        tmux(send_bytes(bytes));
        return;
    }
    const std::filesystem::path file = dir_.path() / "typed-at-once";
    write_file(file, bytes);
    // Load and paste share one client run, so the paste cannot come before its buffer is filled;
    // -d then deletes the buffer.
    tmux({"load-buffer", "-b", "typed", file.string(), ";", "paste-buffer", "-r", "-d", "-b", "typed"});
}

void TmuxPane::write_apart(const std::string& first, std::chrono::milliseconds gap, const std::string& rest) {
    std::vector<std::string> args = send_bytes(first);
    // Given a delay and no command, run-shell only holds up the commands queued behind it. The
    // delay is in seconds, so a gap of 50 milliseconds is written 0.050.
    args.insert(args.end(), {";", "run-shell", "-d", fmt::format("{:.3f}", static_cast<double>(gap.count()) / 1000.0), ";"});
    const std::vector<std::string> second = send_bytes(rest);
    args.insert(args.end(), second.begin(), second.end());
    tmux(args);
}

std::string TmuxPane::cursor() { return tmux({"display-message", "-p", "#{cursor_x},#{cursor_y}"}).out; }

bool TmuxPane::wait_for_screen(const std::string& text) {
    return wait_until([&] { return shows(text); });
}

bool TmuxPane::wait_for_screen_while_running(const std::string& text) {
    std::string shown;
    // The answer comes from the same capture that ended the wait, so a screen that shows both the
    // text and the end marker counts as true.
    wait_until([&] {
        shown = screen();
        return shown.find(text) != std::string::npos || shown.find(kEndMarker) != std::string::npos;
    });
    return shown.find(text) != std::string::npos;
}

bool TmuxPane::wait_for_end() { return wait_for_screen(std::string(kEndMarker)); }

std::string TmuxPane::file(const std::string& name) { return read_file(dir_.path() / name); }

// Call this after wait_for_end: while the file is absent or empty, std::stoi throws.
int TmuxPane::status() { return std::stoi(file("status")); }

void TmuxPane::start_job(const std::string& command) {
    EXPECT_TRUE(wait_for_screen("shell>")) << screen();
    type("set -b; " + command);
    keys({"Enter"});
}

void TmuxPane::exit_shell(const std::string& gone, const std::string& first) {
    // Once the shell exits, the pane's script goes on to write its files and print the end marker,
    // which the check below waits for.
    type(first + "exit");
    keys({"Enter"});
    expect_terminal_restored(gone);
}

bool TmuxPane::job_status_is(int status) {
    // The shell's next prompt says the job is over: typed before it, the question would go to
    // the job's terminal.
    if (!wait_until([&] {
            const std::string shown = screen();
            // The first prompt is the one the job was typed at, so only a second one says that the
            // job is over.
            const std::size_t first = shown.find("shell>");
            return first != std::string::npos && shown.find("shell>", first + 1) != std::string::npos;
        })) {
        ADD_FAILURE() << "the job did not end: " << screen();
        return false;
    }
    type("echo status=$?");
    keys({"Enter"});
    // The line feed keeps status=1 from matching the start of status=130, and the typed line
    // cannot match because it shows `$?` instead of a number.
    if (!wait_for_screen(fmt::format("status={}\n", status))) {
        ADD_FAILURE() << "no status=" << status << ": " << screen();
        return false;
    }
    return true;
}

void TmuxPane::start_job_after_its_settings(const std::string& command) {
    EXPECT_TRUE(wait_for_screen("shell>")) << screen();
    type("stty -g > job-before; " + command);
    keys({"Enter"});
}

bool TmuxPane::job_ended_with_the_terminal_given_back(int status) {
    const auto shown = [&](const std::string& format) { return tmux({"display-message", "-p", format}).out; };
    // The prompt that follows the job's line. Drawn over a screen left on, it is the only one seen.
    std::string last;
    if (!wait_until([&] {
            last = screen();
            const std::size_t first = last.find("shell>");
            if (first == std::string::npos) return false;
            return last.find("shell>", first + 1) != std::string::npos || shown("#{alternate_on}") == "1\n";
        })) {
        ADD_FAILURE() << "the job did not end: " << last;
        return false;
    }
    // The echo comes first on the line because stty would replace `$?`. The result is kept rather
    // than returned at once, so that a wrong exit status is reported as well.
    const bool given_back = given_back_as_the_job_found_it("echo status=$?; ", last);
    if (!wait_for_screen(fmt::format("status={}\n", status))) {
        ADD_FAILURE() << "no status=" << status << ": " << screen();
        return false;
    }
    return given_back;
}

int TmuxPane::process(const std::string& name, int other_than) const {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (other_than != 0 && pid == std::to_string(other_than)) continue;
        std::error_code error;
        // The working directory ties a process to this pane. A process that has just ended, or
        // whose link may not be read, gives an error and an empty path, which does not match.
        if (std::filesystem::read_symlink(entry.path() / "cwd", error) != dir_.path()) continue;
        // The kernel ends `comm` with a line feed and cuts the name to 15 characters, so a longer
        // `name` is not found.
        if (read_file(entry.path() / "comm") == name + "\n") return std::stoi(pid);
    }
    return 0;
}

// `part` must not be empty, since the search moves on by its length. In "aaa" the part "aa" counts
// once.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::vector<std::string> stat_fields(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself hold ") ", so the last one is taken:
    // "7 (a) b) S 1 7" gives S as the first field.
    const std::size_t name_end = stat.rfind(") ");
    if (name_end == std::string::npos) return {};
    std::istringstream text(stat.substr(name_end + 2));
    std::vector<std::string> fields;
    for (std::string field; fields.size() < 6 && text >> field;) fields.push_back(field);
    return fields;
}

std::string TmuxPane::settings() {
    const std::string tty = tmux({"display-message", "-p", "#{pane_tty}"}).out;
    platform::ProcessLaunch launch;
    launch.program = "stty";
    // tmux ends its answer with a line feed, which is not part of the device's path.
    launch.args = {"-g", "-F", tty.substr(0, tty.find('\n'))};
    launch.deadline = std::chrono::seconds(10);
    const platform::ProcessResult read = platform::run_process(launch);
    EXPECT_EQ(read.exit_code, 0) << read.err;
    return read.out;
}

std::string TmuxPane::modes() {
    // The answer keeps its line feed, so a normal screen with the cursor shown is exactly "0 1\n",
    // the form the callers compare with.
    return tmux({"display-message", "-p", "#{alternate_on} #{cursor_flag}"}).out;
}

bool TmuxPane::settle() {
    static std::atomic<int> settles{0};
    // A new number for each call, so that the title left by an earlier call cannot end this wait.
    const std::string title = fmt::format("settled-{}", settles++);
    const std::string tty = tmux({"display-message", "-p", "#{pane_tty}"}).out;
    {
        std::ofstream terminal(tty.substr(0, tty.find('\n')));
        // This is the escape sequence that sets a terminal's title. It queues behind the output
        // already written to the terminal, and tmux reads that in order.
        terminal << "\x1b]2;" << title << "\x07" << std::flush;
    }
    return wait_until([&] {
        return tmux({"display-message", "-p", "#{pane_title}"}).out == title + "\n";
    });
}

bool TmuxPane::stop_job_from_outside(int pid) {
    // Counted on the lines as written, however the pane wrapped them.
    const auto prompts = [&] {
        return occurrences(tmux({"capture-pane", "-p", "-J"}).out, "shell>");
    };
    // Counted before the signal, so that the prompt the shell draws afterwards can be told from
    // those already on the screen.
    const std::size_t prompts_before = prompts();
    const std::vector<std::string> fields = stat_fields(pid);
    // Field 2 is the process group, and a negative id signals the whole group. The size is tested
    // first because a process that is gone gives no fields.
    if (fields.size() < 3 || ::kill(-std::stoi(fields[2]), SIGSTOP) != 0) {
        ADD_FAILURE() << "no process " << pid << " to stop: " << screen();
        return false;
    }
    // Stopped, the terminal's foreground group the shell's rather than the job's, and the
    // shell's next prompt shown.
    if (!wait_until([&] {
            const std::vector<std::string> now = stat_fields(pid);
            // T is the stopped state, and fields 5 and 2 differ once the terminal's foreground
            // group is no longer the job's.
            return now.size() == 6 && now[0] == "T" && now[5] != now[2] &&
                   prompts() > prompts_before;
        })) {
        ADD_FAILURE() << "the shell did not take the terminal from the stopped job: " << screen();
        return false;
    }
    // The prompt and whatever came before it must be taken in before a caller reads the modes.
    return settle();
}

bool TmuxPane::job_in_foreground(int pid) {
    if (!wait_until([&] {
            const std::vector<std::string> now = stat_fields(pid);
            // The reverse of the stopped case: any state but T, with the job's group as the
            // terminal's foreground group.
            return now.size() == 6 && now[0] != "T" && now[5] == now[2];
        })) {
        ADD_FAILURE() << "the job never took the terminal: " << screen();
        return false;
    }
    return true;
}

bool TmuxPane::end_job_from_outside(int pid) {
    const std::vector<std::string> fields = stat_fields(pid);
    // A stopped process keeps SIGTERM pending until it is continued, so the termination goes first
    // and is already waiting when the group runs again.
    if (fields.size() < 3 || ::kill(pid, SIGTERM) != 0 ||
        ::kill(-std::stoi(fields[2]), SIGCONT) != 0) {
        ADD_FAILURE() << "no process " << pid << " to end: " << screen();
        return false;
    }
    if (!wait_until([&] {
            const std::vector<std::string> now = stat_fields(pid);
            // A process in state Z has ended and only waits for its parent to collect it, so it
            // counts as gone.
            return now.empty() || now[0] == "Z";
        })) {
        ADD_FAILURE() << "the stopped job did not end: " << screen();
        return false;
    }
    return true;
}

bool TmuxPane::stopped_from_outside_and_ended(int pid, EndFromOutside expected) {
    if (!stop_job_from_outside(pid)) return false;
    // Read while the job is stopped, as the state that must still stand afterwards when the job is
    // expected to write nothing.
    const std::string stopped = modes();
    // A shell that sends no continue with the signal (dash) gets one after it; a shell that does
    // finds the job gone by then, and says so where nobody reads it.
    write_at_once("kill %1; kill -CONT %1 2>/dev/null\n");
    if (!wait_until([&] {
            const std::vector<std::string> fields = stat_fields(pid);
            return fields.empty() || fields[0] == "Z";
        })) {
        ADD_FAILURE() << "the stopped job did not end: " << screen();
        return false;
    }
    // Without this, the job's last output could still be on its way when the modes are read below.
    if (!settle()) ADD_FAILURE() << "the pane never took in what was written to it";
    return given_back_as_the_job_found_it(
        "", screen(), expected == EndFromOutside::GivesBack ? "0 1\n" : stopped);
}

bool TmuxPane::given_back_as_the_job_found_it(const std::string& then, const std::string& shown,
                                              const std::string& expected_modes) {
    // A mismatch is noted and the checks go on, so that one run reports both wrong modes and wrong
    // settings.
    bool given_back = true;
    // The modes are read before anything is typed, so the command below cannot affect them.
    if (const std::string now = modes(); now != expected_modes) {
        ADD_FAILURE() << "the screen and the cursor (alternate_on cursor_flag) are " << now
                      << " where " << expected_modes << " was expected: " << shown;
        given_back = false;
    }
    write_at_once(then + "stty -g > job-after\n");
    if (!wait_until([&] {
            const std::string after = file("job-after");
            // The shell creates the file empty before stty writes to it, so only a final line feed
            // shows that the reading is whole.
            return !after.empty() && after.back() == '\n';
        })) {
        ADD_FAILURE() << "the shell ran no command: " << screen();
        return false;
    }
    // `job-before` exists only if the job was started with start_job_after_its_settings.
    if (file("job-after") != file("job-before")) {
        ADD_FAILURE() << "the settings are " << file("job-after") << " where the job started with "
                      << file("job-before");
        given_back = false;
    }
    return given_back;
}

bool TmuxPane::stop_with_ctrl_z_and_fg() {
    const auto shown = [&](const std::string& format) { return tmux({"display-message", "-p", format}).out; };
    keys({"C-z"});
    if (!wait_for_screen("Stopped")) {
        ADD_FAILURE() << "Ctrl-Z stopped nothing: " << screen();
        return false;
    }
    EXPECT_EQ(shown("#{alternate_on} #{cursor_flag}"), "0 1\n");
    // `fg` answers with the job's exit status.
    type("fg; echo status=$?");
    keys({"Enter"});
    // The echo on the `fg` line runs only after the job ends, so here the alternate screen is the
    // sign that the job is back.
    if (!wait_until([&] { return shown("#{alternate_on}") == "1\n"; })) {
        ADD_FAILURE() << "fg did not bring the screen back: " << screen();
        return false;
    }
    return true;
}

void TmuxPane::expect_terminal_restored(const std::string& gone) {
    // The assertion leaves this function when the end never came, as the files compared below
    // would not be complete.
    ASSERT_TRUE(wait_for_end()) << screen();
    // Two missing files would also compare equal, so the first reading has to hold something.
    EXPECT_FALSE(file("before").empty());
    EXPECT_EQ(file("before"), file("after"));
    EXPECT_EQ(screen().find(gone), std::string::npos) << screen();
    EXPECT_EQ(tmux({"display-message", "-p", "#{alternate_on}"}).out, "0\n");
}

}  // namespace harbrix::testing
