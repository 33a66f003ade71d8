#pragma once
// The one shape of a described write: the gate decides, a dry run prints its outcome without
// sending, a send prints the outcome with the answer. What a sent write carried out is kept in
// the Context as soon as its answer is in (the sent outcome keeps it as it is made), before its
// printer runs: the run says it where the answer is lost, however the printer lays the answer
// out.
//
//   return run_gated_write(context, globals, description,
//                          [&] { return send_the_change(client, ...); },   // Result<T>
//                          [&](const WriteOutcome<T>& outcome) { return print_it(outcome); });

#include <string>
#include <type_traits>
#include <utility>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {

template <typename Send, typename Print>
Status run_gated_write(platform::Context& context, const GlobalOptions& globals, Text description,
                       Send&& send, Print&& print) {
    using Answer = std::decay_t<decltype(std::declval<Send&>()().value())>;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) return print(WriteOutcome<Answer>::dry_run(std::move(description)));
    HARBRIX_TRY(Answer answer, send());
    return print(WriteOutcome<Answer>::sent(context, std::move(description), std::move(answer)));
}

}  // namespace harbrix
