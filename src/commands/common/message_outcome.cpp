/*
 * Renders a write's outcome as text, with the answered message itself as the body.
 */
#include "commands/common/message_outcome.hpp"

namespace harbrix {

Text render_message_write_outcome_text(const WriteOutcome<std::string>& outcome) {
    return write_outcome_text(outcome,
                              [](const std::string& message) { return Text::value(message); });
}

}  // namespace harbrix
