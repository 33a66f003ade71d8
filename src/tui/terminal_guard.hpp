#pragma once
// Taking the terminal for a full-screen interaction and giving it back on every way out.
//
//   auto guard = tui::TerminalGuard::take(/*bracketed_paste=*/true);
//   if (!guard) return guard.failure();
//   ... draw and read events ...
//   // the terminal is given back when `guard` goes, or earlier through guard->release()
//
// Besides the guard object, a fatal internal error (std::terminate) and every signal that ends
// the process (platform/signals.hpp) give the terminal back before the process ends, so the
// user is never left on a blank alternate screen without echo. A stop (SIGTSTP) gives it back
// too, until the process is continued in the foreground and takes it again.

#include <functional>
#include <string_view>

#include "core/result.hpp"
#include "platform/io.hpp"
#include "platform/terminal.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// True when TERM names a terminal that can draw a screen: set, not empty and not "dumb". A dumb
// terminal has no cursor addressing and no alternate screen, so a screen there gets what it gets
// where there is no terminal at all.
[[nodiscard]] bool terminal_can_draw(const platform::Environment& env);

// Installs the restore hooks, then raw mode, the alternate screen and, when asked, bracketed
// paste. On failure the terminal is given back as far as it was taken and the failure reads
// "the screen could not take the terminal: <cause>". While the terminal is taken, a request the
// screen waits on gives up as soon as Ctrl-C is typed (platform::TypedKeysWatch), or a key of
// `quit`: the screen then reads that key and ends as it always does on it.
Status take_terminal(bool bracketed_paste, platform::TerminalPorts ports = {}, QuitKeys quit = {});

// Gives the terminal back: bracketed paste off, raw mode off, alternate screen left. Never
// fails and is safe to call when the terminal was taken only partly, or not at all.
void release_terminal(platform::TerminalPorts ports = {});

// Whether the bytes typed hold Ctrl-C or a key of `quit` (press or repeat), as the screen will
// read them: the judge of a taken terminal (platform::TypedKeysJudge), which takes them a piece
// at a time.
class TypedKeysJudgement {
  public:
    explicit TypedKeysJudgement(QuitKeys quit);
    // Judges `more` after what came before it since the last `from_start`.
    platform::TypedVerdict judge(std::string_view more, bool from_start, bool settled);
    // Whether `key` ends the screen: Ctrl-C or a key of `quit`, pressed or repeated.
    [[nodiscard]] bool ends_screen(const KeyEvent& key) const;

  private:
    QuitKeys quit_;
    KeyDecoder decoder_;
    bool stop_ = false;
};

// The std::terminate handler installed by take_terminal: releases the terminal, then runs the
// handler that was in force when the terminal was taken, so the fatal error's report lands on
// the normal screen in cooked mode. Repeated takes stack: each adds one release.
[[noreturn]] void terminal_restore_hook();

// Owns the taken terminal and releases it when it goes.
class TerminalGuard {
  public:
    static Result<TerminalGuard> take(bool bracketed_paste, platform::TerminalPorts ports = {}, QuitKeys quit = {});
    TerminalGuard(TerminalGuard&& other) noexcept;
    TerminalGuard& operator=(TerminalGuard&&) = delete;
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;
    ~TerminalGuard();

    void release();
    [[nodiscard]] platform::TerminalPorts ports() const { return ports_; }

  private:
    explicit TerminalGuard(platform::TerminalPorts ports) : ports_(ports) {}
    platform::TerminalPorts ports_;
    bool held_ = true;
};

// A drawing error of a screen, worded for the user: the screen's prefix and the cause.
[[nodiscard]] CommandFailure make_watch_screen_draw_failure(std::string_view cause);
[[nodiscard]] CommandFailure make_setup_wizard_draw_failure(std::string_view cause);
[[nodiscard]] CommandFailure make_environment_chooser_draw_failure(std::string_view cause);
[[nodiscard]] CommandFailure make_folder_chooser_draw_failure(std::string_view cause);

}  // namespace harbrix::tui
