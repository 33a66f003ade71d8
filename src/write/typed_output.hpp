#pragma once
// The typed-output write rendering: the JSON is the plain envelope, and the text of a sent
// write is the description followed by the answer written as pretty JSON, so no answer needs
// a text renderer of its own. An answer without body is JSON null and reads "null".

#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_typed_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<Json>& outcome);

template <typename T, typename ToJson>
Status print_typed_write_outcome(platform::Context& context, OutputMode mode,
                                 const WriteOutcome<T>& outcome, ToJson&& result_json) {
    if (!outcome.is_sent()) {
        return print_typed_write_outcome(context, mode,
                                         WriteOutcome<Json>::dry_run(outcome.description()));
    }
    return print_typed_write_outcome(
        context, mode,
        WriteOutcome<Json>::sent(context, outcome.description(), result_json(outcome.result()),
                                 outcome.carried_out()));
}

}  // namespace harbrix
