// `files import start` on a real terminal (tmux): the hidden prompt for a one-off source's
// password, which echoes nothing and gives the terminal back however it ends, and the form that
// asks only for the values not given.

#include <gtest/gtest.h>
#include <signal.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace files_import_terminal_test {
namespace {

const std::string kTerminalEnvironment = "7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20";
const std::string kTerminalApplication = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
const std::string kTerminalConnection = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
const std::string kTerminalImports = "/api/v1/c/acme/hosting/environments/" + kTerminalEnvironment + "/file-imports";
// As the pane shows it: tmux drops the blank that ends the label.
const std::string kPrompt = "Password for the old host (hidden):";

std::string terminal_job() {
    return R"({"application":")" + kTerminalApplication + R"(","attempts":0,"createdAt":"t0","destinationPath":"/",)"
           R"("environment":")" + kTerminalEnvironment + R"(","events":[],"mode":"copy","runs":[],)"
           R"("schedule":{"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"once","type":"once"},)"
           R"("sourceHost":"old.example","sourcePath":"/www","state":"queued","uuid":"imp-1",)"
           R"("withoutUndoPoint":false})";
}

// The one-off import the prompt's password completes, answered with the queued job.
Stub& expect_one_off_import(FakeApi& api, const std::string& credential) {
    return api.expect("POST", kTerminalImports)
        .body(R"({"application":")" + kTerminalApplication +
              R"(","destinationPath":"/","dryRun":false,"oneOff":{"credential":")" + credential +
              R"(","credentialType":"password",)"
              R"("host":"old.example","kind":"sftp","port":22,"username":"u"},"schedule":{"type":"once"},)"
              R"("sourcePath":null})")
        .respond_json(201, terminal_job());
}

// harbrix in the pane, with standard output kept in a file when asked.
std::string command(const FakeApi& api, const std::string& tail, bool output_to_file) {
    return fmt::format("HARBRIX_CONFIG_HOME=\"$PWD/config\" '{}' --api-url {} --token t --company acme files import "
                       "start {}{}",
                       harbrix_binary(), api.api_url(), tail, output_to_file ? " > out" : "");
}

std::string one_off(const FakeApi& api) {
    return command(api,
                   "--environment " + kTerminalEnvironment + " --application " + kTerminalApplication +
                       " --to / --source sftp://u@old.example --confirm",
                   true);
}

TEST(FileImportTerminal, TheHiddenPromptEchoesNothingAndTakesBackspace) {
    FakeApi api;
    expect_one_off_import(api, "x");
    TmuxPane pane(one_off(api));
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    pane.type("xq");
    pane.keys({"BSpace", "Enter"});
    pane.expect_terminal_restored("xq");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    EXPECT_EQ(pane.file("out").substr(0, 26), "Started file import imp-1.");
    // The label alone stands on its line: nothing typed was shown.
    EXPECT_NE(pane.screen().find(kPrompt + "\n"), std::string::npos) << pane.screen();
    api.verify();
}

// A terminal's late answers to queries are no part of the password, whichever way they end;
// Ctrl-W and Alt-Backspace erase the word before the end as the terminal's own line editing does.
TEST(FileImportTerminal, TheHiddenPromptDropsTerminalAnswersAndErasesWords) {
    FakeApi api;
    expect_one_off_import(api, "foo secret");
    TmuxPane pane(one_off(api));
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    pane.type("\x1b]11;rgb:0000/0000/0000\x1b\\" "foo bar");
    pane.keys({"C-w"});
    pane.type("\x1bP>|XTerm(380)\x1b\\" "sec junk" "\x1b]10;rgb:ffff/ffff/ffff\x07");
    pane.keys({"M-BSpace", "BSpace"});
    pane.type("ret");
    pane.keys({"Enter"});
    pane.expect_terminal_restored("secret");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    EXPECT_EQ(pane.file("out").substr(0, 26), "Started file import imp-1.");
    EXPECT_NE(pane.screen().find(kPrompt + "\n"), std::string::npos) << pane.screen();
    api.verify();
}

