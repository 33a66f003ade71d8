/*
 * Edits a one-line text field kept as UTF-8, with its cursor counted in characters while the
 * string is edited in bytes. Each edit asks position_of for the cursor's byte and the text's
 * length, changes both along with the text, and hands them to remember, so the next key need not
 * count the whole text again. Bytes that are not UTF-8 are replaced on the way in, which lets the
 * steps from character to character rely on whole characters. The replacement mark stays in the
 * text, where text_field_refusal finds it.
 */
#include "tui/form/text.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/utf8.hpp"

namespace harbrix::tui {
namespace form_text {
namespace {

// U+FFFD, which a paste's bytes that are not UTF-8 become too.
constexpr char32_t kUndecodableMark = U'\uFFFD';
constexpr std::string_view kUndecodableMarkText = "\xEF\xBF\xBD";

// The cursor in bytes and the text's length in characters, counted again only when the field
// changed since its last edit.
struct Position {
    // Must lie on the first byte of a character or at the end of the text, as insertions and
    // removals start there.
    std::size_t cursor_byte = 0;
    std::size_t length = 0;
};

// Compares the stored size and cursor with the field's own, then checks that the stored byte is
// inside the text and does not fall in the middle of a character. It costs the same however long
// the text is.
bool counted_still_holds(const FormTextField& field) {
    const FormTextField::Counted& counted = field.counted;
    return counted.known && counted.size == field.text.size() && counted.cursor == field.cursor &&
           counted.cursor_byte <= field.text.size() && counted.cursor <= counted.length &&
           (counted.cursor_byte == field.text.size() || !utf8::is_continuation_byte(field.text[counted.cursor_byte]));
}

Position position_of(FormTextField& field) {
    if (counted_still_holds(field)) return {field.counted.cursor_byte, field.counted.length};
    Position position;
    position.length = utf8::count_code_points(field.text);
    // A cursor set past the end is pulled back to it before its byte is looked up: 9 in a text of
    // 4 characters becomes 4.
    field.cursor = std::min(field.cursor, position.length);
    position.cursor_byte = utf8::byte_offset_of(field.text, field.cursor);
    return position;
}

// Call it after the edit and after moving the cursor, since it stores the size and cursor the next
// check is compared with.
void remember(FormTextField& field, const Position& position) {
    field.counted = {field.text.size(), field.cursor, position.cursor_byte, position.length, true};
}

// The start of the character before byte `at`; `at` is past at least one character.
std::size_t previous_character(std::string_view text, std::size_t at) {
    return utf8::last_character_start(text.substr(0, at));
}

// The byte after the character that starts at `at`; `at` is before at least one character.
std::size_t next_character(std::string_view text, std::size_t at) {
    do {
        ++at;
    } while (at < text.size() && utf8::is_continuation_byte(text[at]));
    return at;
}

}  // namespace
}  // namespace form_text

FormTextField make_text_field(std::string_view text) {
    FormTextField field;
    // After this the text may be longer than what was passed in, so the counts below are taken
    // from the field. "né" gives a size of 3, and a cursor and length of 2.
    field.text = utf8::replace_invalid_bytes(text);
    field.cursor = utf8::count_code_points(field.text);
    field.counted = {field.text.size(), field.cursor, field.text.size(), field.cursor, true};
    return field;
}

// Works on one code point at a time, so an "e" followed by a combining accent takes two
// Backspaces. True means the text changed; moving the cursor gives false.
bool apply_text_field_key(FormTextField& field, const KeyEvent& key) {
    using namespace form_text;
    Position at = position_of(field);
    const std::size_t size_before = field.text.size();
    switch (key.code) {
        case KeyCode::Backspace:
            if (field.cursor > 0) {
                // With the cursor after "né", byte 3, the character starts at byte 1: two bytes
                // go, while the cursor and the length each drop by one.
                std::size_t from = previous_character(field.text, at.cursor_byte);
                field.text.erase(from, at.cursor_byte - from);
                field.cursor -= 1;
                at = {from, at.length - 1};
            }
            break;
        case KeyCode::Left:
            if (field.cursor > 0) {
                field.cursor -= 1;
                at.cursor_byte = previous_character(field.text, at.cursor_byte);
            }
            break;
        case KeyCode::Right:
            if (field.cursor < at.length) {
                field.cursor += 1;
                at.cursor_byte = next_character(field.text, at.cursor_byte);
            }
            break;
        case KeyCode::Home:
            field.cursor = 0;
            at.cursor_byte = 0;
            break;
        case KeyCode::End:
            field.cursor = at.length;
            at.cursor_byte = field.text.size();
            break;
        case KeyCode::Delete:
            if (field.cursor < at.length) {
                std::size_t to = next_character(field.text, at.cursor_byte);
                // The cursor and its byte stay as they are, because the text after them moves up.
                field.text.erase(at.cursor_byte, to - at.cursor_byte);
                at.length -= 1;
            }
            break;
        case KeyCode::Char:
            // A control character is never text, whichever way it was typed.
            if (is_typed_char(key) && is_printable_char(key.ch)) {
                std::string encoded;
                utf8::append(encoded, key.ch);
                field.text.insert(at.cursor_byte, encoded);
                field.cursor += 1;
                at.cursor_byte += encoded.size();
                at.length += 1;
            }
            break;
        default:
            break;
    }
    remember(field, at);
    // Every edit adds or removes a character, so the size tells.
    return field.text.size() != size_before;
}

bool is_printable_char(char32_t ch) {
    // Leaves out the controls below 32, then 127 and the second control range up to 159. Space, at
    // 32, is kept.
    return ch >= 32 && !(ch >= 127 && ch <= 159);
}

std::string printable_text(std::string_view text) {
    std::string kept;
    std::string valid = utf8::replace_invalid_bytes(text);
    std::size_t at = 0;
    while (at < valid.size()) {
        auto ch = utf8::decode(std::string_view(valid).substr(at));
        // The result can be read without a check because the invalid bytes were replaced above.
        // Tabs and line breaks are dropped, so "a\tb\n" gives "ab".
        if (is_printable_char(ch->value)) {
            kept.append(valid, at, ch->length);
        }
        at += ch->length;
    }
    return kept;
}

void insert_pasted_text(FormTextField& field, std::string_view text) {
    using namespace form_text;
    Position at = position_of(field);
    std::string kept = printable_text(text);
    std::size_t added = utf8::count_code_points(kept);
    // Characters and bytes advance separately: pasting "a€" moves the cursor by 2 and its byte by
    // 4. The cursor ends up after the pasted text.
    field.text.insert(at.cursor_byte, kept);
    field.cursor += added;
    remember(field, {at.cursor_byte + kept.size(), at.length + added});
}

void insert_undecodable_mark(FormTextField& field) {
    using namespace form_text;
    // Goes in as a typed character would, at the cursor, so one Backspace removes it again.
    apply_text_field_key(field, make_char_key(kUndecodableMark));
}

std::optional<std::string> text_field_refusal(const FormTextField& field) {
    using namespace form_text;
    // A mark that the user typed or pasted as such is refused too, since it looks the same in the
    // text.
    if (field.text.find(kUndecodableMarkText) == std::string::npos) return std::nullopt;
    return fmt::format("The text typed holds bytes that are not UTF-8 text, shown as {}; erase them, set the "
                       "terminal to UTF-8 and type them again.",
                       kUndecodableMarkText);
}

std::size_t cursor_byte_offset(const FormTextField& field) {
    using namespace form_text;
    // The field is const here, so a count that no longer holds is made again on each call and not
    // stored, until the next edit does so.
    if (counted_still_holds(field)) return field.counted.cursor_byte;
    return utf8::byte_offset_of(field.text, field.cursor);
}

}  // namespace harbrix::tui
