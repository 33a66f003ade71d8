#pragma once
// A short list of options, one of them selected, picked with the arrow keys.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tui/keys.hpp"

namespace harbrix::tui {

struct FormChoiceOption {
    std::uint8_t value = 0;
    std::string label;
};

struct FormChoice {
    std::vector<FormChoiceOption> options;
    std::size_t selected = 0;
};

// `first`, then `rest` in order, with `first` selected.
[[nodiscard]] FormChoice make_form_choice(FormChoiceOption first,
                                          std::vector<FormChoiceOption> rest);
[[nodiscard]] std::uint8_t selected_choice_value(const FormChoice& choice);
// Left or Up selects the option before, Right or Down the one after, without wrapping. True
// when the selection moved.
bool move_form_choice(FormChoice& choice, const KeyEvent& key);
// Selects the first option with that value; no change when no option has it.
void select_choice_value(FormChoice& choice, std::uint8_t value);

}  // namespace harbrix::tui
