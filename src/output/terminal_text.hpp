#pragma once

#include <string>
#include <string_view>

namespace harbrix::platform {
class OutputStream;
}

namespace harbrix {

// Text bound for a terminal loses its C0 and C1 control characters (line feed and tab stay),
// so that a name or message from the API or a file cannot move the cursor, retitle the window
// or write to the clipboard. Bytes that are not UTF-8 in the C1 range go too.
std::string strip_terminal_controls(std::string_view text);

// Writes the text, stripped of control characters when the stream is a terminal.
void write_text(platform::OutputStream& stream, std::string_view text);

}  // namespace harbrix
