// A screen stopped from outside, where no handler gives the terminal back first (SIGSTOP: a
// debugger, `kill -STOP`), and then ended from outside (SIGTERM and a continue), on a real
// terminal (tmux): while it was stopped another program or the shell may have taken the
// terminal, and what the screen writes as it ends would land on them.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace screens_ended_from_outside_test {
namespace {

// A screen of harbrix as the pane's shell runs it, and what it shows once it is up.
struct Screen {
    std::string name;
    std::string arguments;
    std::string ready;
};

const Screen kPrompt{
    "the hidden prompt",
    "--company acme files import start --environment 7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20 "
    "--application 0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59 --to / --source sftp://u@old.example "
    "--confirm > out",
    "Password for the old host (hidden):"};
const Screen kWatch{"watch", "--company acme watch", "harbrix watch  acme"};
// A second watch, told from the first by its company.
const Screen kOtherWatch{"watch", "--company beta watch", "harbrix watch  beta"};
const Screen kForm{"the form", "--company acme files import start --confirm",
                   "tab next  enter continue  esc cancel"};

// What is typed into a second hidden prompt, which nothing ever shows.
const std::string kTyped = "typed-into-the-second";

// What the pane's shell does while the first screen is stopped, before that screen is ended.
enum class Meanwhile {
    // Starts a second screen, which is up when the first is ended.
    SecondScreen,
    // The same, and stops it from outside too, so that the shell holds the terminal again.
    SecondScreenStopped,
    // Starts a second screen in the shell's place (`exec`): it keeps the shell's pid, start time
    // and group, and holds the terminal as the shell did.
    SecondScreenInTheShellsPlace,
    // Starts a second screen with the shell's job control off (`set +m`): it runs in the shell's
    // own group, which holds the terminal with it.
    SecondScreenInTheShellsGroup,
    // Runs vi and quits it, then runs a command that prints two lines.
    ViAndQuit,
    // Runs a program and waits for it (/bin/echo).
    ProgramRun,
    // Starts a program in the background that never touches the terminal (sleep).
    SleepInTheBackground,
    // The job's shell is itself a job of the pane's shell, and is stopped from outside too, so
    // that the pane's shell holds the terminal.
    ItsShellStopped,
    // Continues the stopped job in the background (`continued_by`), then runs a command of its
    // own and brings the job back with `fg`. Nothing ends the job from outside: its q does.
    ContinuedInTheBackground,
    // Continues the stopped job in the background with `bg`, then kills the rest of it (the
    // launcher), which leaves the screen's group orphaned: no shell has it as a job any more,
    // and the kernel continues it no more. Then ends it from outside (`ended_by`).
    ContinuedAndLeftAlone,
    // Runs a password reader that only turns echo off, which on the terminal left raw changes
    // nothing, and stops it from outside too: the shell holds the terminal again with raw mode's
    // settings, and the reader does not set them again when `fg` continues it.
    PasswordReaderStopped,
    // Nothing: it sits at its prompt.
    Nothing,
};

// How a job is continued in the background.
enum class ContinuedBy {
    // The shell's `bg`.
    Bg,
    // A continue sent to the job's group from outside, which the shell does not see.
    SignalFromOutside,
};

// How a screen left alone in the background is ended.
enum class EndedBy {
    // SIGTERM, with no continue.
    Term,
    // The pane closed: its terminal hangs up.
    PaneClosed,
};

// What the end of the first screen leaves.
enum class Left {
    // Nothing written: the settings and the modes as they were, the second screen whole, the
    // cursor where it was.
    AsItWas,
    // The settings the job started with, and nothing written to the screen: the modes as they
    // were, the cursor where it was.
    SettingsGivenBack,
    // The terminal given back: the settings the job started with, the normal screen.
    GivenBack,
};

struct Row {
    std::string shell;
    Screen first;
    Meanwhile meanwhile = Meanwhile::Nothing;
    Screen second{};
    // Runs the first screen: in a PID namespace of its own, where it is that namespace's first
    // process.
    std::string launcher{};
    Left left = Left::AsItWas;
    // Pasted at the shell's prompt once the first screen ended: two lines, which a shell whose
    // line editor asked for paste marks takes as text and does not run.
    bool paste_two_lines = false;
    ContinuedBy continued_by = ContinuedBy::Bg;
    EndedBy ended_by = EndedBy::Term;
    // Before what it does meanwhile, the shell puts a new one of itself in its place (`exec`).
    bool shell_execed = false;
};

const InteractiveShell& shell_named(const std::string& name) {
    for (const InteractiveShell& shell : interactive_shells_on_one_cpu()) {
        if (shell.name == name) return shell;
    }
    ADD_FAILURE() << "no shell " << name;
    return interactive_shells_on_one_cpu().front();
}

std::vector<Row> rows() {
    std::vector<Row> all;
    // A second screen sets the same settings as the first, and takes the alternate screen.
    for (const std::string shell : {"bash", "zsh", "sh -i"}) {
        const std::vector<std::pair<Screen, Screen>> pairs = {
            {kPrompt, kPrompt}, {kWatch, kPrompt}, {kWatch, kOtherWatch}, {kForm, kOtherWatch}};
        for (const auto& [first, second] : pairs) {
            all.push_back({.shell = shell,
                           .first = first,
                           .meanwhile = Meanwhile::SecondScreen,
                           .second = second});
        }
        // vi leaves the alternate screen as it quits; leaving it again moves the cursor. It puts
        // back the settings it found, which dash left as the screen set them: those are the
        // screen's own still.
        all.push_back({.shell = shell,
                       .first = kWatch,
                       .meanwhile = Meanwhile::ViAndQuit,
                       .left = shell == "sh -i" ? Left::SettingsGivenBack : Left::AsItWas});
    }
    // The shell's line editor switched paste marks on for its prompt.
    for (const std::string shell : {"bash", "zsh"}) {
        all.push_back({.shell = shell, .first = kForm, .paste_two_lines = true});
    }
    // The first process of a PID namespace: the terminal, not the number of its group (0 there),
    // says that another group holds it; dash, which keeps no modes of its own, gets the terminal
    // back where nobody else had it.
    for (const std::string launcher :
         {"unshare --pid --fork ", "unshare --pid --fork --mount-proc "}) {
        all.push_back({.shell = "sh -i",
                       .first = kPrompt,
                       .meanwhile = Meanwhile::SecondScreen,
                       .second = kPrompt,
                       .launcher = launcher});
        all.push_back({.shell = "sh -i",
                       .first = kWatch,
                       .meanwhile = Meanwhile::SecondScreen,
                       .second = kOtherWatch,
                       .launcher = launcher});
    }
    all.push_back({.shell = "sh -i",
                   .first = kPrompt,
                   .launcher = "unshare --pid --fork ",
                   .left = Left::GivenBack});
    // dash holds the terminal again, with the second screen's settings, which are the first's:
    // the second sets them again as it goes on, and only the second screen, stopped in the
    // session, tells that the first is not the last to have had the screen.
    for (const Screen& screen : {kPrompt, kWatch}) {
        all.push_back({.shell = "sh -i",
                       .first = screen,
                       .meanwhile = Meanwhile::SecondScreenStopped,
                       .second = screen.ready == kPrompt.ready ? kPrompt : kOtherWatch,
                       .left = Left::SettingsGivenBack});
    }
    // dash ran a program, or runs one in the background, that left the settings as the screen
    // set them: they are the screen's own, the screen's modes no longer.
    for (const Screen& screen : {kPrompt, kWatch}) {
        for (const Meanwhile meanwhile : {Meanwhile::ProgramRun, Meanwhile::SleepInTheBackground}) {
            all.push_back({.shell = "sh -i",
                           .first = screen,
                           .meanwhile = meanwhile,
                           .left = Left::SettingsGivenBack});
        }
    }
    all.push_back({.shell = "sh -i",
                   .first = kPrompt,
                   .meanwhile = Meanwhile::ViAndQuit,
                   .left = Left::SettingsGivenBack});
    // A second screen in the shell's place (`exec`), with the shell's pid, start time and group,
    // reaps nothing and sets the very settings of the first: only the program the shell's
    // process runs tells. One in the shell's group (`set +m`) holds the terminal with the shell.
    for (const std::string shell : {"sh -i", "zsh"}) {
        all.push_back({.shell = shell,
                       .first = kPrompt,
                       .meanwhile = Meanwhile::SecondScreenInTheShellsPlace,
                       .second = kPrompt});
        all.push_back({.shell = shell,
                       .first = kWatch,
                       .meanwhile = Meanwhile::SecondScreenInTheShellsPlace,
                       .second = kOtherWatch});
    }
    all.push_back({.shell = "bash",
                   .first = kPrompt,
                   .meanwhile = Meanwhile::SecondScreenInTheShellsGroup,
                   .second = kPrompt});
    // The job's shell stopped too, the pane's dash holds the terminal with raw mode's settings,
    // and nobody else is in the session: only that the job's own shell does not hold it tells.
    all.push_back({.shell = "sh -i", .first = kWatch, .meanwhile = Meanwhile::ItsShellStopped});
    // The first process of a PID namespace, continued in the background, waits for `fg` as a
    // stopped one.
    for (const std::string shell : {"bash", "sh -i"}) {
        all.push_back({.shell = shell,
                       .first = kWatch,
                       .meanwhile = Meanwhile::ContinuedInTheBackground,
                       .launcher = "unshare --pid --fork "});
    }
    all.push_back({.shell = "sh -i",
                   .first = kWatch,
                   .meanwhile = Meanwhile::ContinuedInTheBackground,
                   .launcher = "unshare --pid --fork ",
                   .continued_by = ContinuedBy::SignalFromOutside});
    // dash ran a password reader, stopped too: the settings are raw mode's, and nothing but a
    // screen of this program sets them again as it goes on.
    for (const Screen& screen : {kPrompt, kWatch}) {
        all.push_back({.shell = "sh -i",
                       .first = screen,
                       .meanwhile = Meanwhile::PasswordReaderStopped});
    }
    all.push_back({.shell = "sh -i",
                   .first = kPrompt,
                   .meanwhile = Meanwhile::PasswordReaderStopped,
                   .shell_execed = true});
    // The first process of a PID namespace, continued in the background with the rest of its
    // job killed, ends at once on a TERM and on its terminal's hang-up.
    for (const auto& [shell, ended_by] :
         std::vector<std::pair<std::string, EndedBy>>{{"bash", EndedBy::Term},
                                                      {"bash", EndedBy::PaneClosed},
                                                      {"sh -i", EndedBy::PaneClosed}}) {
        all.push_back({.shell = shell,
                       .first = kWatch,
                       .meanwhile = Meanwhile::ContinuedAndLeftAlone,
                       .launcher = "unshare --pid --fork ",
                       .ended_by = ended_by});
    }
    return all;
}

std::string row_name(const Row& row) {
    std::string name = row.first.name + " under " + row.shell;
    if (!row.launcher.empty()) name += " through " + row.launcher;
    switch (row.meanwhile) {
        case Meanwhile::SecondScreen:
            return name + ", then " + row.second.name;
        case Meanwhile::SecondScreenStopped:
            return name + ", then " + row.second.name + " stopped too";
        case Meanwhile::SecondScreenInTheShellsPlace:
            return name + ", then " + row.second.name + " in the shell's place";
        case Meanwhile::SecondScreenInTheShellsGroup:
            return name + ", then " + row.second.name + " in the shell's group";
        case Meanwhile::ViAndQuit:
            return name + ", then vi";
        case Meanwhile::ProgramRun:
            return name + ", then /bin/echo";
        case Meanwhile::SleepInTheBackground:
            return name + ", then a sleep in the background";
        case Meanwhile::ItsShellStopped:
            return name + " in a second " + row.shell + ", then that shell stopped too";
        case Meanwhile::ContinuedInTheBackground:
            return name + ", continued in the background by " +
                   (row.continued_by == ContinuedBy::Bg ? "bg" : "a signal from outside") +
                   ", then fg";
        case Meanwhile::ContinuedAndLeftAlone:
            return name + ", continued in the background by bg, the rest of its job killed, then " +
                   (row.ended_by == EndedBy::Term ? "a TERM" : "the pane closed");
        case Meanwhile::PasswordReaderStopped:
            return name + (row.shell_execed ? ", then exec " + row.shell : "") +
                   ", then a password reader stopped too";
        case Meanwhile::Nothing:
            return name + (row.paste_two_lines ? ", then a paste" : "");
    }
    return name;
}

// The line of the pane (from 0 at the top) that shows `text` last, or -1 where none does.
int line_showing(TmuxPane& pane, const std::string& text) {
    const std::string shown = pane.screen();
    int found = -1;
    int line = 0;
    for (std::size_t start = 0; start <= shown.size(); ++line) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        if (shown.substr(start, end - start).find(text) != std::string::npos) found = line;
        start = end + 1;
    }
    return found;
}

