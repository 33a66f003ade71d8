// A screen stopped from outside, where no handler gives the terminal back first (SIGSTOP: a
// debugger, `kill -STOP`), and then ended from outside (SIGTERM and a continue), on a real
// terminal (tmux): while it was stopped another program or the shell may have taken the
// terminal, and what the screen writes as it ends would land on them.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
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
    // Runs vi and quits it, then runs a command that prints two lines.
    ViAndQuit,
    // Nothing: it sits at its prompt.
    Nothing,
};

// What the end of the first screen leaves.
enum class Left {
    // Nothing written: the settings and the modes as they were, the second screen whole, the
    // cursor where it was.
    AsItWas,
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
        // vi leaves the alternate screen as it quits; leaving it again moves the cursor.
        all.push_back({.shell = shell, .first = kWatch, .meanwhile = Meanwhile::ViAndQuit});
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
    // only the second screen, stopped in the session, tells that the first is not the last.
    for (const Screen& screen : {kPrompt, kWatch}) {
        all.push_back({.shell = "sh -i",
                       .first = screen,
                       .meanwhile = Meanwhile::SecondScreenStopped,
                       .second = screen.ready == kPrompt.ready ? kPrompt : kOtherWatch});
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
        case Meanwhile::ViAndQuit:
            return name + ", then vi";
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

// Runs harbrix as the pane's interactive shell runs a job, as the first screen or the second.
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

void run_row(const Row& row, FakeApi& api) {
    TmuxPane pane(shell_named(row.shell).command);
    pane.start_job_after_its_settings(harbrix_command(api, row.first, row.launcher));
    ASSERT_TRUE(pane.wait_for_screen(row.first.ready)) << pane.screen();
    int first = 0;
    ASSERT_TRUE(wait_until([&] { return (first = pane.process("harbrix")) != 0; }));
    ASSERT_TRUE(pane.stop_job_from_outside(first));

    int second = 0;
    std::string cursor;
    const bool second_screen = row.meanwhile == Meanwhile::SecondScreen ||
                               row.meanwhile == Meanwhile::SecondScreenStopped;
    if (second_screen) {
        const std::size_t shown =
            occurrences(pane.tmux({"capture-pane", "-p", "-J"}).out, row.second.ready);
        pane.write_at_once(harbrix_command(api, row.second, "") + "\n");
        ASSERT_TRUE(shown_once_more(pane, row.second.ready, shown)) << pane.screen();
        ASSERT_TRUE(wait_until([&] { return (second = pane.process("harbrix", first)) != 0; }));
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
    const bool settings_kept = pane.settings() == settings;
    EXPECT_TRUE(settings_kept) << "the settings are " << pane.settings() << " where they were "
                               << settings;
    ASSERT_TRUE(pane.settle());
    EXPECT_EQ(pane.modes(), modes) << pane.screen();

    if (second_screen) {
        if (row.meanwhile == Meanwhile::SecondScreenStopped) {
            pane.write_at_once("fg\n");
            ASSERT_TRUE(pane.job_in_foreground(second));
            ASSERT_TRUE(pane.settle());
        }
        if (row.second.ready == kPrompt.ready) {
            // Typed into the second prompt, nothing shows; Ctrl-C ends it.
            pane.type(kTyped);
            pane.keys({"C-c"});
        } else {
            // The second watch still draws its screen, and its q ends it at once. A watch whose
            // terminal was put back in line mode would wait for an Enter: it is ended.
            EXPECT_NE(pane.screen().find(row.second.ready), std::string::npos) << pane.screen();
            if (settings_kept) {
                pane.type("q");
            } else {
                ::kill(second, SIGTERM);
            }
        }
        ASSERT_TRUE(wait_until([&] { return pane.process("harbrix") == 0; })) << pane.screen();
        ASSERT_TRUE(pane.settle());
        EXPECT_EQ(pane.screen().find(kTyped), std::string::npos) << pane.screen();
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
    }
}

// A screen stopped by SIGSTOP and then ended from outside writes nothing to the terminal
// (settings, the alternate screen, paste marks, the cursor) unless every sign says that the
// terminal is still as the screen left it. Not where a second screen holds it now, which set
// the very same settings: its password would show, its screen go and its keys wait for an Enter.
// Not where vi ran and quit meanwhile, which left the alternate screen already: leaving it again
// would move the cursor back to where the first screen took it. Not where the shell keeps modes
// of its own (bash, zsh): their line editors' paste marks switched off, a pasted line would run
// at once. Where nobody had the terminal (dash at its prompt), it is given back, the screen run
// as the first process of a PID namespace too.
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
