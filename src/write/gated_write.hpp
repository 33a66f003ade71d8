#pragma once
// The one shape of a described write: the gate decides, a dry run prints its outcome without
// sending, a send prints the outcome with the answer.
//
//   return run_gated_write(globals, description,
//                          [&] { return send_the_change(client, ...); },   // Result<T>
//                          [&](const WriteOutcome<T>& outcome) { return print_it(outcome); });

#include <string>
#include <type_traits>
#include <utility>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {

template <typename Send, typename Print>
Status run_gated_write(const GlobalOptions& globals, Text description, Send&& send, Print&& print) {
    using Answer = std::decay_t<decltype(std::declval<Send&>()().value())>;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) return print(WriteOutcome<Answer>::dry_run(std::move(description)));
    HARBRIX_TRY(Answer answer, send());
    return print(WriteOutcome<Answer>::sent(std::move(description), std::move(answer)));
}

}  // namespace harbrix