// Runs harbrix as the pane's interactive shell runs a job, as the first screen or the second;
// `launcher` goes before the program, after the setting of its environment (`exec ` too).
std::string harbrix_command(const FakeApi& api, const Screen& screen, const std::string& launcher) {
    return fmt::format("HARBRIX_CONFIG_HOME=\"$PWD/config\" {}'{}' --api-url {} --token t {}",
                       launcher, harbrix_binary(), api.api_url(), screen.arguments);
}

// Waits until `pane` shows `text` more often than `before`, the count on lines as written.
bool shown_once_more(TmuxPane& pane, const std::string& text, std::size_t before) {
    return wait_until([&] {
        return occurrences(pane.tmux({"capture-pane", "-p", "-J"}).out, text) > before;
    });
}

// What process `pid` has run, summed over its threads: its time on a processor (ns) and the
// times the scheduler took a processor from it or it gave one up, as "time switches". The same
// twice only where it never ran in between.
std::string run_so_far(int pid) {
    unsigned long long time = 0;
    unsigned long long switches = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::istringstream schedstat(read_file(task.path() / "schedstat"));
        unsigned long long on_a_processor = 0;
        schedstat >> on_a_processor;
        time += on_a_processor;
        std::istringstream status(read_file(task.path() / "status"));
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") == std::string::npos) continue;
            switches += std::stoull(line.substr(line.find(':') + 1));
        }
    }
    return fmt::format("{} {}", time, switches);
}

