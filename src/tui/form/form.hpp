#pragma once
// What every form shares: the focus ring over the fields on screen, the per-field error
// list, and the reading of a key as a form action.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tui/keys.hpp"

namespace harbrix::tui {

enum class FormKeyAction : std::uint8_t {
    Next = 0,
    Previous = 1,
    Submit = 2,
    Cancel = 3,
    Interrupt = 4,
    None = 255,  // the key belongs to the focused field
};

[[nodiscard]] FormKeyAction classify_form_key(const KeyEvent& key);

struct FormFocus {
    std::vector<std::uint8_t> kinds;  // the field kinds on screen, in order
    std::size_t index = 0;
};

[[nodiscard]] std::uint8_t focused_field_kind(const FormFocus& focus);
// Both wrap around.
void focus_next_field(FormFocus& focus);
void focus_previous_field(FormFocus& focus);
// Focuses the first entry of that kind; no change when the kind is not on screen.
void focus_field_kind(FormFocus& focus, std::uint8_t kind);

// At most one message per field kind, in the order they were set.
struct FormErrors {
    std::vector<std::pair<std::uint8_t, std::string>> entries;
};

// Replaces the field's error (moving it to the end), or clears it when `message` is absent.
void set_field_error(FormErrors& errors, std::uint8_t kind, std::optional<std::string> message);
[[nodiscard]] std::optional<std::string_view> find_field_error(const FormErrors& errors,
                                                               std::uint8_t kind);

}  // namespace harbrix::tui
