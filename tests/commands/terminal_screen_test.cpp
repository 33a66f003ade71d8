// A form on a real terminal: tmux runs the form probe in a pane of a fixed size, the test types
// and pastes into it, reads the pane, and checks that the terminal's settings (`stty -g`) are
// the same after the probe as before it, however the probe ended.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace terminal_screen_test {
namespace {

using namespace std::chrono_literals;

// The form probe in a pane: it writes its result and pid to files of the pane's folder.
class ProbePane : public TmuxPane {
  public:
    ProbePane() : TmuxPane(fmt::format("'{}' --result result --pid pid", probe_binary("form_probe"))) {}
    bool wait_for_form() { return wait_for_screen("Enter submit"); }
    void expect_terminal_restored() { TmuxPane::expect_terminal_restored("Probe form"); }
};

TEST(TerminalScreen, TypingEditingAndSubmitting) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    EXPECT_NE(pane.screen().find("size 80x24"), std::string::npos);
    EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}).out, "1\n");

    pane.type("hélllo");
    pane.keys({"Left", "Left", "BSpace"});
    ASSERT_TRUE(pane.wait_for_screen("  > héllo")) << pane.screen();
    EXPECT_EQ(pane.cursor(), "7,3\n");  // on the second "l", after "  > hél"

    pane.keys({"Tab", "Down"});
    ASSERT_TRUE(pane.wait_for_screen("  (•) Blue")) << pane.screen();
    EXPECT_NE(pane.screen().find("▸ Colour"), std::string::npos);
    pane.keys({"Enter"});
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.status(), 0);
    EXPECT_EQ(pane.file("result"), "name=héllo colour=1");
}

TEST(TerminalScreen, BracketedPasteStaysOnOneLine) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.tmux({"set-buffer", "a\tb\nc\r"});
    pane.tmux({"paste-buffer", "-p"});
    ASSERT_TRUE(pane.wait_for_screen("  > abc")) << pane.screen();
    pane.keys({"Enter"});
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.file("result"), "name=abc colour=0");
}

TEST(TerminalScreen, EscCancelsAndCtrlCArrivesAsAKey) {
    for (const auto& [key, result] : std::vector<std::pair<std::string, std::string>>{
             {"Escape", "cancelled"}, {"C-c", "interrupted"}}) {
        SCOPED_TRACE(key);
        ProbePane pane;
        ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
        pane.keys({key});
        pane.expect_terminal_restored();
        EXPECT_EQ(pane.status(), 1);
        EXPECT_EQ(pane.file("result"), result);
    }
    // Esc and Ctrl-C in one write are each a key, not an Alt chord: the first ends it. Esc and
    // another control key in one write are that key with Alt: Alt-Enter is Enter, no Esc.
    struct Case {
        std::string bytes;
        int status;
        std::string result;
    };
    for (const Case& test : std::vector<Case>{{"\x1b\x03", 1, "cancelled"}, {"ab\x1b\r", 0, "name=ab colour=0"}}) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        ProbePane pane;
        ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
        pane.write_at_once(test.bytes);
        pane.expect_terminal_restored();
        EXPECT_EQ(pane.status(), test.status);
        EXPECT_EQ(pane.file("result"), test.result);
    }
}

// A paste is read in large pieces; a key that came in the same write after its end is still
// read, after it.
TEST(TerminalScreen, AKeyRightAfterAPasteReadsAfterIt) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.write_at_once("\x1b[200~ab\x1b[201~\r");
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.status(), 0);
    EXPECT_EQ(pane.file("result"), "name=ab colour=0");
}

// A paste whose end marker never comes (its rest went elsewhere while the form was stopped)
// ends after a pause: what came is pasted, and the keys after it read as keys again.
TEST(TerminalScreen, APasteWhoseEndNeverComesLetsLaterKeysThrough) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.type("\x1b[200~abc");
    ASSERT_TRUE(pane.wait_for_screen("  > abc")) << pane.screen();
    pane.keys({"Escape"});
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.status(), 1);
    EXPECT_EQ(pane.file("result"), "cancelled");
}

TEST(TerminalScreen, ResizingRedrawsForTheNewSize) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.tmux({"resize-window", "-x", "60", "-y", "20"});
    ASSERT_TRUE(pane.wait_for_screen("size 60x20")) << pane.screen();
    pane.keys({"Enter"});
    pane.expect_terminal_restored();
}

