#pragma once
// Key and paste events, and the decoder that turns the bytes a terminal sends into them.
//
// The decoder is pure: feed it whatever bytes arrived, in any slicing, and it hands back the
// events they complete. A lone Esc cannot be told from the start of a sequence until a short
// wait passes with nothing more; the reader then calls flush(). A bracketed paste whose end
// never comes (the rest went elsewhere while the process was stopped) is ended by the reader
// after a longer wait with nothing more, through end_open_paste().
//
// Terminals also send strings nobody typed: the answers to queries (colours, versions,
// capabilities), often to another program that asked and went away, and not always in one
// piece. The decoder reads those control strings and sequences whole, however far apart their
// pieces come, and drops them, so none of their bytes becomes a key. No answer holds a control
// key: Enter, Tab, Backspace, Ctrl-C and the like typed while one is open end it and read as
// themselves.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Text the user pasted, delivered whole when the terminal brackets pastes. Always valid UTF-8:
// bytes that are not are each replaced by U+FFFD, and `had_invalid_bytes` says there were some.
struct PasteEvent {
    std::string text;
    bool had_invalid_bytes = false;
    friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// Typed bytes that are no UTF-8 character (a terminal set to another encoding sent them, such
// as a Latin-1 "ä"), one event for each byte that starts none. No key: screens pass over it as
// they always dropped such bytes, but a password being typed, which nobody sees, must not lose
// a character unnoticed, and refuses itself instead.
struct UndecodableEvent {
    friend bool operator==(const UndecodableEvent&, const UndecodableEvent&) = default;
};

struct ResizeEvent {
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;
    friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

using TerminalEvent = std::variant<KeyEvent, PasteEvent, ResizeEvent, UndecodableEvent>;

[[nodiscard]] KeyEvent make_key(KeyCode code, std::uint8_t modifiers = kNoModifier);
[[nodiscard]] KeyEvent make_char_key(char32_t ch, std::uint8_t modifiers = kNoModifier);

// `letter` (lower case) with exactly the Control modifier: Ctrl-U, say, but not Ctrl-Alt-U or
// Ctrl-Shift-U, which are other keys.
[[nodiscard]] bool is_control_key(const KeyEvent& key, char32_t letter);
// Ctrl-C, which stops whatever is asking, on every screen and prompt.
[[nodiscard]] bool is_interrupt_key(const KeyEvent& key);
// A character typed as text: no Control and no Alt with it (Shift is part of the character).
[[nodiscard]] bool is_typed_char(const KeyEvent& key);

// The keys that end a screen besides Ctrl-C, which ends every one.
using QuitKeys = std::function<bool(const KeyEvent&)>;

// The control bytes (0x00 to 0x1F, one bit each) that read as keys of their own after an Esc
// rather than as that key with Alt: Ctrl-C, and whichever of a screen's quit keys is a control
// key, so that Esc typed just before them never keeps them from ending the screen.
using ControlBytes = std::uint32_t;
[[nodiscard]] ControlBytes control_bytes_alone_after_escape(const QuitKeys& quit = {});

class KeyDecoder {
  public:
    // A paste longer than this keeps only its first bytes; the rest is read and dropped.
    static constexpr std::size_t kPasteLimit = 8 * 1024 * 1024;

    // `alone` says which control bytes after an Esc read as the Esc key and then themselves;
    // every other one makes an Alt key with the Esc (Alt-Enter, Ctrl-Alt-A).
    explicit KeyDecoder(ControlBytes alone = control_bytes_alone_after_escape()) : alone_after_escape_(alone) {}

    // Decodes `bytes` after whatever was held back, appending the completed events.
    void feed(std::string_view bytes, std::vector<TerminalEvent>& events);
    // True while bytes are held back that the short wait settles: a lone Esc, alone or with a
    // character still arriving, or a partial character. Not for an open control string or
    // sequence, which waits for its end however long it takes, nor for a paste.
    [[nodiscard]] bool waiting() const;
    // After the short wait: a held lone Esc becomes the Esc key (with a character cut short
    // after it, that character is undecodable); a partial character is undecodable. Nothing
    // while waiting() is false.
    void flush(std::vector<TerminalEvent>& events);

    // True while a bracketed paste is open.
    [[nodiscard]] bool in_paste() const;
    // Ends an open paste whose end marker never came: what came of it is the paste.
    void end_open_paste(std::vector<TerminalEvent>& events);

    // How many of the bytes `next` still belong to the open paste, up to and with its end
    // marker (0 while none is open): what a judge of bytes read already takes as the paste,
    // leaving the keys after it.
    [[nodiscard]] std::size_t paste_part(std::string_view next) const;
    // How many bytes may still come into the open paste without passing its end marker: the
    // marker's length, less what of it the bytes held back may have begun (0 while none is
    // open). A reader that takes no more than that never takes the keys typed after the paste.
    [[nodiscard]] std::size_t paste_room() const;

  private:
    enum class Step { Done, NeedMore };
    Step decode_one(std::string_view input, std::size_t& used, std::vector<TerminalEvent>& events,
                    bool at_end);
    Step decode_escape(std::string_view input, std::size_t& used,
                       std::vector<TerminalEvent>& events, bool at_end);
    // Reads from `input` as part of the open control string, up to and with its terminator,
    // or up to a typed key that ends it.
    Step skip_string(std::string_view input, std::size_t& used, std::vector<TerminalEvent>& events);
    // Ends the open control string without its terminator.
    void end_string_cut_short(std::vector<TerminalEvent>& events);
    void decode_pending(std::vector<TerminalEvent>& events, bool at_end);
    void feed_paste(std::vector<TerminalEvent>& events);

    ControlBytes alone_after_escape_;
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