// Stopped at the prompt (job control in an interactive shell: Ctrl-Z typed, as at a `getpass`
// prompt, or SIGTSTP sent), the terminal echoes again for the shell; `fg` hides the typing
// again, shows the label again on a line of its own, and the password goes on where it stopped.
void expect_the_hidden_prompt_back_after_a_stop(bool typed) {
    SCOPED_TRACE(typed ? "Ctrl-Z typed" : "SIGTSTP sent");
    FakeApi api;
    expect_one_off_import(api, "secret");
    // The shell finds harbrix through a variable, so that the lines it echoes never show the
    // checkout's path, which may hold what is typed (a folder named h-secret holds "ret").
    TmuxPane pane("PS1='shell> ' BINARY_UNDER_TEST='" + harbrix_binary() +
                  "' bash --norc --noprofile -i");
    ASSERT_TRUE(pane.wait_for_screen("shell>")) << pane.screen();
    std::string line = one_off(api);
    const std::string binary = "'" + harbrix_binary() + "'";
    line.replace(line.find(binary), binary.size(), "\"$BINARY_UNDER_TEST\"");
    pane.type("set -b; " + line);
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    pane.type("sec");
    // harbrix is the shell's child, the shell the pane's.
    auto child_of = [](const std::string& pid) {
        std::string children = read_file("/proc/" + pid + "/task/" + pid + "/children");
        return children.substr(0, children.find(' '));
    };
    const std::string shell = pane.tmux({"display-message", "-p", "#{pane_pid}"}).out;
    const std::string harbrix = child_of(child_of(shell.substr(0, shell.size() - 1)));
    ASSERT_TRUE(wait_until([&] { return read_file("/proc/" + harbrix + "/stat").find(") S ") != std::string::npos; }));
    if (typed) {
        pane.keys({"C-z"});
    } else {
        ASSERT_EQ(::kill(std::stoi(harbrix), SIGTSTP), 0);
    }
    ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
    // The shell's line is echoed: the terminal is in line mode again.
    pane.type("echo visible");
    ASSERT_TRUE(pane.wait_for_screen("shell> echo visible")) << pane.screen();
    pane.keys({"C-u"});
    pane.type("fg");
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return read_file("/proc/" + harbrix + "/stat").find(") T ") == std::string::npos; }));
    ASSERT_TRUE(wait_until([&] { return occurrences(pane.screen(), kPrompt) == 2; })) << pane.screen();
    EXPECT_EQ(occurrences(pane.screen(), kPrompt + "\n"), 2) << pane.screen();
    pane.type("ret");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("shell> ")) << pane.screen();
    ASSERT_TRUE(wait_until([&] { return pane.file("out").substr(0, 26) == "Started file import imp-1."; }))
        << pane.screen();
    EXPECT_EQ(pane.screen().find("ret"), std::string::npos) << pane.screen();
    pane.type("exit");
    pane.keys({"Enter"});
    pane.expect_terminal_restored("secret");
    api.verify();
}

TEST(FileImportTerminal, TheHiddenPromptSurvivesAStopAndFg) {
    expect_the_hidden_prompt_back_after_a_stop(/*typed=*/true);
    expect_the_hidden_prompt_back_after_a_stop(/*typed=*/false);
}

// Under a wrapper job (a subshell that does not `exec`), Ctrl-Z at the hidden prompt stops the
// job with the terminal echoing again for the shell, and `fg` always brings the prompt back
// hidden: stopped many times over in the middle of the password, none of it is ever shown and
// the whole of it is sent.
TEST(FileImportTerminal, TheHiddenPromptUnderAWrapperJobNeverShowsWhatIsTyped) {
    FakeApi api;
    std::string password;
    for (int stop = 0; stop < 12; ++stop) password += fmt::format("pw{}", static_cast<char>('a' + stop));
    expect_one_off_import(api, password);
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job("( " + one_off(api) + "; true )");
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    for (int stop = 0; stop < 12; ++stop) {
        SCOPED_TRACE(stop);
        pane.type(password.substr(static_cast<std::size_t>(stop) * 3, 3));
        pane.keys({"C-z"});
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        EXPECT_EQ(pane.screen().find("pw"), std::string::npos) << pane.screen();
        // Cleared first, so that only the label shown again after `fg` can match. The line is
        // seen on the screen before its Enter: until then the screen still shows the label of
        // before the stop, which the wait below would take for the new one.
        pane.type("clear; fg");
        ASSERT_TRUE(pane.wait_for_screen("shell> clear; fg")) << pane.screen();
        pane.keys({"Enter"});
        ASSERT_TRUE(wait_until([&] {
            const std::string screen = pane.screen();
            return screen.find(kPrompt) != std::string::npos && screen.find("clear; fg") == std::string::npos;
        })) << pane.screen();
    }
    pane.keys({"Enter"});
    ASSERT_TRUE(wait_until([&] { return pane.file("out").substr(0, 26) == "Started file import imp-1."; }))
        << pane.screen();
    EXPECT_EQ(pane.screen().find("pw"), std::string::npos) << pane.screen();
    pane.exit_shell("pw");
    api.verify();
}