// The state letter of a process (R, S, T, Z ...), or '-' once it is gone.
char process_state(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(") ");
    return end == std::string::npos || end + 2 >= stat.size() ? '-' : stat[end + 2];
}

bool ended(int pid) {
    const char state = process_state(pid);
    return state == '-' || state == 'Z';
}

// Job control in an interactive shell: a stop (Ctrl-Z typed, as for `less`, or SIGTSTP sent)
// gives the terminal back to the shell (normal screen, cursor shown, line mode), `bg` cannot
// draw over the shell, and `fg` takes the terminal again with the form drawn whole and keys read
// without Enter.
void expect_a_stopped_form_back_whole(bool typed) {
    SCOPED_TRACE(typed ? "Ctrl-Z typed" : "SIGTSTP sent");
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    auto shown = [&](const std::string& format) { return pane.tmux({"display-message", "-p", format}).out; };
    ASSERT_TRUE(pane.wait_for_screen("shell>")) << pane.screen();
    // Without `set -b`: the shell reports a background job's change from its signal handler then,
    // and now and then deadlocks in it.
    pane.type(fmt::format("'{}' --result result --pid pid", probe_binary("form_probe")));
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("Enter submit")) << pane.screen();
    pane.type("ab");
    ASSERT_TRUE(pane.wait_for_screen("  > ab")) << pane.screen();
    int pid = std::stoi(pane.file("pid"));

    if (typed) {
        pane.keys({"C-z"});
    } else {
        ASSERT_EQ(::kill(pid, SIGTSTP), 0);
    }
    ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
    EXPECT_EQ(shown("#{alternate_on} #{cursor_flag}"), "0 1\n");
    // Continued in the background, the form stops again rather than draw over the shell. The
    // shell reports the stop before its next prompt: an empty line asks for one.
    pane.type("bg");
    pane.keys({"Enter"});
    const auto stopped_again = [&] {
        const std::string screen = pane.screen();
        const std::size_t continued = screen.find("shell> bg");
        return continued != std::string::npos && screen.find("Stopped", continued) != std::string::npos;
    };
    for (int asked = 0; asked < 120 && !wait_until(stopped_again, std::chrono::milliseconds(500)); ++asked) {
        pane.keys({"Enter"});
    }
    ASSERT_TRUE(stopped_again()) << pane.screen();
    EXPECT_EQ(shown("#{alternate_on}"), "0\n");

    pane.type("fg");
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return shown("#{alternate_on}") == "1\n"; })) << pane.screen();
    // Re-entering the alternate screen blanked it: every line is there again.
    ASSERT_TRUE(pane.wait_for_screen("Enter submit")) << pane.screen();
    const std::string screen = pane.screen();
    EXPECT_NE(screen.find("Probe form"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  > ab"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  ( ) Blue"), std::string::npos) << screen;
    EXPECT_EQ(pane.cursor(), "6,3\n");
    pane.type("c");
    ASSERT_TRUE(pane.wait_for_screen("  > abc")) << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return pane.file("result") == "name=abc colour=0"; })) << pane.screen();
    EXPECT_EQ(shown("#{alternate_on}"), "0\n");
    pane.type("exit");
    pane.keys({"Enter"});
    pane.expect_terminal_restored("Probe form");
}

TEST(TerminalScreen, AStoppedFormComesBackWholeWithFg) {
    expect_a_stopped_form_back_whole(/*typed=*/true);
    expect_a_stopped_form_back_whole(/*typed=*/false);
}

