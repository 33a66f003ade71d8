#pragma once
// What an end by a signal says of a request whose answer cannot be asked again (a renewal that
// may rotate the refresh token, a code exchange, an impersonation opened or ended, factor
// material issued, a write whose answer holds a secret shown once: commands/common/
// secret_write.hpp), and what it keeps of the answer. Such a request is sent through its note,
// which arms the words as the request goes out and switches them once the whole answer is in,
// so no command words the moments itself. Its words follow what is known: from the moment the
// request is sent, what it may have done; once the whole answer is in, what it did, until what it
// gave is kept, after which an end loses nothing and says nothing. From the answer on, the
// signals that end the process are held (platform::InterruptHold), so that what the answer gave
// is kept before a signal that came meanwhile ends the process; only a wait that may last
// (another command's lock on the profile) lets them through again, the note then saying what is
// lost.

#include <optional>
#include <string_view>
#include <utility>

#include "core/failure.hpp"
#include "output/text.hpp"
#include "platform/interrupt_note.hpp"
#include "platform/io.hpp"
#include "platform/interrupt_hold.hpp"

namespace harbrix {

class RequestNote {
public:
    // Says nothing until a request is sent through it (send()).
    explicit RequestNote(platform::Context& context);
    RequestNote(const RequestNote&) = delete;
    RequestNote& operator=(const RequestNote&) = delete;

    // Sends a request whose answer cannot be asked again, by `send()`, which returns its answer
    // once the whole answer is in. From just before it goes out, an end says `may_have`: what it
    // may have done, and what to run. From its answer on, the signals are held, and an end says
    // what `did(answer)` gives: what it did (nothing: an end loses nothing).
    template <typename Send, typename Did>
    auto send(const Text& may_have, Send&& send, Did&& did) {
        sending(may_have);
        auto answer = std::forward<Send>(send)();
        hold_.emplace();
        answered(std::forward<Did>(did)(std::as_const(answer)));
        return answer;
    }

    // What the answer gave (a credential, a document) was made from it, before it is written.
    void parsed();
    // For a wait that may last: the signals that end the process get through again, and end it
    // with what the note says.
    void let_signals_through();
    // What the answer gave is kept (a credential in place, a removal done, a file written): an
    // end from here says nothing.
    void kept();

private:
    void sending(const Text& may_have);
    void answered(const std::optional<Text>& did);

    platform::Context& context_;
    // Declared before the hold, so that the hold ends first: a signal it kept back ends the
    // process while the note still says what is left.
    std::optional<platform::InterruptNote> note_;
    std::optional<platform::InterruptHold> hold_;
};

// The failure of a request that spent what cannot be had back, told with `sentence`: after the
// message, as its last line, in text; with --json the failure document keeps its own message,
// and the sentence goes to standard error alone, as a text run shows it.
CommandFailure told_with(platform::Context& context, bool json, CommandFailure failure,
                         const Text& sentence);

}  // namespace harbrix
