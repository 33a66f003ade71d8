#pragma once
// A program on a real terminal: a tmux server of the test's own (its own socket, no user
// configuration, a child of the test process that dies with it) with one pane of a fixed size that runs the program between two readings of
// the terminal's settings (`stty -g`), so a test can type into it, read the pane, and check
// that the terminal was given back as it was, however the program ended.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {

// Polls with short sleeps; false when the condition never held within the bound. The bound only
// ends a hang: a minute, far beyond what a loaded machine takes for anything awaited.
bool wait_until(const std::function<bool()>& condition,
                std::chrono::milliseconds bound = std::chrono::seconds(60));

// Shell text that leaves the alternate screen and shows the cursor, as a user does who finds a
// program's stale screen left on.
inline const std::string kLeaveTheScreen = "printf '\\033[?1049l\\033[?25h'; ";

// How many times `part` stands in `text`, none overlapping.
std::size_t occurrences(const std::string& text, const std::string& part);

// Shell text that gives `text` as one word, whatever it holds.
std::string shell_quoted(const std::string& text);

// The first fields of /proc/<pid>/stat after the command name: the state, the parent, the
// group, the session, the terminal and its foreground group; empty once the process is gone.
std::vector<std::string> stat_fields(int pid);

// An interactive shell for a pane to run, with the prompt "shell> ", pinned to one CPU with the
// jobs it starts: there a wrapper job that dies of a signal has its shell take the terminal back
// before the rest of the job runs again. bash, zsh and dash (`sh -i`).
struct InteractiveShell {
    std::string name;
    std::string command;
};
const std::vector<InteractiveShell>& interactive_shells_on_one_cpu();

// A job that runs a command without exec'ing it, then a line that prints NEXT-RAN (in two halves,
// so that the line typed never shows it whole): `sh -c`, `bash -c` (which ignores the quit
// signal itself and goes on with its line) and a python parent without a handler of its own,
// which dies the moment a key's signal comes.
struct Wrapper {
    std::string name;
    std::function<std::string(const std::string&)> around;
    bool dies_of_quit = true;
};
const std::vector<Wrapper>& wrappers_that_do_not_exec();

class TmuxPane {
  public:
    // Runs `command` (shell text) in the pane's own temporary folder on an 80x24 terminal;
    // `options` are tmux server options set before the pane exists ("name value" pairs).
    explicit TmuxPane(const std::string& command, std::vector<std::pair<std::string, std::string>> options = {});
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    platform::ProcessResult tmux(std::vector<std::string> args);

    std::string screen();
    // Whether `text` shows on the screen, on one line or across lines the pane wrapped (a line's
    // start moves with what was printed before it, a checkout's path in a job's line among them).
    bool shows(const std::string& text);
    void keys(std::vector<std::string> names);
    void type(const std::string& text);
    // `bytes` in one write to the program's terminal, as a paste or a fast typist gives them.
    void write_at_once(const std::string& bytes);
    // `first` in one write and `rest` in another `gap` later: a key split in transit, as a slow
    // link delivers it. The tmux server keeps the gap between its own two writes, so the gap is
    // the one asked for however long this process takes to start tmux.
    void write_apart(const std::string& first, std::chrono::milliseconds gap, const std::string& rest);
    std::string cursor();
    bool wait_for_screen(const std::string& text);
    // The same, but false at once when the program ends first (the pane printed its end marker).
    bool wait_for_screen_while_running(const std::string& text);
    // True once the program ended and the pane printed its end marker.
    bool wait_for_end();

    [[nodiscard]] const TempDir& dir() const { return dir_; }
    std::string file(const std::string& name);
    // The program's exit status.
    int status();

    // For a pane that runs an interactive shell with the prompt "shell> ": waits for the prompt,
    // then starts `command` as a job whose stop the shell reports at once (`set -b`).
    void start_job(const std::string& command);
    // Ends that shell, and with it the pane, after the shell text `first`: the terminal as it
    // was, `gone` no longer shown.
    void exit_shell(const std::string& gone, const std::string& first = "");
    // For that shell once the job ended: asks it for the job's exit status ("status=N") and
    // waits for the answer; false, with the screen added to the test's failures, when none came.
    bool job_status_is(int status);

