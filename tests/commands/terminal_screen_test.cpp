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
}

TEST(TerminalScreen, ResizingRedrawsForTheNewSize) {
    ProbePane pane;
    ASSERT_TRUE(pane.wait_for_form()) << pane.screen();
    pane.tmux({"resize-window", "-x", "60", "-y", "20"});
    ASSERT_TRUE(pane.wait_for_screen("size 60x20")) << pane.screen();
    pane.keys({"Enter"});
    pane.expect_terminal_restored();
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
