#pragma once
// The shape of a described write whose answer holds a secret shown once, in that answer alone
// (an access key, a password returned once, a link that grants what it names): no later request
// shows it again, so its answer cannot be asked again, and its request goes out through a
// request note (api/request_note.hpp), as a token request's does. From the moment it is sent,
// an end by a signal says that the write may have been carried out and its secret not shown;
// from its answer on, the signals that end the process are held until the answer, secret and
// all, is printed, so that no signal loses the secret between its answer and its printing. The
// gate and a dry run go as run_gated_write's.
//
//   return run_secret_write(context, globals, description,
//                           [&] { return send_the_write(client, ...); },   // Result<T>
//                           [&](const WriteOutcome<T>& outcome) { return print_it(outcome); });
//
// Where only some answers hold the secret (a reveal the API may decline), `holds_secret(answer)`
// says which, before `print`. A failure of the request that is no refusal (an answer that never
// came whole, or could not be read) may have come with the secret: an end from there still says
// that the write may have been carried out.

#include <optional>
#include <type_traits>
#include <utility>

#include "api/request_note.hpp"
#include "core/failure.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// What an end by a signal says of a secret write, its description first: from its sending, that
// it may have been carried out and its secret not shown; from its answer until the answer is
// printed, that it was carried out and its secret not shown.
struct SecretWriteWords {
    Text may_have;
    Text did;
};
SecretWriteWords secret_write_words(const Text& description);

template <typename Send, typename HoldsSecret, typename Print>
Status run_secret_write(platform::Context& context, const GlobalOptions& globals, Text description,
                        Send&& send, HoldsSecret&& holds_secret, Print&& print) {
    using Answer = std::decay_t<decltype(std::declval<Send&>()().value())>;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print(WriteOutcome<Answer>::dry_run(std::move(description)));
    }
    const SecretWriteWords words = secret_write_words(description);
    RequestNote note(context);
    auto answer = note.send(words.may_have, std::forward<Send>(send),
                            [&](const Result<Answer>& answered) -> std::optional<Text> {
                                if (answered) {
                                    if (holds_secret(*answered)) return words.did;
                                    return std::nullopt;
                                }
                                // A refusal issued nothing; an answer that could not be had
                                // or read may still have come with the secret.
                                if (answered.failure().exit_kind == ExitKind::Refused) {
                                    return std::nullopt;
                                }
                                return words.may_have;
                            });
    if (!answer) return std::move(answer).failure();
    Status printed = print(WriteOutcome<Answer>::sent(std::move(description), std::move(*answer)));
    // The secret reached standard output whole: an end from here loses nothing. Where it did
    // not, a signal held meanwhile ends the run saying what was lost.
    if (printed && !context.out.failed()) note.kept();
    return printed;
}

// Every answer of the write holds its secret.
template <typename Send, typename Print>
Status run_secret_write(platform::Context& context, const GlobalOptions& globals, Text description,
                        Send&& send, Print&& print) {
    return run_secret_write(
        context, globals, std::move(description), std::forward<Send>(send),
        [](const auto&) { return true; }, std::forward<Print>(print));
}

}  // namespace harbrix