// Under a job that is not the form itself (a subshell, `sh -c`, a script that does not `exec`),
// Ctrl-Z stops the whole job only once the terminal is given back: whenever the shell reports the
// stop, the pane is off the alternate screen with its cursor shown, and `fg` always brings the
// form back, reading keys without Enter. Many stops over, since a stop that races the shell
// loses only now and then.
TEST(TerminalScreen, CtrlZUnderAWrapperJobGivesTheTerminalBackBeforeTheStop) {
    const std::string probe = fmt::format("'{}' --result result --pid pid", probe_binary("form_probe"));
    for (const std::string& job : {"( " + probe + "; true )", "sh -c \"" + probe + "; true\""}) {
        SCOPED_TRACE(job);
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(job);
        ASSERT_TRUE(pane.wait_for_screen("Enter submit")) << pane.screen();
        std::string typed;
        for (int stop = 0; stop < 20; ++stop) {
            SCOPED_TRACE(stop);
            pane.keys({"C-z"});
            ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
            EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on} #{cursor_flag}"}).out, "0 1\n");
            // Cleared first, so that the next stop's report is a new one.
            pane.type("clear; fg");
            pane.keys({"Enter"});
            ASSERT_TRUE(wait_until([&] {
                return pane.tmux({"display-message", "-p", "#{alternate_on}"}).out == "1\n" &&
                       pane.screen().find("Enter submit") != std::string::npos;
            })) << pane.screen();
            typed += static_cast<char>('a' + stop);
            pane.type(typed.substr(typed.size() - 1));
            ASSERT_TRUE(pane.wait_for_screen("  > " + typed)) << pane.screen();
        }
        pane.keys({"Enter"});
        ASSERT_TRUE(wait_until([&] { return pane.file("result") == "name=" + typed + " colour=0"; })) << pane.screen();
        pane.exit_shell("Probe form");
    }
}

// With the terminal's signals off (`stty -isig`), Ctrl-Z stops nothing, as in `less`: raw mode
// keeps the terminal's own setting, and the form reads on.
TEST(TerminalScreen, CtrlZStopsNothingWhereTheTerminalSendsNoSignals) {
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job(fmt::format("stty -isig; '{}' --result result --pid pid", probe_binary("form_probe")));
    ASSERT_TRUE(pane.wait_for_screen("Enter submit")) << pane.screen();
    pane.keys({"C-z"});
    pane.type("x");
    ASSERT_TRUE(pane.wait_for_screen("  > x")) << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return pane.file("result") == "name=x colour=0"; })) << pane.screen();
    EXPECT_EQ(pane.screen().find("Stopped"), std::string::npos) << pane.screen();
    pane.type("stty isig");
    pane.keys({"Enter"});
    pane.exit_shell("Probe form");
}

// A stopped form ends as a stopped `cat` does when the shell's `kill` reaches it: SIGTERM and
// SIGHUP, which the shell follows with a continue, end it at once, the terminal left to the
// shell that holds it (giving it back from the background would stop the form again); SIGINT,
// which the shell sends alone, waits in the stopped process and ends it at `fg`, with nothing
// drawn.
TEST(TerminalScreen, AStoppedFormEndsAsAStoppedCatDoes) {
    struct Case {
        std::string signal;
        std::string shell_says;
    };
    for (const Case& test : std::vector<Case>{{"TERM", "Terminated"}, {"HUP", "Hangup"}, {"INT", ""}}) {
        SCOPED_TRACE(test.signal);
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        ASSERT_TRUE(pane.wait_for_screen("shell>")) << pane.screen();
        pane.type(fmt::format("set -b; '{}' --result result --pid pid", probe_binary("form_probe")));
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("Enter submit")) << pane.screen();
        const int pid = std::stoi(pane.file("pid"));
        ASSERT_EQ(::kill(pid, SIGTSTP), 0);
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        ASSERT_TRUE(wait_until([&] { return process_state(pid) == 'T'; }));

        pane.type("kill -" + test.signal + " %1");
        pane.keys({"Enter"});
        if (test.shell_says.empty()) {
            // The shell's `kill` has returned once its next prompt shows: the signal is there.
            ASSERT_TRUE(wait_until([&] { const std::string screen = pane.screen();
                return screen.rfind("shell>") > screen.find("kill -"); }))
                << pane.screen();
            EXPECT_EQ(process_state(pid), 'T');
            pane.type("fg");
            pane.keys({"Enter"});
        } else {
            // The shell's report of the end, or the end itself: a busy shell now and then takes
            // the continue's notice for the end's and leaves the ended form unreaped, saying
            // "Stopped" again.
            ASSERT_TRUE(wait_until([&] {
                return pane.screen().find(test.shell_says) != std::string::npos || process_state(pid) == 'Z';
            })) << pane.screen();
        }
        ASSERT_TRUE(wait_until([&] { return ended(pid); })) << pane.screen();
        EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}).out, "0\n");
        EXPECT_EQ(pane.screen().find("Probe form"), std::string::npos) << pane.screen();
        EXPECT_EQ(pane.file("result"), "");
    }
}