// What a terminal set to another encoding sends for a character (a Latin-1 "ä") is refused, as
// a password file holding it is, and nothing is sent; Esc and Ctrl-C in one write still stop.
TEST(FileImportTerminal, TheHiddenPromptRefusesBytesThatAreNotUtf8) {
    struct Case {
        std::string bytes;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"p\xe4ss\r", "harbrix: The password typed holds bytes that are not UTF-8 text;"},
        {"ab\xff" "cd\r", "harbrix: The password typed holds bytes that are not UTF-8 text;"},
        {"ab\x1b\x03", "harbrix: Stopped; nothing was sent."},
    };
    FakeApi api;
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.bytes));
        TmuxPane pane(one_off(api));
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        pane.write_at_once(test.bytes);
        pane.expect_terminal_restored("abcd");
        EXPECT_EQ(pane.status(), 2);
        EXPECT_NE(pane.screen().find(test.says), std::string::npos) << pane.screen();
        EXPECT_EQ(pane.file("out"), "");
    }
    api.verify();
    EXPECT_TRUE(api.requests().empty());
}

// The two bytes of one character that come 300 ms apart (a slow link) are that character, as the
// bytes of a split key are one key.
TEST(FileImportTerminal, TheHiddenPromptJoinsACharacterSplitInTime) {
    FakeApi api;
    expect_one_off_import(api, "p\u00e4ss");
    TmuxPane pane(one_off(api));
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    pane.write_apart("p\xc3", std::chrono::milliseconds(300), "\xa4ss\r");
    pane.expect_terminal_restored("\u00e4ss");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    api.verify();
}

// harbrix as the pane's shell's child, once the shell has started it.
std::string harbrix_in_shell(TmuxPane& pane) {
    auto child_of = [](const std::string& pid) {
        std::string children = read_file("/proc/" + pid + "/task/" + pid + "/children");
        return children.substr(0, children.find(' '));
    };
    const std::string pane_pid = pane.tmux({"display-message", "-p", "#{pane_pid}"}).out;
    std::string harbrix;
    EXPECT_TRUE(wait_until([&] {
        harbrix = child_of(child_of(pane_pid.substr(0, pane_pid.size() - 1)));
        return !harbrix.empty();
    }));
    return harbrix;
}

// Started in the background, the prompt stops as it takes the terminal (the shell holds it);
// `fg` shows the label again on the cursor's line, and the password is read. The same as the
// first process of a PID namespace, whose own stop the kernel drops while the rest of its job
// (unshare) stops.
TEST(FileImportTerminal, AHiddenPromptStartedInTheBackgroundShowsItsLabelAtFg) {
    for (const std::string launcher : {"", "unshare --pid --fork --mount-proc "}) {
        SCOPED_TRACE(launcher);
        FakeApi api;
        expect_one_off_import(api, "pw");
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        ASSERT_TRUE(pane.wait_for_screen("shell>")) << pane.screen();
        std::string command = one_off(api);
        command.insert(command.find("'" + harbrix_binary() + "'"), launcher);
        pane.type("set -b; " + command + " &");
        pane.keys({"Enter"});
        // harbrix, or the unshare that runs it.
        const std::string job = harbrix_in_shell(pane);
        ASSERT_TRUE(wait_until([&] { return read_file("/proc/" + job + "/stat").find(") T ") != std::string::npos; }))
            << pane.screen();
        pane.type("fg");
        pane.keys({"Enter"});
        // Once over the shell while it ran in the background, once again on the cursor's line.
        ASSERT_TRUE(wait_until([&] { return occurrences(pane.screen(), kPrompt) == 2; })) << pane.screen();
        const std::string cursor = pane.cursor();
        std::istringstream rows(pane.screen());
        std::string row;
        for (int y = std::stoi(cursor.substr(cursor.find(',') + 1)); y >= 0; --y) std::getline(rows, row);
        EXPECT_EQ(row, kPrompt) << pane.screen();
        pane.type("pw");
        pane.keys({"Enter"});
        ASSERT_TRUE(wait_until([&] { return pane.file("out").substr(0, 26) == "Started file import imp-1."; }))
            << pane.screen();
        pane.type("exit");
        pane.keys({"Enter"});
        pane.expect_terminal_restored("pw");
        api.verify();
    }
}

