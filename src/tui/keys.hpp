#pragma once
// Key and paste events, and the decoder that turns the bytes a terminal sends into them.
//
// The decoder is pure: feed it whatever bytes arrived, in any slicing, and it hands back the
// events they complete. A lone Esc cannot be told from the start of a sequence until a short
// wait passes with nothing more; the reader then calls flush().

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

class KeyDecoder {
  public:
    // A paste longer than this keeps only its first bytes; the rest is read and dropped.
    static constexpr std::size_t kPasteLimit = 8 * 1024 * 1024;

    // Decodes `bytes` after whatever was held back, appending the completed events.
    void feed(std::string_view bytes, std::vector<TerminalEvent>& events);
    // True while bytes are held back that a short wait would settle (a lone Esc, a partial
    // sequence or character). A paste in progress waits for its end instead.
    [[nodiscard]] bool waiting() const;
    // After the short wait: a held lone Esc becomes the Esc key, a partial sequence becomes
    // Alt with its "[" or "O" followed by its other bytes as typed, a partial character is
    // dropped.
    void flush(std::vector<TerminalEvent>& events);

  private:
    enum class Step { Done, NeedMore };
    Step decode_one(std::string_view input, std::size_t& used, std::vector<TerminalEvent>& events,
                    bool at_end);
    Step decode_escape(std::string_view input, std::size_t& used,
                       std::vector<TerminalEvent>& events, bool at_end);
    void feed_paste(std::vector<TerminalEvent>& events);

    std::string pending_;
    bool in_paste_ = false;
    std::string paste_;
    bool paste_truncated_ = false;
};

}  // namespace harbrix::tui
