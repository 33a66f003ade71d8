/*
 * Builds a list of options and keeps `selected` as an index into it, which the arrow keys or a
 * given value move and selected_choice_value reads back.
 */
#include "tui/form/choice.hpp"

namespace harbrix::tui {

FormChoice make_form_choice(FormChoiceOption first, std::vector<FormChoiceOption> rest) {
    FormChoice choice;
    choice.options.reserve(rest.size() + 1);
    choice.options.push_back(std::move(first));
    for (FormChoiceOption& option : rest) {
        choice.options.push_back(std::move(option));
    }
    return choice;
}

std::uint8_t selected_choice_value(const FormChoice& choice) {
    // Throws std::out_of_range when the list is empty or the index is past its end.
    return choice.options.at(choice.selected).value;
}

bool move_form_choice(FormChoice& choice, const KeyEvent& key) {
    switch (key.code) {
        case KeyCode::Left:
        case KeyCode::Up:
            // Tested before the subtraction because the index is unsigned: one less than 0 would
            // wrap to a huge number.
            if (choice.selected == 0) {
                return false;
            }
            choice.selected -= 1;
            return true;
        case KeyCode::Right:
        case KeyCode::Down:
            // Adding to the index, not subtracting from the size, keeps this right for an empty
            // list too.
            if (choice.selected + 1 >= choice.options.size()) {
                return false;
            }
            choice.selected += 1;
            return true;
        default:
            return false;
    }
}

void select_choice_value(FormChoice& choice, std::uint8_t value) {
    for (std::size_t index = 0; index < choice.options.size(); ++index) {
        if (choice.options[index].value == value) {
            choice.selected = index;
            return;
        }
    }
}

}  // namespace harbrix::tui