// A terminal's answer whose pieces come far apart is still no part of the password.
TEST(FileImportTerminal, AnAnswerInLatePiecesIsDropped) {
    FakeApi api;
    expect_one_off_import(api, "pw");
    TmuxPane pane(one_off(api));
    ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
    pane.type("p\x1b]11;rgb:1c1c");
    // Far past the wait that settles a lone Esc.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pane.type("/1c1c/1c1c\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pane.type("\\w");
    pane.keys({"Enter"});
    pane.expect_terminal_restored("1c1c");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    api.verify();
}

// What comes after the prompt's Enter, in the same write, stays in the terminal for the next
// reader, as after a shell's `read`, and a line there is a line: a `read` after it takes it at
// once. So where the kernel will put no byte back into the terminal, whatever the process's own
// rights say: a filter on its calls refuses it, or the rights it holds are those of a user
// namespace of its own, which the kernel does not count for a terminal outside it.
TEST(FileImportTerminal, WhatIsTypedAfterTheEnterStaysUnread) {
    const std::vector<std::pair<std::string, std::string>> seats = {
        {"its own terminal", ""},
        {"a filter refusing to put input back", "'" + probe_binary("no_tiocsti_probe") + "' env "},
        {"a user namespace", "unshare --user --map-root-user setsid env "},
    };
    for (const auto& [name, wrapper] : seats) {
        SCOPED_TRACE(name);
        FakeApi api;
        expect_one_off_import(api, "sec");
        TmuxPane pane(wrapper + one_off(api) + "; IFS= read -r rest; echo \"rest=[$rest]\"");
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        pane.write_at_once("sec\rret\r");
        ASSERT_TRUE(pane.wait_for_end()) << pane.screen();
        EXPECT_EQ(pane.file("out").substr(0, 26), "Started file import imp-1.");
        EXPECT_NE(pane.screen().find("rest=[ret]\n"), std::string::npos) << pane.screen();
        api.verify();
    }
}

// Ctrl-C stops the prompt after a password typed, and inside a stray answer of the terminal
// that never ends.
TEST(FileImportTerminal, CtrlCAndAnEmptyPasswordSendNothing) {
    FakeApi api;
    for (const std::string typed : {"secret", "\x1b]11;rgb:00"}) {
        TmuxPane pane(one_off(api));
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        pane.type(typed);
        pane.keys({"C-c"});
        pane.expect_terminal_restored("secret");
        EXPECT_EQ(pane.status(), 2);
        EXPECT_NE(pane.screen().find("harbrix: Stopped; nothing was sent."), std::string::npos) << pane.screen();
    }
    {
        TmuxPane pane(one_off(api));
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        pane.keys({"Enter"});
        pane.expect_terminal_restored("secret");
        EXPECT_EQ(pane.status(), 2);
        EXPECT_NE(pane.screen().find("harbrix: The password was empty."), std::string::npos) << pane.screen();
    }
    api.verify();
}

// The prompt takes what the file and standard-input routes take, and no more.
TEST(FileImportTerminal, AnAnswerAtTheLimitIsTakenAndOnePastItRefused) {
    const std::string longest(16384, 'x');
    // In pieces: tmux refuses a command much longer than one.
    const auto type_long = [](TmuxPane& pane, const std::string& text) {
        for (std::size_t at = 0; at < text.size(); at += 4000) pane.type(text.substr(at, 4000));
    };
    FakeApi api;
    expect_one_off_import(api, longest);
    {
        TmuxPane pane(one_off(api));
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        type_long(pane, longest);
        pane.keys({"Enter"});
        pane.expect_terminal_restored("xxxx");
        EXPECT_EQ(pane.status(), 0) << pane.screen();
        EXPECT_EQ(pane.file("out").substr(0, 26), "Started file import imp-1.");
    }
    {
        TmuxPane pane(one_off(api));
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        // A character past the limit, and more typed after it: all of it is read, none sent.
        type_long(pane, longest + "\u00e9yz");
        pane.keys({"Enter"});
        pane.expect_terminal_restored("xxxx");
        EXPECT_EQ(pane.status(), 2);
        EXPECT_NE(pane.screen().find("harbrix: The password is larger than 16384 bytes."), std::string::npos)
            << pane.screen();
    }
    api.verify();
}

