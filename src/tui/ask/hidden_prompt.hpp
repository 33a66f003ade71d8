#pragma once
// A password typed at the terminal without an echo: the line is read key by key in raw mode,
// so nothing of it is shown and Ctrl-C arrives as a key rather than ending the process with
// the terminal left raw.

#include <string>

#include "core/result.hpp"
#include "platform/io.hpp"
#include "platform/terminal.hpp"

namespace harbrix::tui {

// Writes `label` to `err`, reads keys until Enter and gives back what was typed (never empty).
// Backspace removes the last character; Ctrl-C stops with "Stopped; nothing was sent."; Enter
// on nothing with "The password was empty."; a terminal that cannot be read with "the terminal
// could not be read: {}" (all exit 2). The terminal's mode is put back and a line break written
// on every way out.
Result<std::string> prompt_hidden_password(platform::OutputStream& err, std::string_view label,
                                           platform::TerminalPorts ports = {});

}  // namespace harbrix::tui
