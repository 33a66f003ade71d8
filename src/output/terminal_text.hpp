#pragma once

#include <string>
#include <string_view>

namespace harbrix::platform {
class OutputStream;
}

namespace harbrix {

// Text bound for a terminal loses its C0 and C1 control characters (line feed and tab stay),
// so that a name or message from the API or a file cannot move the cursor, retitle the window
// or write to the clipboard, and the bidirectional controls (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), so that it cannot reorder what a row shows. Bytes that are
// not UTF-8 in the C1 range go too. A value set in with inline_value() shows its control
// characters as escapes instead.
std::string strip_terminal_controls(std::string_view text);

// A value from outside (a key's name the API gave, say) set into a line of the program's own
// layout. The program's line feeds start rows; a value's must not. A value that holds a
// control character comes back marked, so that on a terminal its line feeds, carriage returns,
// tabs and other controls are shown as escapes ("\n", "\r", "\t", "\x1b", "\u009b") inside
// the row, while write_text still passes it byte for byte elsewhere; any other value comes
// back as it is. Only for text that goes to a stream through write_text (the mark is not
// UTF-8), never into a JSON document or a request.
std::string inline_value(std::string_view value);

// A value as a terminal shows it inside a row: its controls as escapes, the rest stripped as
// strip_terminal_controls() strips text.
std::string escape_terminal_value(std::string_view value);

// Text with values marked by inline_value(), as a pipe or a file gets it: the values' bytes
// without their marks.
std::string unmarked_text(std::string_view text);

// The one way text reaches one of the program's output streams: stripped of control
// characters when the stream is a terminal, byte for byte otherwise (the values marked by
// inline_value() included, without their mark).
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
