#pragma once
// A password typed at the terminal without an echo: the line is read key by key in raw mode,
// so nothing of it is shown and Ctrl-C arrives as a key rather than ending the process with
// the terminal left raw.

#include <cstddef>
#include <string>

#include "core/result.hpp"
#include "platform/terminal.hpp"

namespace harbrix::tui {

// Reads keys until Enter and gives back what was typed (never empty, at most `maximum` bytes,
// in a buffer that never moved); the caller shows the label before and ends the line after,
// however the reading ended. Backspace removes the last character; Ctrl-C stops with "Stopped;
// nothing was sent."; Enter on nothing with "The password was empty."; Enter after more than
// `maximum` bytes with "The password is larger than {maximum} bytes."; a terminal that cannot be
// read with "the terminal could not be read: {}" (all exit 2). What was typed is wiped on every
// refusal, and the terminal's mode is put back on every way out.
Result<std::string> read_hidden_password(std::size_t maximum, platform::TerminalPorts ports = {});

}  // namespace harbrix::tui