    // For a pane that runs an interactive shell with the prompt "shell> " (any shell): waits for
    // the prompt, then runs `command` as a job, right after saving the terminal's settings as the
    // shell runs its commands with them (`stty -g` into job-before).
    void start_job_after_its_settings(const std::string& command);
    // For that shell once a key's signal ended the job: waits for the shell's next prompt,
    // wherever it is drawn, and checks the terminal as the shell finds it then: the normal screen,
    // the cursor shown, and the settings the job started with (read by the shell's next command,
    // which ends with a line feed, as a line ends whatever the settings) beside the job's exit
    // status. False, with the reasons added to the test's failures, when it is not so.
    bool job_ended_with_the_terminal_given_back(int status);

    // The process of the pane's folder named `name` (its command name), or 0 while there is none;
    // one other than `other_than` when given.
    int process(const std::string& name, int other_than = 0) const;

    // The pane terminal's settings as `stty -g` gives them, read from outside the pane.
    std::string settings();
    // The pane's modes that no setting shows: the alternate screen and the cursor shown
    // ("alternate_on cursor_flag").
    std::string modes();
    // Waits until tmux has taken in every byte the pane's programs wrote so far: a title that
    // this process writes to the pane's terminal after them shows. False when it never did.
    bool settle();

    // For a job of the pane's interactive shell, whose process `pid` has a screen up: stops the
    // job's process group from outside with SIGSTOP, which no handler sees, and waits for the
    // shell to take the terminal. False, with the reason added to the test's failures, when not.
    bool stop_job_from_outside(int pid);
    // Waits until the job of process `pid` runs and holds the terminal (after the shell's `fg`).
    bool job_in_foreground(int pid);
    // Then ends it from outside as a shell ends a stopped job, with SIGTERM to `pid` and a
    // continue to its group, and waits for `pid` to end. False, with the reason, when not.
    bool end_job_from_outside(int pid);

    // What a screen stopped by SIGSTOP and then ended gives back: the terminal as it found it
    // (the normal screen, the cursor shown, its settings), or nothing at all.
    enum class EndFromOutside { GivesBack, WritesNothing };

    // For a screen that the pane's interactive shell runs as a job started after its settings
    // (start_job_after_its_settings), the process `pid`, once the screen is up: stops it from
    // outside with SIGSTOP, which no handler sees, and waits for the shell to take the terminal;
    // then has the shell end it as a shell ends a stopped job, with SIGTERM and a continue, and
    // waits for its end. Then checks the terminal as the shell finds it: the settings the job
    // started with (read by the shell's next command; a shell that keeps its own puts them back),
    // and, as `expected`, the normal screen with the cursor shown, or the screen and the cursor
    // as they were before the end. False, with the reasons added to the test's failures, when
    // it is not so.
    bool stopped_from_outside_and_ended(int pid, EndFromOutside expected);

    // For a screen that a shell in the pane runs as a job: types Ctrl-Z and waits for the shell
    // to say the job stopped, the terminal given back (normal screen, cursor shown); then types
    // `fg` and an echo of the job's exit status once it ends ("status=N"), and waits for the
    // screen to be back on the alternate screen. False, with the reason added to the test's
    // failures, when either did not come.
    bool stop_with_ctrl_z_and_fg();

    // The program ended and the terminal is as it was before, on its normal screen, where
    // `gone` is no longer shown.
    void expect_terminal_restored(const std::string& gone);

  private:
    // Whether the terminal is as the job found it once it ended: the screen and the cursor as
    // `modes` gives them (by default the normal screen with the cursor shown), and the settings
    // the shell saved before it started the job, which the shell saves again after `then` (a
    // command line of its own, or nothing). `shown` is what the failure adds of the screen.
    bool given_back_as_the_job_found_it(const std::string& then, const std::string& shown,
                                        const std::string& modes = "0 1\n");

    // tmux with the pane's socket, configuration and environment, and `args`.
    platform::ProcessLaunch tmux_launch(std::vector<std::string> args) const;

    TempDir dir_;
    std::string socket_;
    platform::StartedProcess server_;
};

}  // namespace harbrix::testing