// The first screen, the first process of a PID namespace, continued in the background: the rest of
// its job stops again as the terminal stops a job that would change its modes, and the screen
// waits for `fg` without running, while the shell runs a command on the job's own processor (the
// pane's shell and its jobs have one): a screen that ran there would have had that processor
// taken from it. Brought back, it draws itself whole, and its q ends it with the terminal given
// back.
void run_continued_row(const Row& row, TmuxPane& pane, int first) {
    const std::vector<std::string> fields = stat_fields(first);
    ASSERT_GE(fields.size(), 3U);
    const int parent = std::stoi(fields[1]);
    if (row.continued_by == ContinuedBy::Bg) {
        pane.write_at_once("bg\n");
    } else {
        ASSERT_EQ(::kill(-std::stoi(fields[2]), SIGCONT), 0);
    }
    const auto state = [](int pid) {
        const std::vector<std::string> now = stat_fields(pid);
        return now.empty() ? std::string() : now[0];
    };
    // unshare, the rest of the job, stopped again; the screen asleep, no longer stopped.
    ASSERT_TRUE(wait_until([&] { return state(parent) == "T" && state(first) != "T"; }))
        << pane.screen();
    EXPECT_TRUE(wait_until([&] { return state(first) == "S"; }))
        << "the screen runs on in the background, in state " << state(first);
    // On the lines as written, wherever the shell's line started and however the pane wrapped it.
    const auto shown = [&] { return pane.tmux({"capture-pane", "-p", "-J"}).out; };
    const std::string before = run_so_far(first);
    pane.write_at_once("echo ran-\"\"on-its-processor\n");
    ASSERT_TRUE(wait_until([&] {
        return shown().find("ran-on-its-processor") != std::string::npos;
    })) << pane.screen();
    ASSERT_TRUE(pane.settle());
    EXPECT_EQ(run_so_far(first), before) << "(time on a processor in ns, switches)";

    pane.write_at_once("fg\n");
    ASSERT_TRUE(pane.job_in_foreground(first));
    ASSERT_TRUE(wait_until([&] {
        const std::string now = shown();
        return now.find(row.first.ready) != std::string::npos &&
               now.find("ran-on-its-processor") == std::string::npos && pane.modes() == "1 0\n";
    })) << pane.screen();
    pane.type("q");
    EXPECT_TRUE(pane.job_ended_with_the_terminal_given_back(0));
}

