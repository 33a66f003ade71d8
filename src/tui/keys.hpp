#pragma once
// Key and paste events, and the decoder that turns the bytes a terminal sends into them.
//
// The decoder is pure: feed it whatever bytes arrived, in any slicing, and it hands back the
// events they complete. A lone Esc cannot be told from the start of a sequence until a short
// wait passes with nothing more; the reader then calls flush().
//
// Terminals also send strings nobody typed: the answers to queries (colours, versions,
// capabilities), often to another program that asked and went away. The decoder reads those
// control strings whole and drops them, so none of their bytes becomes a key.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace harbrix::tui {

enum class KeyCode : std::uint8_t {
    Char,
    Enter,
    Tab,
    BackTab,  // Shift-Tab as the terminal reports it
    Backspace,
    Delete,
    Esc,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
};

// Modifier bits.
enum KeyModifier : std::uint8_t {
    kNoModifier = 0,
    kShift = 1,
    kControl = 2,
    kAlt = 4,
};

// Terminals without a key-release protocol only ever report presses; screens still skip
// releases so that they read the same on one that does.
enum class KeyKind : std::uint8_t { Press, Repeat, Release };

struct KeyEvent {
    KeyCode code = KeyCode::Char;
    // The character of a Char key (a Unicode scalar value); 0 for other keys.
    char32_t ch = 0;
    std::uint8_t modifiers = kNoModifier;
    KeyKind kind = KeyKind::Press;

    [[nodiscard]] bool has(KeyModifier modifier) const { return (modifiers & modifier) != 0; }
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Text the user pasted, delivered whole when the terminal brackets pastes. Always valid UTF-8.
struct PasteEvent {
    std::string text;
    friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

struct ResizeEvent {
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;
    friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

using TerminalEvent = std::variant<KeyEvent, PasteEvent, ResizeEvent>;

[[nodiscard]] KeyEvent make_key(KeyCode code, std::uint8_t modifiers = kNoModifier);
[[nodiscard]] KeyEvent make_char_key(char32_t ch, std::uint8_t modifiers = kNoModifier);

// `letter` (lower case) with exactly the Control modifier: Ctrl-U, say, but not Ctrl-Alt-U or
// Ctrl-Shift-U, which are other keys.
[[nodiscard]] bool is_control_key(const KeyEvent& key, char32_t letter);
// Ctrl-C, which stops whatever is asking, on every screen and prompt.
[[nodiscard]] bool is_interrupt_key(const KeyEvent& key);
// A character typed as text: no Control and no Alt with it (Shift is part of the character).
[[nodiscard]] bool is_typed_char(const KeyEvent& key);

class KeyDecoder {
  public:
    // A paste longer than this keeps only its first bytes; the rest is read and dropped.
    static constexpr std::size_t kPasteLimit = 8 * 1024 * 1024;

    // Decodes `bytes` after whatever was held back, appending the completed events.
    void feed(std::string_view bytes, std::vector<TerminalEvent>& events);
    // True while bytes are held back that a short wait would settle (a lone Esc, a partial
    // sequence or character, a control string still open). A paste in progress waits for its
    // end instead.
    [[nodiscard]] bool waiting() const;
    // After the short wait: a held lone Esc becomes the Esc key, a partial sequence becomes
    // Alt with its "[" or "O" followed by its other bytes as typed, a partial character is
    // dropped. A control string's introducer with nothing after it becomes Alt with that key
    // (Alt-] or Alt-P, say); a string cut short with more after its introducer is dropped.
    void flush(std::vector<TerminalEvent>& events);

  private:
    enum class Step { Done, NeedMore };
    Step decode_one(std::string_view input, std::size_t& used, std::vector<TerminalEvent>& events,
                    bool at_end);
    Step decode_escape(std::string_view input, std::size_t& used,
                       std::vector<TerminalEvent>& events, bool at_end);
    // Reads from `input` as part of the open control string, up to and with its terminator.
    Step skip_string(std::string_view input, std::size_t& used, std::vector<TerminalEvent>& events,
                     bool at_end);
    // Ends the open control string without its terminator.
    void end_string_cut_short(std::vector<TerminalEvent>& events);
    void decode_pending(std::vector<TerminalEvent>& events, bool at_end);
    void feed_paste(std::vector<TerminalEvent>& events);

    std::string pending_;
    // The control string being dropped: the byte that opened it after Esc, and whether any
    // byte followed that. Nothing of its body is kept, however long it runs.
    bool in_string_ = false;
    char string_introducer_ = 0;
    bool string_has_body_ = false;
    bool in_paste_ = false;
    std::string paste_;
    bool paste_truncated_ = false;
};

}  // namespace harbrix::tui
