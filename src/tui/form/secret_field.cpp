#include "tui/form/secret_field.hpp"

#include <string>
#include <string_view>

#include "core/secret_text.hpp"
#include "core/utf8.hpp"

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

}  // namespace harbrix::tui