// The first screen, the first process of a PID namespace, continued in the background, and the
// rest of its job (the launcher) killed: its group is orphaned, no shell has it as a job, and the
// kernel continues it no more. A TERM ends it at once, and so does the pane closed, its terminal
// hung up: no process is left holding the terminal. The TERM writes nothing to the shell's
// terminal, whose settings the shell keeps.
void run_left_alone_row(const Row& row, TmuxPane& pane, int first) {
    const std::vector<std::string> fields = stat_fields(first);
    ASSERT_GE(fields.size(), 3U);
    const int launcher = std::stoi(fields[1]);
    const auto state = [](int pid) {
        const std::vector<std::string> now = stat_fields(pid);
        return now.empty() ? std::string() : now[0];
    };
    pane.write_at_once("bg\n");
    ASSERT_TRUE(wait_until([&] { return state(launcher) == "T" && state(first) == "S"; }))
        << pane.screen();
    ASSERT_EQ(::kill(launcher, SIGKILL), 0);
    // dash reaps it only at its next prompt.
    ASSERT_TRUE(wait_until([&] { return state(launcher).empty() || state(launcher) == "Z"; }))
        << pane.screen();
    ASSERT_TRUE(pane.settle());
    const std::string settings = pane.settings();
    const std::string modes = pane.modes();
    const auto gone = [&] { return state(first).empty() || state(first) == "Z"; };
    if (row.ended_by == EndedBy::Term) {
        ASSERT_EQ(::kill(first, SIGTERM), 0);
        EXPECT_TRUE(wait_until(gone)) << "still there, in state " << state(first);
        ASSERT_TRUE(pane.settle());
        EXPECT_EQ(pane.settings(), settings);
        EXPECT_EQ(pane.modes(), modes);
    } else {
        pane.tmux({"kill-pane"});
        EXPECT_TRUE(wait_until(gone)) << "still there, in state " << state(first);
    }
}

