/*
 * Reads keys as form actions, moves the focus around the fields on screen and keeps their error
 * messages. The focus is an index into a list of field kinds. Errors are looked up by kind
 * instead, so they do not depend on where the focus is.
 */
#include "tui/form/form.hpp"

#include <algorithm>

namespace harbrix::tui {

FormKeyAction classify_form_key(const KeyEvent& key) {
    switch (key.code) {
        case KeyCode::Enter:
            return FormKeyAction::Submit;
        case KeyCode::Tab:
            // Shift-Tab goes back whether it arrives as Tab with Shift held or as BackTab.
            return key.has(kShift) ? FormKeyAction::Previous : FormKeyAction::Next;
        case KeyCode::BackTab:
            return FormKeyAction::Previous;
        case KeyCode::Esc:
            return FormKeyAction::Cancel;
        case KeyCode::Char:
            if (is_interrupt_key(key)) {
                return FormKeyAction::Interrupt;
            }
            return FormKeyAction::None;
        default:
            return FormKeyAction::None;
    }
}

std::uint8_t focused_field_kind(const FormFocus& focus) {
    return focus.kinds.at(focus.index);
}

void focus_next_field(FormFocus& focus) {
    if (focus.kinds.empty()) {
        return;
    }
    focus.index = (focus.index + 1) % focus.kinds.size();
}

void focus_previous_field(FormFocus& focus) {
    if (focus.kinds.empty()) {
        return;
    }
    std::size_t count = focus.kinds.size();
    // The count is added first because the index is unsigned: from 0 among 3 fields, (0 + 3 - 1) %
    // 3 gives 2, the last.
    focus.index = (focus.index + count - 1) % count;
}

void focus_field_kind(FormFocus& focus, std::uint8_t kind) {
    auto found = std::find(focus.kinds.begin(), focus.kinds.end(), kind);
    if (found != focus.kinds.end()) {
        focus.index = static_cast<std::size_t>(found - focus.kinds.begin());
    }
}

void set_field_error(FormErrors& errors, std::uint8_t kind, std::optional<std::string> message) {
    std::erase_if(errors.entries, [&](const auto& entry) { return entry.first == kind; });
    if (message) {
        errors.entries.emplace_back(kind, std::move(*message));
    }
}

std::optional<std::string_view> find_field_error(const FormErrors& errors, std::uint8_t kind) {
    for (const auto& [entry_kind, message] : errors.entries) {
        if (entry_kind == kind) {
            // The view points into `errors`, so it must not be kept past a change to the entries.
            return std::string_view(message);
        }
    }
    return std::nullopt;
}

}  // namespace harbrix::tui
