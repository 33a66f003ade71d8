#pragma once
// Which characters act on a terminal instead of showing. Escaping a value, stripping text for a
// terminal and measuring the columns text takes all ask this one place, so that what a row
// shows and what its padding counts cannot disagree about a character.

namespace harbrix {

enum class ControlKind {
    None,           // a character that shows (or joins the one before it)
    C0,             // U+0000 to U+001F and DEL: line feed, tab, carriage return, escape ...
    C1,             // U+0080 to U+009F: CSI, NEL ...
    Bidirectional,  // sets or ends a direction of text, so it could reorder what a row shows
};

// The characters that set or end a direction of text: U+061C, U+200E and U+200F, U+202A to
// U+202E, U+2066 to U+2069.
[[nodiscard]] constexpr bool is_bidirectional_control(char32_t ch) {
    return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
           (ch >= 0x2066 && ch <= 0x2069);
}

[[nodiscard]] constexpr ControlKind control_kind(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return ControlKind::C0;
    if (ch >= 0x80 && ch < 0xA0) return ControlKind::C1;
    if (is_bidirectional_control(ch)) return ControlKind::Bidirectional;
    return ControlKind::None;
}

// A byte that starts no character but would be a C1 control to a terminal reading 8-bit codes.
[[nodiscard]] constexpr bool is_c1_byte(unsigned char byte) { return byte >= 0x80 && byte < 0xA0; }

}  // namespace harbrix
