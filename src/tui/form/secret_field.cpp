/*
 * Edits a password at its end and holds it to a size limit. Keys and pastes are added first and
 * measured afterwards; a password that has grown too long is wiped and the reason kept in
 * `refused`. Both ways of refusing empty the buffer before they set the reason, so a refused
 * password is an empty one. While the reason stands, input is dropped until Ctrl-U lifts it.
 */
#include "tui/form/secret_field.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "tui/form/text.hpp"

namespace harbrix::tui {
namespace form_secret_field {
namespace {

bool ends_with_space(std::string_view text) { return !text.empty() && text.back() == ' '; }

// "correct horse  " becomes "correct ": the spaces at the end go first, then the word, and the
// space before it stays.
void erase_last_word(SecretBuffer& secret) {
    while (ends_with_space(secret.view())) secret.pop_back();
    while (!secret.empty() && !ends_with_space(secret.view())) secret.pop_back();
}

void append_character(SecretBuffer& secret, char32_t ch) {
    std::string typed;
    // Declared after the string, so it is destroyed first, while the string still exists.
    WipedOnExit wiped(typed);
    utf8::append(typed, ch);
    secret.append(typed);
}

// True when the password grew past `maximum` bytes; it is then wiped.
bool wipe_if_too_long(SecretBuffer& secret, std::size_t maximum) {
    // Counts bytes, not characters, and a password of exactly `maximum` bytes passes.
    if (secret.view().size() <= maximum) return false;
    secret.clear();
    return true;
}

void refuse_if_too_long(SecretBuffer& secret, SecretRefusal& refused, std::size_t maximum) {
    if (wipe_if_too_long(secret, maximum)) refused = SecretRefusal::TooLong;
}

}  // namespace
}  // namespace form_secret_field

void apply_secret_key(SecretBuffer& secret, const KeyEvent& key) {
    using namespace form_secret_field;
    if (is_typed_char(key)) {
        append_character(secret, key.ch);
    } else if (is_control_key(key, U'u')) {
        // Typed characters are tested first, and Alt-Backspace before plain Backspace, which would
        // otherwise match it and remove a single character.
        secret.clear();
    } else if (is_control_key(key, U'w') || (key.code == KeyCode::Backspace && key.has(kAlt))) {
        erase_last_word(secret);
    } else if (key.code == KeyCode::Backspace) {
        secret.pop_back();
    }
}

std::string password_too_long_message(std::size_t maximum) {
    return fmt::format("The password is larger than {} bytes.", maximum);
}

std::string secret_refusal_message(SecretRefusal refusal, std::size_t maximum) {
    switch (refusal) {
        case SecretRefusal::None:
            break;
        case SecretRefusal::TooLong:
            return password_too_long_message(maximum);
        case SecretRefusal::NotUtf8:
            return "The password typed holds bytes that are not UTF-8 text; set the terminal to UTF-8 and type it "
                   "again.";
    }
    return {};
}

void apply_limited_secret_key(SecretBuffer& secret, SecretRefusal& refused, const KeyEvent& key, std::size_t maximum) {
    using namespace form_secret_field;
    if (refused != SecretRefusal::None) {
        // Nothing is left to clear here, as the buffer was wiped when the refusal was set.
        if (is_control_key(key, U'u')) refused = SecretRefusal::None;
        return;
    }
    apply_secret_key(secret, key);
    refuse_if_too_long(secret, refused, maximum);
}

void refuse_undecodable_secret(SecretBuffer& secret, SecretRefusal& refused) {
    // The first reason stays, so a password already refused as too long keeps that message.
    if (refused != SecretRefusal::None) return;
    secret.clear();
    refused = SecretRefusal::NotUtf8;
}

void append_pasted_secret(SecretBuffer& secret, SecretRefusal& refused, std::string_view text, std::size_t maximum) {
    using namespace form_secret_field;
    if (refused != SecretRefusal::None) return;
    std::string printable = printable_text(text);
    WipedOnExit wiped(printable);
    // The paste goes in whole before it is measured. With a limit of 16384, 10 bytes pasted after
    // 16380 make 16390, and what was typed before is wiped along with the paste.
    secret.append(printable);
    refuse_if_too_long(secret, refused, maximum);
}

}  // namespace harbrix::tui
