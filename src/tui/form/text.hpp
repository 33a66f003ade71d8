#pragma once
// The editable one-line text field and the filter that keeps pastes on one line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tui/keys.hpp"

namespace harbrix::tui {

struct FormTextField {
    std::string text;        // UTF-8
    std::size_t cursor = 0;  // in characters, 0 to the number of characters

    // Where the last edit left the cursor in bytes and how many characters the text held then,
    // so that a key costs what it changes, not a count of the whole text. It is trusted only
    // while `text` has the size and `cursor` the value it was counted for; a field whose text
    // is set anew is made with make_text_field.
    struct Counted {
        std::size_t size = 0;
        std::size_t cursor = 0;
        std::size_t cursor_byte = 0;
        std::size_t length = 0;
        bool known = false;
    };
    Counted counted;
};

// A field holding `text` with the cursor after its last character.
[[nodiscard]] FormTextField make_text_field(std::string_view text);

// Edits the field: Backspace, Delete, Left, Right, Home, End, and characters typed without
// Control or Alt. Other keys change nothing. True when the text changed.
bool apply_text_field_key(FormTextField& field, const KeyEvent& key);

// Inserts the printable characters of a paste at the cursor, one after another.
void insert_pasted_text(FormTextField& field, std::string_view text);

// A typed byte that is no UTF-8 character (a terminal set to another encoding sent it) is never
// dropped from a field unseen: it leaves this mark where it was typed, as such bytes of a paste
// do, and a field holding the mark is refused until it is erased, so that nothing is taken that
// was not typed.
void insert_undecodable_mark(FormTextField& field);
// Why the field cannot be taken as it stands: it holds bytes that were not UTF-8 text.
[[nodiscard]] std::optional<std::string> text_field_refusal(const FormTextField& field);

// The byte offset in `text` of the character the cursor points at (the text's size at the end).
[[nodiscard]] std::size_t cursor_byte_offset(const FormTextField& field);

// Printable: code point 32 or more and outside DEL and the C1 controls (127 to 159). So line
// breaks, tabs and escapes are dropped and a paste never adds a line.
[[nodiscard]] bool is_printable_char(char32_t ch);
[[nodiscard]] std::string printable_text(std::string_view text);

}  // namespace harbrix::tui
