#include "tui/form/text.hpp"

#include <algorithm>

#include "core/utf8.hpp"

namespace harbrix::tui {
namespace form_text {
namespace {

void insert_char(FormTextField& field, char32_t ch) {
    std::string encoded;
    utf8::append(encoded, ch);
    field.text.insert(utf8::byte_offset_of(field.text, field.cursor), encoded);
    field.cursor += 1;
}

// Removes the character at `index`; the caller has checked that there is one.
void remove_char(FormTextField& field, std::size_t index) {
    std::size_t from = utf8::byte_offset_of(field.text, index);
    std::size_t to = utf8::byte_offset_of(field.text, index + 1);
    field.text.erase(from, to - from);
}

}  // namespace
}  // namespace form_text

FormTextField make_text_field(std::string_view text) {
    FormTextField field;
    field.text = utf8::replace_invalid_bytes(text);
    field.cursor = utf8::count_code_points(field.text);
    return field;
}

void apply_text_field_key(FormTextField& field, const KeyEvent& key) {
    using namespace form_text;
    std::size_t length = utf8::count_code_points(field.text);
    field.cursor = std::min(field.cursor, length);
    switch (key.code) {
        case KeyCode::Backspace:
            if (field.cursor > 0) {
                field.cursor -= 1;
                remove_char(field, field.cursor);
            }
            break;
        case KeyCode::Left:
            if (field.cursor > 0) {
                field.cursor -= 1;
            }
            break;
        case KeyCode::Right:
            if (field.cursor < length) {
                field.cursor += 1;
            }
            break;
        case KeyCode::Home:
            field.cursor = 0;
            break;
        case KeyCode::End:
            field.cursor = length;
            break;
        case KeyCode::Delete:
            if (field.cursor < length) {
                remove_char(field, field.cursor);
            }
            break;
        case KeyCode::Char:
            // A control character is never text, whichever way it was typed.
            if (!key.has(kControl) && !key.has(kAlt) && is_printable_char(key.ch)) {
                insert_char(field, key.ch);
            }
            break;
        default:
            break;
    }
}

bool is_printable_char(char32_t ch) {
    return ch >= 32 && !(ch >= 127 && ch <= 159);
}

std::string printable_text(std::string_view text) {
    std::string kept;
    std::string valid = utf8::replace_invalid_bytes(text);
    std::size_t at = 0;
    while (at < valid.size()) {
        auto ch = utf8::decode(std::string_view(valid).substr(at));
        if (is_printable_char(ch->value)) {
            kept.append(valid, at, ch->length);
        }
        at += ch->length;
    }
    return kept;
}

void insert_pasted_text(FormTextField& field, std::string_view text) {
    field.cursor = std::min(field.cursor, utf8::count_code_points(field.text));
    std::string kept = printable_text(text);
    field.text.insert(utf8::byte_offset_of(field.text, field.cursor), kept);
    field.cursor += utf8::count_code_points(kept);
}

}  // namespace harbrix::tui