TEST(FileImportTerminal, TheFormAsksOnlyForTheMissingValues) {
    FakeApi api;
    api.expect("POST", kTerminalImports)
        .body(R"({"application":")" + kTerminalApplication + R"(","connection":")" + kTerminalConnection +
              R"(","destinationPath":"/wp","dryRun":false,"schedule":{"type":"once"},"sourcePath":null})")
        .respond_json(201, terminal_job());
    TmuxPane pane(command(api, "--application " + kTerminalApplication + " --connection " + kTerminalConnection + " --confirm", false));
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    const std::string screen = pane.screen();
    EXPECT_NE(screen.find("Copy files from your old host"), std::string::npos);
    EXPECT_NE(screen.find("\u25b8 Environment uuid"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  Application folder to copy into"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Application uuid"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Saved connection"), std::string::npos) << screen;

    pane.type(" " + kTerminalEnvironment + " ");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("  ! Type the application folder to copy into")) << pane.screen();
    EXPECT_NE(pane.screen().find("\u25b8 Application folder to copy into"), std::string::npos) << pane.screen();
    pane.type(" /wp ");
    pane.keys({"Enter"});
    pane.expect_terminal_restored("tab next");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    EXPECT_NE(pane.screen().find("Started file import imp-1."), std::string::npos) << pane.screen();
    api.verify();
}

// A byte that is not UTF-8 typed into a field (a Latin-1 "é") is marked where it was typed and
// refused, the reason shown whole however wide it is, and nothing is sent until it is erased; the
// two bytes of a character that come 300 ms apart are that character.
TEST(FileImportTerminal, TheFormRefusesAByteThatIsNotUtf8AndJoinsACharacterSplitInTime) {
    FakeApi api;
    api.expect("POST", kTerminalImports)
        .body(R"({"application":")" + kTerminalApplication + R"(","connection":")" + kTerminalConnection +
              "\",\"destinationPath\":\"/caf\u00e9/x\",\"dryRun\":false,\"schedule\":{\"type\":\"once\"},"
              "\"sourcePath\":null}")
        .respond_json(201, terminal_job());
    TmuxPane pane(command(api,
                          "--environment " + kTerminalEnvironment + " --application " + kTerminalApplication +
                              " --connection " + kTerminalConnection + " --confirm",
                          false));
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    pane.write_at_once("/caf\xe9/x\r");
    ASSERT_TRUE(pane.wait_for_screen_while_running(
        "  ! The text typed holds bytes that are not UTF-8 text, shown as \ufffd; erase them,\n"
        "    set the terminal to UTF-8 and type them again.\n"))
        << pane.screen();
    EXPECT_NE(pane.screen().find("  > /caf\ufffd/x"), std::string::npos) << pane.screen();
    EXPECT_TRUE(api.requests().empty());
    pane.keys({"Left", "Left", "BSpace"});
    pane.write_apart("\xc3", std::chrono::milliseconds(300), "\xa9");
    ASSERT_TRUE(pane.wait_for_screen_while_running("  > /caf\u00e9/x")) << pane.screen();
    pane.keys({"Enter"});
    pane.expect_terminal_restored("tab next");
    EXPECT_EQ(pane.status(), 0) << pane.screen();
    api.verify();
}

// A terminal without cursor addressing (TERM dumb or unset) is asked nothing on a screen: the
// command answers as it does where there is no terminal.
TEST(FileImportTerminal, ADumbTerminalGetsNoForm) {
    for (const std::string term : {"TERM=dumb", "-u TERM"}) {
        SCOPED_TRACE(term);
        FakeApi api;
        TmuxPane pane("env " + term + " " + command(api, "--confirm", false));
        ASSERT_TRUE(pane.wait_for_end()) << pane.screen();
        EXPECT_EQ(pane.status(), 2);
        EXPECT_NE(pane.screen().find("in a terminal without --no-input it asks for them."), std::string::npos)
            << pane.screen();
        EXPECT_EQ(pane.screen().find("tab next"), std::string::npos) << pane.screen();
        api.verify();
    }
}

