#pragma once
// The full-screen form that asks `files import start` for the values it was not given: the
// environment, the application, the saved connection and the application folder, only those
// that are missing, in that order.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"
#include "tui/cells.hpp"
#include "tui/form/text.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

// One field: its label and what was typed so far.
struct AskField {
    std::string label;
    FormTextField field;
};

struct AskForm {
    std::vector<AskField> fields;
    std::size_t focus = 0;
    std::optional<std::string> message;
};

// The fields of the missing values; `missing` holds indexes 0 to 3 of the four start values.
[[nodiscard]] AskForm make_file_import_form(const std::vector<std::size_t>& missing);

// What an event did to the form: nothing more to do, the form is done with these trimmed
// texts, or it was cancelled.
struct AskStep {
    enum class Kind : std::uint8_t { Continue, Done, Cancelled };
    Kind kind = Kind::Continue;
    std::vector<std::string> values;
};
[[nodiscard]] AskStep apply_ask_event(AskForm& form, const TerminalEvent& event);

// Draws the form and gives the cursor's place in the focused field.
std::optional<CursorSpot> draw_ask_form(const AskForm& form, CellBuffer& frame);

// Takes the terminal, asks, and gives it back on every way out. One trimmed, non-empty text
// per missing index, in order, or "Cancelled; nothing was sent." on Esc or Ctrl-C (exit 2).
Result<std::vector<std::string>> ask_file_import_values(const std::vector<std::size_t>& missing);

}  // namespace harbrix::tui
