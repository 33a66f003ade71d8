#pragma once
// A password typed at the terminal without an echo: the line is read key by key in raw mode,
// so nothing of it is shown and Ctrl-C arrives as a key rather than ending the process with
// the terminal left raw.

#include <cstddef>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// Reads keys until Enter and gives back what was typed (never empty, at most `maximum` bytes,
// in a buffer that never moved); the caller shows the label before and ends the line after,
// however the reading ended. Backspace removes the last character; Ctrl-C stops with "Stopped;
// nothing was sent."; Enter on nothing with "The password was empty."; Enter after more than
// `maximum` bytes with "The password is larger than {maximum} bytes."; a terminal that cannot be
// read with "the terminal could not be read: {}" (all exit 2). What was typed is wiped on every
// refusal, and the terminal's mode is put back on every way out.
Result<std::string> read_hidden_password(std::size_t maximum, platform::TerminalPorts ports = {});

// The line being typed, one event at a time. Only characters typed without Control or Alt are
// text: nothing on the screen shows what a control key would have added. Ctrl-U clears the
// line, as a terminal's own line editing does; other control keys do nothing. Whatever is
// still held is wiped when the line goes.
class HiddenLine {
  public:
    explicit HiddenLine(std::size_t maximum);
    HiddenLine(const HiddenLine&) = delete;
    HiddenLine& operator=(const HiddenLine&) = delete;
    ~HiddenLine();

    // Nothing while the line goes on; the answer or the refusal once Enter or Ctrl-C ends it.
    std::optional<Result<std::string>> take(const TerminalEvent& event);

  private:
    std::size_t maximum_;
    std::string typed_;
    // Past the limit the answer is refused, but only at Enter: the keys typed up to there are
    // read and dropped, so that none of them reaches whatever reads the terminal next.
    bool too_long_ = false;
};

}  // namespace harbrix::tui
