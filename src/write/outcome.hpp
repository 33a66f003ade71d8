#pragma once
// The result of a gated write and its envelopes.
//
// Plain JSON:       {"sent": false, "description": ...}
//                   {"sent": true, "description": ..., "result": <answer or null>}
// Kind-tagged JSON: {"kind": <word>, "outcome": <plain shape>}
// Text:             "Would: {description}\nNothing was sent (--dry-run)."
//                   "{description}\n{answer text}"
//
// A renderer instance plugs in the answer's JSON writer and text renderer:
//
//   print_write_outcome(context, mode, outcome,
//                       [](const Thing& t) { return thing_json(t); },
//                       [](const Thing& t) { return thing_text(t); });

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/result.hpp"
#include "output/answer.hpp"

namespace harbrix {

template <typename T>
class WriteOutcome {
public:
    // The description is the program's own sentence about the write, laid out as text with the
    // values it names (from the API or the command line) in it as values.
    static WriteOutcome dry_run(Text description) {
        return WriteOutcome(std::move(description), std::nullopt, CarriedOut::Nothing);
    }
    // The answer of a sent write, which carried out `done`: a confirmed write made its change
    // (or issued its secret); a review the API made of it in its own dry-run mode, nothing.
    // Only a write whose request went out makes one, and it keeps `done` in the run's Context
    // as it makes it: before any printer sees the answer, whatever shape the printer has or
    // form it prints with, the run says what the write did where the answer is lost.
    static WriteOutcome sent(platform::Context& context, Text description, T result,
                             CarriedOut done = CarriedOut::Change) {
        keep_carried_out(context, done);
        return WriteOutcome(std::move(description), std::optional<T>(std::move(result)), done);
    }

    [[nodiscard]] bool is_sent() const { return result_.has_value(); }
    [[nodiscard]] const Text& description() const { return description_; }
    // Only for a sent outcome.
    [[nodiscard]] const T& result() const { return *result_; }
    // What the write carried out, for the gate and the answer printer.
    [[nodiscard]] CarriedOut carried_out() const { return done_; }

private:
    WriteOutcome(Text description, std::optional<T> result, CarriedOut done)
        : description_(std::move(description)), result_(std::move(result)), done_(done) {}

    Text description_;
    std::optional<T> result_;
    CarriedOut done_;
};

namespace detail {
// `result` is null for a dry run. The description goes in as the bytes a pipe gets.
Json plain_write_json(const Text& description, const Json* result);
Json kind_tagged_json(std::string_view kind, Json plain);
// `rendered` is null for a dry run.
Text write_text(const Text& description, const Text* rendered);
}  // namespace detail

// The plain shape; `result_json` is called only for a sent outcome.
template <typename T, typename ToJson>
Json write_outcome_json(const WriteOutcome<T>& outcome, ToJson&& result_json) {
    if (!outcome.is_sent()) {
        return detail::plain_write_json(outcome.description(), nullptr);
    }
    Json result = result_json(outcome.result());
    return detail::plain_write_json(outcome.description(), &result);
}

// The text; `render_result` is called only for a sent outcome and renders the result as Text.
template <typename T, typename Render>
    requires std::same_as<std::remove_cvref_t<std::invoke_result_t<Render&, const T&>>, Text>
Text write_outcome_text(const WriteOutcome<T>& outcome, Render&& render_result) {
    if (!outcome.is_sent()) {
        return detail::write_text(outcome.description(), static_cast<const Text*>(nullptr));
    }
    const Text rendered = render_result(outcome.result());
    return detail::write_text(outcome.description(), &rendered);
}

template <typename T, typename ToJson>
Json kind_tagged_write_json(std::string_view kind, const WriteOutcome<T>& outcome,
                            ToJson&& result_json) {
    return detail::kind_tagged_json(kind,
                                    write_outcome_json(outcome, std::forward<ToJson>(result_json)));
}

template <typename T, typename ToJson, typename Render>
Status print_write_outcome(platform::Context& context, OutputMode mode,
                           const WriteOutcome<T>& outcome, ToJson&& result_json,
                           Render&& render_result) {
    return print_answer(context, mode, write_outcome_json(outcome, result_json),
                        write_outcome_text(outcome, render_result), outcome.carried_out());
}

template <typename T, typename ToJson, typename Render>
Status print_kind_tagged_write_outcome(platform::Context& context, OutputMode mode,
                                       std::string_view kind, const WriteOutcome<T>& outcome,
                                       ToJson&& result_json, Render&& render_result) {
    return print_answer(context, mode, kind_tagged_write_json(kind, outcome, result_json),
                        write_outcome_text(outcome, render_result), outcome.carried_out());
}

// The plain shape with `readiness` (the environment as read after the write) added last.
Json add_readiness_json(Json plain, Json readiness);

// The answer-builder form: the kind-tagged shape and the outcome's text.
template <typename T, typename ToJson, typename Render>
RenderedAnswer kind_tagged_write_answer(std::string_view kind, const WriteOutcome<T>& outcome,
                                        ToJson&& result_json, Render&& render_result) {
    return RenderedAnswer{write_outcome_text(outcome, render_result),
                          kind_tagged_write_json(kind, outcome, result_json),
                          outcome.carried_out()};
}

}  // namespace harbrix