// `command` (a program and its arguments) in a process group of its own that holds the terminal,
// as the first program of a terminal is: a shell with job control that `exec`s a program gives
// the terminal back to the group it started in first, here the pane's wrapper's otherwise.
std::string in_a_group_of_its_own(const std::string& command) {
    return "python3 -c 'import os, signal, sys; "
           "signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTTOU]); "
           "os.setpgid(0, 0); os.tcsetpgrp(0, os.getpid()); "
           "signal.pthread_sigmask(signal.SIG_UNBLOCK, [signal.SIGTTOU]); "
           "os.execvp(sys.argv[1], sys.argv[1:])' " +
           command;
}

void run_row(const Row& row, FakeApi& api) {
    // The program that takes the shell's place keeps its group.
    const std::string& shell = shell_named(row.shell).command;
    TmuxPane pane(row.meanwhile == Meanwhile::SecondScreenInTheShellsPlace
                      ? in_a_group_of_its_own(shell)
                      : shell);
    // Counted on the lines as written, however the pane wrapped them.
    const auto prompts = [&] {
        return occurrences(pane.tmux({"capture-pane", "-p", "-J"}).out, "shell>");
    };
    if (row.meanwhile == Meanwhile::ItsShellStopped) {
        ASSERT_TRUE(pane.wait_for_screen("shell>")) << pane.screen();
        const std::size_t before = prompts();
        pane.write_at_once("sh -i\n");
        ASSERT_TRUE(wait_until([&] { return prompts() > before; })) << pane.screen();
    }
    pane.start_job_after_its_settings(harbrix_command(api, row.first, row.launcher));
    ASSERT_TRUE(pane.wait_for_screen(row.first.ready)) << pane.screen();
    int first = 0;
    ASSERT_TRUE(wait_until([&] { return (first = pane.process("harbrix")) != 0; }));
    // A prompt shows its label before it takes the terminal: looked at only once the screen of
    // process `pid` has the terminal in raw mode and waits for a key.
    const auto taken = [&](int pid) {
        return wait_until([&] {
            const std::vector<std::string> now = stat_fields(pid);
            return pane.settings() != pane.file("job-before") && !now.empty() && now[0] == "S";
        });
    };
    ASSERT_TRUE(taken(first)) << pane.screen();
    ASSERT_TRUE(pane.stop_job_from_outside(first));
    if (row.meanwhile == Meanwhile::ContinuedInTheBackground) {
        run_continued_row(row, pane, first);
        return;
    }
    if (row.meanwhile == Meanwhile::ContinuedAndLeftAlone) {
        run_left_alone_row(row, pane, first);
        return;
    }

    int second = 0;
    int reader = 0;
    // A program the row leaves in the background, ended with the row.
    struct EndedWithTheRow {
        int pid = 0;
        ~EndedWithTheRow() {
            if (pid != 0) ::kill(pid, SIGTERM);
        }
    } sleep;
    std::string cursor;
    const bool second_screen = row.meanwhile == Meanwhile::SecondScreen ||
                               row.meanwhile == Meanwhile::SecondScreenStopped ||
                               row.meanwhile == Meanwhile::SecondScreenInTheShellsPlace ||
                               row.meanwhile == Meanwhile::SecondScreenInTheShellsGroup;
    if (second_screen) {
        const std::size_t shown =
            occurrences(pane.tmux({"capture-pane", "-p", "-J"}).out, row.second.ready);
        const std::string before =
            row.meanwhile == Meanwhile::SecondScreenInTheShellsGroup ? "set +m; " : "";
        const std::string launcher =
            row.meanwhile == Meanwhile::SecondScreenInTheShellsPlace ? "exec " : "";
        pane.write_at_once(before + harbrix_command(api, row.second, launcher) + "\n");
        ASSERT_TRUE(shown_once_more(pane, row.second.ready, shown)) << pane.screen();
        ASSERT_TRUE(wait_until([&] { return (second = pane.process("harbrix", first)) != 0; }));
        ASSERT_TRUE(taken(second)) << pane.screen();
        ASSERT_TRUE(pane.settle());
        if (row.meanwhile == Meanwhile::SecondScreenStopped) {
            ASSERT_TRUE(pane.stop_job_from_outside(second));
        }
    } else if (row.meanwhile == Meanwhile::ViAndQuit) {
        // zsh would tell of the first screen's end at once, lower down: it tells at its prompt.
        const std::string quiet = row.shell == "zsh" ? "unsetopt notify; " : "";
        pane.write_at_once(quiet + "vi -u NONE -i NONE\n");
        ASSERT_TRUE(pane.wait_for_screen("~\n~\n")) << pane.screen();
        pane.write_at_once(":q\r");
        ASSERT_TRUE(wait_until([&] { return pane.process("vi") == 0; })) << pane.screen();
        pane.write_at_once("echo printed-\"\"below; echo and-\"\"below\n");
        ASSERT_TRUE(pane.wait_for_screen("and-below")) << pane.screen();
        ASSERT_TRUE(pane.settle());
        cursor = pane.cursor();
    } else if (row.meanwhile == Meanwhile::ProgramRun) {
        // Waited for: the shell's next prompt comes once it has reaped the program.
        const std::size_t before = prompts();
        pane.write_at_once("/bin/echo mean\"\"while\n");
        ASSERT_TRUE(wait_until([&] { return prompts() > before; })) << pane.screen();
        EXPECT_TRUE(pane.shows("meanwhile")) << pane.screen();
        ASSERT_TRUE(pane.settle());
        cursor = pane.cursor();
    } else if (row.meanwhile == Meanwhile::ItsShellStopped) {
        const std::vector<std::string> fields = stat_fields(first);
        ASSERT_GE(fields.size(), 2U);
        ASSERT_TRUE(pane.stop_job_from_outside(std::stoi(fields[1])));
        cursor = pane.cursor();
    } else if (row.meanwhile == Meanwhile::PasswordReaderStopped) {
        if (row.shell_execed) {
            const std::size_t before = prompts();
            pane.write_at_once("exec " + row.shell + "\n");
            ASSERT_TRUE(wait_until([&] { return prompts() > before; })) << pane.screen();
        }
        pane.write_at_once(shell_quoted(probe_binary("password_reader_probe")) + "\n");
        ASSERT_TRUE(wait_until([&] {
            reader = pane.process("password_reader");
            const std::vector<std::string> now = stat_fields(reader);
            return reader != 0 && !now.empty() && now[0] == "S" &&
                   pane.shows("Password for the reader:");
        })) << pane.screen();
        ASSERT_TRUE(pane.stop_job_from_outside(reader));
    } else if (row.meanwhile == Meanwhile::SleepInTheBackground) {
        const std::size_t before = prompts();
        pane.write_at_once("sleep 120 &\n");
        ASSERT_TRUE(wait_until([&] {
            return (sleep.pid = pane.process("sleep")) != 0 && prompts() > before;
        })) << pane.screen();
        ASSERT_TRUE(pane.settle());
        cursor = pane.cursor();
    }
    const std::string settings = pane.settings();
    const std::string modes = pane.modes();

    ASSERT_TRUE(pane.end_job_from_outside(first));
    if (row.left == Left::GivenBack) {
        EXPECT_EQ(pane.settings(), pane.file("job-before"));
        ASSERT_TRUE(pane.settle());
        EXPECT_EQ(pane.modes(), "0 1\n");
        // dash tells of the ended job, which it reaps, only with a command that follows.
        pane.exit_shell(kTyped, "jobs > /dev/null; ");
        return;
    }
    const std::string expected_settings =
        row.left == Left::AsItWas ? settings : pane.file("job-before");
    EXPECT_EQ(pane.settings(), expected_settings);
    ASSERT_TRUE(pane.settle());
    EXPECT_EQ(pane.modes(), modes) << pane.screen();

    if (second_screen) {
        if (row.meanwhile == Meanwhile::SecondScreenStopped) {
            pane.write_at_once("fg\n");
            ASSERT_TRUE(pane.job_in_foreground(second));
            // Going on, it takes the terminal again, with its own settings.
            ASSERT_TRUE(wait_until([&] { return pane.settings() == settings; })) << pane.settings();
            ASSERT_TRUE(pane.settle());
        }
        if (row.second.ready == kPrompt.ready) {
            // Typed into the second prompt, nothing shows; Ctrl-C ends it.
            pane.type(kTyped);
            pane.keys({"C-c"});
        } else {
            // The second watch still draws its screen, and its q ends it at once. A watch whose
            // terminal was put back in line mode would wait for an Enter: it is ended.
            EXPECT_TRUE(pane.shows(row.second.ready)) << pane.screen();
            if (pane.settings() == settings) {
                pane.type("q");
            } else {
                ::kill(second, SIGTERM);
            }
        }
        ASSERT_TRUE(wait_until([&] { return pane.process("harbrix") == 0; })) << pane.screen();
        ASSERT_TRUE(pane.settle());
        EXPECT_FALSE(pane.shows(kTyped)) << pane.screen();
    } else if (row.meanwhile == Meanwhile::PasswordReaderStopped) {
        // Brought back, it goes on reading with the settings as they are: nothing typed shows.
        pane.write_at_once("fg\n");
        ASSERT_TRUE(pane.job_in_foreground(reader));
        ASSERT_TRUE(pane.settle());
        pane.type(kTyped);
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen(fmt::format("read {} bytes", kTyped.size())))
            << pane.screen();
        ASSERT_TRUE(pane.settle());
        EXPECT_FALSE(pane.shows(kTyped)) << pane.screen();
    } else if (row.meanwhile == Meanwhile::ViAndQuit) {
        // The shell's next lines go where its cursor was, below the lines it printed last.
        EXPECT_EQ(pane.cursor(), cursor) << pane.screen();
        const int line = std::stoi(cursor.substr(cursor.find(',') + 1));
        pane.write_at_once("echo after-\"\"the-end\n");
        ASSERT_TRUE(pane.wait_for_screen("after-the-end")) << pane.screen();
        EXPECT_GE(line_showing(pane, "after-the-end"), line) << pane.screen();
    } else if (row.paste_two_lines) {
        pane.tmux({"set-buffer", "touch pasted-\"\"first\ntouch pasted-\"\"second\n"});
        pane.tmux({"paste-buffer", "-p"});
        ASSERT_TRUE(pane.wait_for_screen("touch pasted-\"\"second")) << pane.screen();
        EXPECT_FALSE(std::filesystem::exists(pane.dir().path() / "pasted-first")) << pane.screen();
    } else if (!cursor.empty()) {
        // The shell's next lines go where its cursor was.
        EXPECT_EQ(pane.cursor(), cursor) << pane.screen();
    }
    if (row.left == Left::SettingsGivenBack && !second_screen) {
        // The shell reads lines again as it shows them, and Enter ends one.
        pane.type("echo typed-\"\"and-shown");
        ASSERT_TRUE(pane.wait_for_screen("echo typed-\"\"and-shown")) << pane.screen();
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("\ntyped-and-shown\n")) << pane.screen();
    }
}