// In an interactive shell Ctrl-Z stops the form as it stops `less`, and `fg` brings it back
// drawn whole with what was typed; Esc and Ctrl-C in one write cancel it.
TEST(FileImportTerminal, CtrlZStopsTheFormAndFgBringsItBackWhole) {
    FakeApi api;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job(command(api, "--confirm", false));
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    pane.type("env-typed");
    ASSERT_TRUE(pane.wait_for_screen("  > env-typed")) << pane.screen();
    ASSERT_TRUE(pane.stop_with_ctrl_z_and_fg());
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    EXPECT_NE(pane.screen().find("Copy files from your old host"), std::string::npos) << pane.screen();
    EXPECT_NE(pane.screen().find("  > env-typed"), std::string::npos) << pane.screen();
    pane.write_at_once("\x1b\x03");
    ASSERT_TRUE(pane.wait_for_screen("status=2")) << pane.screen();
    EXPECT_NE(pane.screen().find("harbrix: Cancelled; nothing was sent."), std::string::npos) << pane.screen();
    pane.exit_shell("tab next");
    api.verify();
}

// The form with only the folder missing, and the import its answer "/wp" sends.
std::string folder_form(const FakeApi& api) {
    return command(api,
                   "--environment " + kTerminalEnvironment + " --application " + kTerminalApplication +
                       " --connection " + kTerminalConnection + " --confirm",
                   false);
}

Stub& expect_folder_import(FakeApi& api) {
    return api.expect("POST", kTerminalImports)
        .body(R"({"application":")" + kTerminalApplication + R"(","connection":")" + kTerminalConnection +
              R"(","destinationPath":"/wp","dryRun":false,"schedule":{"type":"once"},"sourcePath":null})")
        .respond_json(201, terminal_job());
}

// The screens whose last key sends a request: what each is run as, what it shows when ready, and
// what is typed before its last key.
struct AnsweredScreen {
    std::string name;
    std::function<std::string(const FakeApi&)> command;
    std::function<Stub&(FakeApi&)> expect_request;
    std::string ready;
    std::string typed;
};

std::vector<AnsweredScreen> answered_screens() {
    return {
        {"the hidden prompt", one_off, [](FakeApi& api) -> Stub& { return expect_one_off_import(api, "sec"); },
         kPrompt, "sec"},
        {"the form", folder_form, expect_folder_import, "tab next  enter continue  esc cancel", "/wp"},
    };
}

// Enter with Ctrl-C or Ctrl-\ in one read, as a slow link delivers them: the key acts as it does
// when it comes a moment later, when the terminal turns it into a signal to the job as it
// arrives. The whole job gets it, before the request that the Enter would send, a wrapper that
// does not exec harbrix too, which ends with it and never runs the rest of its line (save bash,
// which ignores the quit signal). Whoever takes the terminal then finds it given back: the normal
// screen, the cursor shown, the settings as the job found them. So too for a Ctrl-\ typed alone
// once the request is on its way.
TEST(FileImportTerminal, CtrlCOrQuitThatComesWithTheLastKeyEndsTheJobBeforeTheRequest) {
    for (const AnsweredScreen& screen : answered_screens()) {
        for (const InteractiveShell& shell : interactive_shells_on_one_cpu()) {
            for (const Wrapper& wrapper : wrappers_that_do_not_exec()) {
                for (const auto& [key, signal] : {std::pair<std::string, int>{"\r\x03", SIGINT},
                                                  {"\r\x1c", SIGQUIT},
                                                  {"\x1c", SIGQUIT}}) {
                    const bool alone = key == "\x1c";
                    SCOPED_TRACE(screen.name + ", " + wrapper.name + " from " + shell.name +
                                 (alone ? ", Ctrl-\\ alone" : signal == SIGINT ? ", Ctrl-C" : ", Ctrl-\\"));
                    const bool job_ends = signal == SIGINT || wrapper.dies_of_quit;
                    FakeApi api;
                    if (alone) screen.expect_request(api).held();
                    TmuxPane pane(shell.command);
                    pane.start_job_after_its_settings(wrapper.around(screen.command(api)));
                    ASSERT_TRUE(pane.wait_for_screen(screen.ready)) << pane.screen();
                    pane.type(screen.typed);
                    if (alone) {
                        pane.keys({"Enter"});
                        ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); })) << pane.screen();
                    }
                    pane.write_at_once(key);
                    // A terminal left raw would not take the shell's exit: the failure is said already.
                    if (!pane.job_ended_with_the_terminal_given_back(job_ends ? 128 + signal : 0)) continue;
                    EXPECT_EQ(pane.screen().find("\nNEXT-RAN") == std::string::npos, job_ends) << pane.screen();
                    EXPECT_EQ(api.requests().size(), alone ? 1U : 0U);
                    pane.exit_shell("tab next");
                }
            }
        }
    }
}

