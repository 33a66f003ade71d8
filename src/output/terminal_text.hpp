#pragma once

#include <string>
#include <string_view>

namespace harbrix::platform {
class OutputStream;
}

namespace harbrix {

// Text bound for a terminal loses its C0 and C1 control characters (line feed and tab stay),
// so that a name or message from the API or a file cannot move the cursor, retitle the window
// or write to the clipboard, and the bidirectional controls (core/controls.hpp), so that it cannot
// reorder what a row shows. Bytes that are not UTF-8 in the C1 range go too. A value in a text
// answer (output/text.hpp) shows its control characters as escapes instead.
std::string strip_terminal_controls(std::string_view text);

// A value as a terminal shows it inside a row: its controls as escapes ("\n", "\r", "\t",
// "\x1b", "\u009b"), the rest stripped as strip_terminal_controls() strips text.
std::string escape_terminal_value(std::string_view value);

// The one way text of the program's own reaches one of its output streams: stripped of control
// characters when the stream is a terminal, byte for byte otherwise. A text answer goes through
// show_text (output/text.hpp).
void write_text(platform::OutputStream& stream, std::string_view text);

// Passes text that arrives in pieces (another program's output, read as it comes) to a stream
// as write_text would pass it whole. On a terminal a character cut at a piece's end waits for
// its last bytes, so that it is neither split nor taken for stray bytes and dropped; the rest
// of each piece is written at once.
class TerminalTextRelay {
public:
    explicit TerminalTextRelay(platform::OutputStream& stream) : stream_(stream) {}
    TerminalTextRelay(const TerminalTextRelay&) = delete;
    TerminalTextRelay& operator=(const TerminalTextRelay&) = delete;
    // Writes what is still held back.
    ~TerminalTextRelay() { finish(); }

    void pass(std::string_view piece);
    // Writes what is held back, whole or not: the text ended there.
    void finish();

private:
    platform::OutputStream& stream_;
    std::string held_;
};

}  // namespace harbrix