// A screen stopped by SIGSTOP and then ended from outside gives back only what every sign says
// is still its own. Nothing where a second screen holds the terminal now, which set the very
// same settings, in its own group, in the shell's group or in the shell's place: its password
// would show, its screen go and its keys wait for an Enter. Nothing where the shell keeps modes
// of its own (bash, zsh): their line editors' paste marks switched off, a pasted line would run
// at once. The settings, but not the screen's modes, where dash holds the terminal after a
// program ran and quit (vi: leaving the alternate screen again would move the cursor back to
// where the first screen took it) or while a screen of this program is stopped or a program runs
// in the background. Nothing where a password reader is stopped there, which holds raw mode's
// settings and does not set them again: the password typed after `fg` would show. Everything
// where nobody had the terminal (dash at its prompt), the screen run as the first process of a
// PID namespace too. That first process of a PID namespace, continued in the background, waits
// for `fg` without running, and comes back whole; with the rest of its job killed, a TERM or its
// terminal's hang-up ends it at once.
TEST(ScreensEndedFromOutside, WriteNothingToATerminalThatAnotherProgramOrTheShellHasTaken) {
    FakeApi api;
    for (const std::string company : {"acme", "beta"}) {
        api.expect("GET", "/api/v1/c/" + company + "/hosting/environments")
            .up_to(200)
            .respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,)"
                               R"("perPage":100,"total":0}})");
    }
    for (const Row& row : rows()) {
        SCOPED_TRACE(row_name(row));
        run_row(row, api);
    }
}

}  // namespace
}  // namespace screens_ended_from_outside_test
}  // namespace harbrix::testing
