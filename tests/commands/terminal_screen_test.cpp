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

#include "platform/process.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace {

using namespace std::chrono_literals;

std::string read_text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Polls with short sleeps; false when the condition never held within the bound.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds bound = 10s) {
    auto give_up = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < give_up) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// A tmux server of this test's own (its own socket, no user configuration), with one 80x24
// pane that runs the probe between two readings of the terminal's settings.
class ProbePane {
  public:
    ProbePane() {
        static std::atomic<int> counter{0};
        socket_ = "harbrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        std::string script = fmt::format(
            "cd '{0}' && stty -g > before && '{1}' --result result --pid pid; "
            "echo $? > status; stty -g > after; echo PROBE-ENDED; exec sleep 600",
            dir_.str(), probe_binary("form_probe"));
        // No status line, set before the pane exists so that it never changes size.
        auto started = tmux({"start-server", ";", "set-option", "-g", "status", "off", ";",
                             "new-session", "-d", "-x", "80", "-y", "24", script});
        EXPECT_EQ(started.exit_code, 0) << started.err;
    }
    ~ProbePane() { tmux({"kill-server"}); }
    ProbePane(const ProbePane&) = delete;
    ProbePane& operator=(const ProbePane&) = delete;

    platform::ProcessResult tmux(std::vector<std::string> args) {
        platform::ProcessLaunch launch;
        launch.program = "tmux";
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
        launch.deadline = 10s;
        return platform::run_process(launch);
    }

    std::string screen() { return tmux({"capture-pane", "-p"}).out; }
    void keys(std::vector<std::string> names) {
        names.insert(names.begin(), "send-keys");
        tmux(names);
    }
    void type(const std::string& text) { tmux({"send-keys", "-l", text}); }
    std::string cursor() { return tmux({"display-message", "-p", "#{cursor_x},#{cursor_y}"}).out; }

    bool wait_for_screen(const std::string& text) {
        return wait_until([&] { return screen().find(text) != std::string::npos; });
    }
    bool wait_for_form() { return wait_for_screen("Enter submit"); }
    bool wait_for_end() { return wait_for_screen("PROBE-ENDED"); }

    std::string file(const std::string& name) { return read_text(dir_.path() / name); }
    int status() { return std::stoi(file("status")); }

    // The probe ended and the terminal is as it was before, on its normal screen.
    void expect_terminal_restored() {
        ASSERT_TRUE(wait_for_end()) << screen();
        EXPECT_FALSE(file("before").empty());
        EXPECT_EQ(file("before"), file("after"));
        EXPECT_EQ(screen().find("Probe form"), std::string::npos) << screen();
        EXPECT_EQ(tmux({"display-message", "-p", "#{alternate_on}"}).out, "0\n");
    }

  private:
    TempDir dir_;
    std::string socket_;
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
}  // namespace harbrix::testing