// What is typed after the last key, in the same write, is the next reader's, byte for byte (each
// Enter the line end the terminal makes of it) and however long: on the terminal harbrix has as
// its own, which takes a few keys back after they were looked at, and on one it only has open,
// without the right to put input into any terminal, where nothing after the last key is read at
// all.
TEST(FileImportTerminal, WhatIsTypedAfterTheLastKeyIsTheNextReadersWhole) {
    std::string flood;
    for (int line = 0; flood.size() < 30000; ++line) flood += fmt::format("{:09d}\r", line);
    // The terminal turns each Enter typed into the line end it gives a reader in line mode, the
    // same while the screen is up as after it.
    const auto as_lines = [](std::string typed) {
        std::replace(typed.begin(), typed.end(), '\r', '\n');
        return typed;
    };
    std::vector<AnsweredScreen> screens = answered_screens();
    // A paste is read in pieces up to its end marker, never past the key after it.
    screens.push_back(screens.back());
    screens.back().name = "the form with its value pasted";
    screens.back().typed = "\x1b[200~/wp\x1b[201~";
    for (const AnsweredScreen& screen : screens) {
        for (const bool own_terminal : {true, false}) {
            for (const std::string& after : {std::string("next\rline\r"), flood}) {
                SCOPED_TRACE(screen.name + (own_terminal ? ", its own terminal, " : ", another terminal, ") +
                             std::to_string(after.size()) + " bytes");
                FakeApi api;
                screen.expect_request(api);
                // The next reader takes the terminal's bytes in its usual mode, the one the screen
                // gives back and in which the bytes arrive that come after it ended, as a shell's
                // `read` takes them, only without the echo.
                TmuxPane pane(fmt::format("{}{}; stty -echo; head -c {} > got; stty \"$(cat before)\"",
                                          own_terminal ? "" : "setpriv --bounding-set -sys_admin setsid env ",
                                          screen.command(api), after.size()));
                ASSERT_TRUE(pane.wait_for_screen(screen.ready)) << pane.screen();
                pane.write_at_once(screen.typed + "\r" + after);
                ASSERT_TRUE(pane.wait_for_end()) << pane.screen();
                EXPECT_TRUE(pane.file("got") == as_lines(after)) << pane.file("got").size() << " bytes";
                api.verify();
            }
        }
    }
}

// Enter and Ctrl-Z in one read: the job stops before the request, as it would for a Ctrl-Z a
// moment later, and sends it once brought back with `fg`.
TEST(FileImportTerminal, CtrlZThatComesWithTheLastKeyStopsTheRunBeforeTheRequest) {
    for (const AnsweredScreen& screen : answered_screens()) {
        SCOPED_TRACE(screen.name);
        FakeApi api;
        screen.expect_request(api);
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(screen.command(api));
        ASSERT_TRUE(pane.wait_for_screen(screen.ready)) << pane.screen();
        pane.type(screen.typed);
        pane.write_at_once("\r\x1a");
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        EXPECT_TRUE(api.requests().empty());
        pane.type("fg; echo status=$?");
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
        pane.exit_shell("tab next");
        api.verify();
    }
}

