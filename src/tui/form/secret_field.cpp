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

void erase_last_word(SecretBuffer& secret) {
    while (ends_with_space(secret.view())) secret.pop_back();
    while (!secret.empty() && !ends_with_space(secret.view())) secret.pop_back();
}

void append_character(SecretBuffer& secret, char32_t ch) {
    std::string typed;
    WipedOnExit wiped(typed);
    utf8::append(typed, ch);
    secret.append(typed);
}

// True when the password grew past `maximum` bytes; it is then wiped.
bool wipe_if_too_long(SecretBuffer& secret, std::size_t maximum) {
    if (secret.view().size() <= maximum) return false;
    secret.clear();
    return true;
}

}  // namespace
}  // namespace form_secret_field

void apply_secret_key(SecretBuffer& secret, const KeyEvent& key) {
    using namespace form_secret_field;
    if (is_typed_char(key)) {
        append_character(secret, key.ch);
    } else if (is_control_key(key, U'u')) {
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

void apply_limited_secret_key(SecretBuffer& secret, bool& too_long, const KeyEvent& key, std::size_t maximum) {
    using namespace form_secret_field;
    if (too_long) {
        too_long = !is_control_key(key, U'u');
        return;
    }
    apply_secret_key(secret, key);
    too_long = wipe_if_too_long(secret, maximum);
}

void append_pasted_secret(SecretBuffer& secret, bool& too_long, std::string_view text, std::size_t maximum) {
    using namespace form_secret_field;
    if (too_long) return;
    std::string printable = printable_text(text);
    WipedOnExit wiped(printable);
    secret.append(printable);
    too_long = wipe_if_too_long(secret, maximum);
}

}  // namespace harbrix::tui
