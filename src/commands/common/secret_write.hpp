#pragma once
// The shape of a described write whose answer holds a secret shown once, in that answer alone
// (an access key, a password returned once, a link that grants what it names): no later request
// shows it again, so its answer cannot be asked again, and its request goes out through a
// request note (through_request_note, api/request_note.hpp), as a token request's does. From
// the moment it is sent, an end (a signal, or an answer that never came whole) says that the
// write may have been carried out and its secret not shown; once the API carried it out (a
// success status, its answer read or not), that it was; a refusal says nothing more. From its
// answer on, the signals that end the process are held until the answer's printing begins, and
// from there an ending signal ends the run at once, saying that the secret was not wholly
// shown: an output that does not move (a pipe nobody reads) holds no signal back. One that came
// before the printing begins lets the answer be printed whole where the output takes it at
// once, and ends the run after it. The gate and a dry run go as run_gated_write's.
//
//   return run_secret_write(context, globals, description, "the subject of its failure",
//                           [&] { return client::call<Operation>(client, ...); },  // ApiResult
//                           [&](const WriteOutcome<T>& outcome) { return print_it(outcome); });
//
// Where only some answers hold the secret (a reveal the API may decline), `holds_secret(answer)`
// says which, before `print`; an answer of such a write that cannot be read may have held it.

#include <optional>
#include <type_traits>
#include <utility>

#include "api/render_error.hpp"
#include "api/request_note.hpp"
#include "core/failure.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// What an end says of a secret write, its description first: from its sending, that it may
// have been carried out and its secret not shown; once it was carried out, that it was and its
// secret not shown; from the first byte of its printing, that its secret was not wholly shown.
struct SecretWriteWords {
    Text may_have;
    Text did;
    Text not_wholly_shown;
};
SecretWriteWords secret_write_words(const Text& description);

namespace secret_write_detail {

// Whether every answer of the write holds its secret, so that one that cannot be read held it.
enum class Secret { InEveryAnswer, InSomeAnswers };

template <typename Call, typename HoldsSecret, typename Print>
Status run(platform::Context& context, const GlobalOptions& globals, Text description,
           const FailureMessage& subject, Call&& call, Secret secret, HoldsSecret&& holds_secret,
           Print&& print) {
    using Answer = std::decay_t<decltype(std::declval<Call&>()().value())>;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    if (gate == WriteGate::DryRun) {
        return print(WriteOutcome<Answer>::dry_run(std::move(description)));
    }
    const SecretWriteWords words = secret_write_words(description);
    // The printer's own failure (an answer it could not lay out) is the answer's, not an ending
    // of the request: it comes back inside, so the note tells only the request's failure.
    Result<Status> printed =
        through_request_note(context, globals.json, [&](RequestNote& note) -> Result<Status> {
            auto answer = note.send(words.may_have, std::forward<Call>(call),
                                    [&](const auto& answered) -> std::optional<Text> {
                                        if (!answered) {
                                            return secret == Secret::InEveryAnswer
                                                       ? words.did
                                                       : words.may_have;
                                        }
                                        if (holds_secret(*answered)) return words.did;
                                        return std::nullopt;
                                    });
            if (!answer) return render_api_error(answer.error(), subject);
            const bool shown_once = holds_secret(*answer);
            note.printing(shown_once ? std::optional(words.not_wholly_shown) : std::nullopt);
            const CarriedOut done = shown_once ? CarriedOut::SecretIssued : CarriedOut::Change;
            Status status = print(WriteOutcome<Answer>::sent(context, std::move(description),
                                                             std::move(*answer), done));
            // The secret reached standard output whole: an end from here loses nothing.
            if (status && !context.out.failed()) note.kept();
            return status;
        });
    if (!printed) return std::move(printed).failure();
    return std::move(*printed);
}

}  // namespace secret_write_detail

// A secret write whose request is `call()`, an API call (its ApiResult); its failure is worded
// with `subject`. Only the answers for which `holds_secret(answer)` is true hold the secret.
template <typename Call, typename HoldsSecret, typename Print>
Status run_secret_write(platform::Context& context, const GlobalOptions& globals, Text description,
                        const FailureMessage& subject, Call&& call, HoldsSecret&& holds_secret,
                        Print&& print) {
    return secret_write_detail::run(context, globals, std::move(description), subject,
                                    std::forward<Call>(call),
                                    secret_write_detail::Secret::InSomeAnswers,
                                    std::forward<HoldsSecret>(holds_secret),
                                    std::forward<Print>(print));
}

// Every answer of the write holds its secret.
template <typename Call, typename Print>
Status run_secret_write(platform::Context& context, const GlobalOptions& globals, Text description,
                        const FailureMessage& subject, Call&& call, Print&& print) {
    return secret_write_detail::run(
        context, globals, std::move(description), subject, std::forward<Call>(call),
        secret_write_detail::Secret::InEveryAnswer, [](const auto&) { return true; },
        std::forward<Print>(print));
}

}  // namespace harbrix