// The same as the first process of a PID namespace whose /proc was mounted for it (and so shows
// neither its group nor the terminal's): the kernel drops its own stop while the rest of its job
// stops, and it sends nothing, draws nothing and takes no time while the shell holds the
// terminal, until `fg`.
TEST(FileImportTerminal, CtrlZThatComesWithTheLastKeyStopsTheFirstProcessOfAPidNamespaceBeforeTheRequest) {
    for (const AnsweredScreen& screen : answered_screens()) {
        SCOPED_TRACE(screen.name);
        FakeApi api;
        screen.expect_request(api);
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        std::string command = screen.command(api);
        command.insert(command.find("'" + harbrix_binary() + "'"), "unshare --pid --fork --mount-proc ");
        pane.start_job(command);
        ASSERT_TRUE(pane.wait_for_screen(screen.ready)) << pane.screen();
        pane.type(screen.typed);
        pane.write_at_once("\r\x1a");
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        // A line that takes the shell a while: nothing is sent meanwhile.
        pane.type("sleep 1; echo waited");
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("\nwaited\nshell>")) << pane.screen();
        EXPECT_TRUE(api.requests().empty());
        EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on} #{cursor_flag}"}).out, "0 1\n");
        pane.type("fg; echo status=$?");
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
        pane.exit_shell("tab next");
        api.verify();
    }
}

// However the hidden prompt ends, its line is ended before the shell writes on: Enter with Ctrl-C
// in one read as the first process of a PID namespace (which cannot die of its own signal, and
// exits as a shell reports it), and a SIGTERM from outside while it waits for the password.
TEST(FileImportTerminal, TheHiddenPromptsLineIsEndedHoweverItEnds) {
    for (const bool in_pid_namespace : {true, false}) {
        SCOPED_TRACE(in_pid_namespace ? "Enter and Ctrl-C, the first process of a PID namespace" : "SIGTERM");
        FakeApi api;
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        std::string command = one_off(api);
        if (in_pid_namespace) {
            command.insert(command.find("'" + harbrix_binary() + "'"), "unshare --pid --fork --mount-proc ");
        }
        pane.start_job(command + "; echo status=$? NEXT-\"\"RAN");
        ASSERT_TRUE(pane.wait_for_screen(kPrompt)) << pane.screen();
        pane.type("sec");
        if (in_pid_namespace) {
            pane.write_at_once("\r\x03");
        } else {
            const std::string harbrix = harbrix_in_shell(pane);
            ASSERT_TRUE(wait_until(
                [&] { return read_file("/proc/" + harbrix + "/stat").find(") S ") != std::string::npos; }));
            ASSERT_EQ(::kill(std::stoi(harbrix), SIGTERM), 0);
        }
        ASSERT_TRUE(pane.wait_for_screen("NEXT-RAN\n")) << pane.screen();
        const std::string shown = pane.screen();
        EXPECT_NE(shown.find(kPrompt + "\n"), std::string::npos) << shown;
        const int status = in_pid_namespace ? 130 : 128 + SIGTERM;
        EXPECT_NE(shown.find(fmt::format("status={} NEXT-RAN", status)), std::string::npos) << shown;
        EXPECT_TRUE(api.requests().empty());
        pane.exit_shell("tab next");
    }
}

// A paste is text, whatever it holds: the suspend key's byte in it is dropped with the other
// control characters, and stops nothing.
TEST(FileImportTerminal, ASuspendKeyInsideAPasteIsDroppedAsText) {
    FakeApi api;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job(command(api, "--confirm", false));
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    pane.write_at_once("\x1b[200~/abc\x1a\x03\x1c" "def\x1b[201~");
    std::string shown;
    ASSERT_TRUE(wait_until([&] {
        shown = pane.screen();
        return shown.find("  > /abcdef") != std::string::npos || shown.find("Stopped") != std::string::npos;
    })) << shown;
    ASSERT_EQ(shown.find("Stopped"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  > /abcdef"), std::string::npos) << shown;
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.wait_for_screen("harbrix: Cancelled; nothing was sent.")) << pane.screen();
    pane.exit_shell("tab next");
    EXPECT_TRUE(api.requests().empty());
}

TEST(FileImportTerminal, EscCancelsTheForm) {
    FakeApi api;
    TmuxPane pane(command(api, "--confirm", false));
    ASSERT_TRUE(pane.wait_for_screen("tab next  enter continue  esc cancel")) << pane.screen();
    pane.keys({"BTab"});
    ASSERT_TRUE(pane.wait_for_screen("\u25b8 Application folder to copy into")) << pane.screen();
    pane.keys({"Escape"});
    pane.expect_terminal_restored("tab next");
    EXPECT_EQ(pane.status(), 2);
    EXPECT_NE(pane.screen().find("harbrix: Cancelled; nothing was sent."), std::string::npos) << pane.screen();
    api.verify();
}

}  // namespace
}  // namespace files_import_terminal_test
}  // namespace harbrix::testing
