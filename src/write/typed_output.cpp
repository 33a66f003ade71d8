/*
 * Prints a write whose answer is already JSON: the text from the pretty-printed answer and the
 * plain envelope from the same outcome go to print_answer together.
 */
#include "write/typed_output.hpp"

namespace harbrix {

Status print_typed_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<Json>& outcome) {
    Text text;
    if (outcome.is_sent()) {
        auto rendered = render_pretty_json(outcome.result());
        // The text is built in every output mode, so an answer that cannot be rendered ends the
        // call before print_answer.
        if (!rendered) {
            return make_unusable_failure("The write answer could not be rendered.");
        }
        const Text document = Text::block(*rendered);
        text = detail::write_text(outcome.description(), &document);
    } else {
        text = detail::write_text(outcome.description(), static_cast<const Text*>(nullptr));
    }
    return print_answer(context, mode, write_outcome_json(outcome, [](const Json& j) { return j; }),
                        std::move(text), outcome.carried_out());
}

}  // namespace harbrix
