/*
 * Prints answers as text or pretty JSON and records in the Context what a write carried out. The
 * print_answer forms record first and then go through print_read_answer, which does the printing
 * for both reads and writes. The record holds a rank that never goes down and optional words that
 * belong to that rank.
 */
#include "output/answer.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "output/terminal_text.hpp"

namespace harbrix {

void keep_carried_out(platform::Context& context, CarriedOut done) {
    // Words kept for less than what is kept now say less than it.
    if (done > context.carried_out) context.carried_out_words.reset();
    context.carried_out = std::max(context.carried_out, done);
}

// A lower rank is dropped together with its words, while an equal rank replaces the words already
// kept. After SecretIssued, a later Change with words alters nothing.
void keep_carried_out(platform::Context& context, CarriedOut done, FailureMessage words) {
    if (done < context.carried_out) return;
    context.carried_out = done;
    context.carried_out_words = std::make_shared<const FailureMessage>(std::move(words));
}

Status print_answer(platform::Context& context, OutputMode mode, const Json& value, Text text,
                    CarriedOut done) {
    keep_carried_out(context, done);
    return print_read_answer(context, mode, value, std::move(text));
}

Status print_answer(platform::Context& context, OutputMode mode, const Json& value, Text text,
                    CarriedOut done, FailureMessage words) {
    keep_carried_out(context, done, std::move(words));
    return print_read_answer(context, mode, value, std::move(text));
}

// Only the form for the chosen mode is looked at, so a caller may pass an empty value for the
// other one.
Status print_read_answer(platform::Context& context, OutputMode mode, const Json& value, Text text) {
    if (mode == OutputMode::Json) {
        std::string error;
        auto rendered = render_pretty_json(value, &error);
        if (!rendered) {
            return make_unusable_failure("the answer could not be rendered as JSON: " + FailureMessage::value(error));
        }
        rendered->push_back('\n');
        // Escaping leaves C1 characters as they are; a terminal would still obey them.
        write_text(context.out, *rendered);
        return ok_status();
    }
    text += "\n";
    show_text(context.out, text);
    return ok_status();
}

// The document is rendered before the mode matters, so a value that cannot be written gives this
// failure in both modes. Under Json the value is then rendered again, and the block goes unused.
Status print_read_api_document(platform::Context& context, OutputMode mode, const Json& value) {
    auto rendered = render_pretty_json(value);
    if (!rendered) {
        return make_unusable_failure("The API answer could not be rendered.");
    }
    return print_read_answer(context, mode, value, Text::block(*rendered));
}

Status print_answer_record(platform::Context& context, OutputMode mode, RenderedAnswer record) {
    return print_answer(context, mode, record.value, std::move(record.text), record.done);
}

Json write_message_data_json(std::string_view message) {
    Json value = Json::object();
    value["message"] = message;
    return value;
}

}  // namespace harbrix