// The wizard and the hidden prompt stopped from outside where no handler gives the terminal back
// first (SIGSTOP: a debugger, `kill -STOP`), then ended by the shell as it ends a stopped job.
// Under dash, which leaves the terminal as the stopped job had it, each gives it back: the
// settings and the alternate screen. Under bash and zsh, which put their own settings back at the
// stop and whose line editors keep modes of their own, each writes nothing, its screen left on.
TEST(TerminalScreen, AScreenStoppedFromOutsideAndThenEndedGivesBackWhatIsStillItsOwn) {
    struct StoppedScreen {
        std::string name;
        std::string command;
        // What the pane shows once it is up.
        std::string shown;
    };
    // Both end before their first request.
    FakeApi api;
    const std::string harbrix =
        fmt::format("HARBRIX_CONFIG_HOME=\"$PWD/config\" '{}' --api-url {} --token t "
                    "--company acme ",
                    harbrix_binary(), api.api_url());
    const std::vector<StoppedScreen> screens = {
        {"the wizard",
         harbrix + "provider-connections add --confirm --environment "
                   "5b0e5a55-8f6b-4a57-9d0e-2b1f3c4d5e6f 2> err.txt",
         "Step 1: paste the old host's address and login"},
        {"the hidden prompt",
         harbrix + "files import start --environment 7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20 "
                   "--application 0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59 --to / "
                   "--source sftp://u@old.example --confirm > out",
         "Password for the old host (hidden):"},
    };
    for (const StoppedScreen& screen : screens) {
        for (const InteractiveShell& shell : interactive_shells_on_one_cpu()) {
            SCOPED_TRACE(screen.name + " under " + shell.name);
            TmuxPane pane(shell.command);
            pane.start_job_after_its_settings(screen.command);
            ASSERT_TRUE(pane.wait_for_screen(screen.shown)) << pane.screen();
            int pid = 0;
            ASSERT_TRUE(wait_until([&] { return (pid = pane.process("harbrix")) != 0; }));
            const bool gives_back = shell.name == "sh -i";
            EXPECT_TRUE(pane.stopped_from_outside_and_ended(
                pid, gives_back ? TmuxPane::EndFromOutside::GivesBack
                                : TmuxPane::EndFromOutside::WritesNothing));
            // A stale screen left on is the user's to leave.
            pane.exit_shell("Step 1:", gives_back ? "" : kLeaveTheScreen);
        }
    }
    EXPECT_TRUE(api.requests().empty());
}

// A key that the terminal echoes ("^C", "^\\") as it sends its signal while a renewal is out ends
// the command with its note, which starts a line of its own rather than run on after the echo.
TEST(TerminalScreen, TheNoteOfAnEndAfterAnEchoedKeyStartsALineOfItsOwn) {
    for (const auto& [key, echo] : std::vector<std::pair<std::string, std::string>>{
             {"C-c", "^C"}, {"C-\\", "^\\"}}) {
        SCOPED_TRACE(key);
        FakeApi api;
        api.expect("POST", "/oauth/token")
            .held()
            .respond_json(200, R"({"access_token":"new-token","expires_in":3600,)"
                               R"("refresh_token":"refresh-2"})");
        TempDir config;
        write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(
            fmt::format("HARBRIX_CONFIG_HOME='{}' '{}' whoami", config.str(), harbrix_binary()));
        ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); })) << pane.screen();
        pane.keys({key});
        ASSERT_TRUE(pane.wait_for_screen("sign in again")) << pane.screen();
        const std::string shown = pane.screen();
        EXPECT_NE(shown.find("\n" + echo +
                             "\nThe refresh token of profile default may have been spent; sign"),
                  std::string::npos)
            << shown;
    }
}

TEST(TerminalScreen, TerminatedWhileTheFormIsUp) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    int pid = std::stoi(pane.file("pid"));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.status(), 128 + SIGTERM);
}

TEST(TerminalScreen, AFatalErrorIsReportedOnTheNormalScreen) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.type("!");
    pane.expect_terminal_restored();
    EXPECT_EQ(pane.status(), 128 + SIGABRT);
    EXPECT_NE(pane.screen().find("the probe's fatal error"), std::string::npos) << pane.screen();
}

}  // namespace
}  // namespace terminal_screen_test
}  // namespace harbrix::testing
