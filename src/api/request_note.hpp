#pragma once
// What an end says of a request whose answer cannot be asked again (a renewal that may rotate
// the refresh token, a code exchange, an impersonation opened or ended, factor material issued,
// a write whose answer holds a secret shown once: commands/common/secret_write.hpp), and what
// it keeps of the answer. Such a request is sent through its note, which arms the words as the
// request goes out and switches them once the whole answer is in, so no command words the
// moments itself. Its words follow what is known: from the moment the request is sent, what it
// may have done; once the answer is in, what it did (the API carried it out, its answer read or
// not), or nothing where the API refused it or it never went out; once what it gave is kept,
// nothing. Every ending says them: a signal, and a failure of any step from the sending on
// (told()), whose own words come first. From the answer on, the signals that end the process
// are held (platform::InterruptHold), so that what the answer gave is kept before a signal that
// came meanwhile ends the process; only a wait that may last (another command's lock on the
// profile) and the printing of an answer (an output that may not move) let them through again,
// the note then saying what is lost; but an answer whose printing begins with a signal kept
// already is printed while its output moves, and the signal ends the run after it.

#include <optional>
#include <string_view>
#include <utility>

#include "api/request_ending.hpp"
#include "core/failure.hpp"
#include "output/text.hpp"
#include "platform/interrupt_hold.hpp"
#include "platform/interrupt_note.hpp"
#include "platform/io.hpp"

namespace harbrix {

class RequestNote {
public:
    // Says nothing until a request is sent through it (send()).
    explicit RequestNote(platform::Context& context);
    ~RequestNote();
    RequestNote(const RequestNote&) = delete;
    RequestNote& operator=(const RequestNote&) = delete;

    // Sends a request whose answer cannot be asked again, by `request()`, which returns its
    // answer once the answer is in; `ending(answer)` says how it ended. From just before it
    // goes out, an end says `may_have`: what it may have done, and what to run. From its answer
    // on, the signals are held, and an end says: where it was carried out, what
    // `did(answer)` gives (nothing: an end loses nothing), its answer read or not; where it went
    // unanswered, `may_have` still; where it was refused or never sent, nothing.
    template <typename Request, typename Ending, typename Did>
    auto send(const Text& may_have, Request&& request, Ending&& ending, Did&& did) {
        sending(may_have);
        auto answer = std::forward<Request>(request)();
        hold_.emplace();
        switch (std::forward<Ending>(ending)(std::as_const(answer))) {
            case RequestEnding::NotSent:
            case RequestEnding::Refused:
                answered(std::nullopt);
                break;
            case RequestEnding::Unanswered:
                answered(may_have);
                break;
            case RequestEnding::CarriedOut:
                answered(std::forward<Did>(did)(std::as_const(answer)));
                break;
        }
        return answer;
    }

    // The same for an API call, whose answer tells how it ended (request_ending).
    template <typename Request, typename Did>
    auto send(const Text& may_have, Request&& request, Did&& did) {
        return send(
            may_have, std::forward<Request>(request),
            [](const auto& answer) { return request_ending(answer); }, std::forward<Did>(did));
    }

    // What the answer gave (a credential, a document) was made from it, before it is written.
    void parsed();
    // For a wait that may last: the signals that end the process get through again, and end it
    // with what the note says.
    void let_signals_through();
    // What the answer gave is kept by printing it, into an output that may not move (a pipe
    // nobody reads): from here a signal that ends the process ends it at once, saying `losing`
    // (or nothing), where a hold would last as long as the output stands still. One that came
    // before, and waits for the hold's end, waits on while standard output takes the answer at
    // once (OutputStream::write_without_waiting), and ends the run at the note's end: saying
    // nothing where the answer was then kept(), `losing` where the output would have made the
    // printing wait, which stops there.
    void printing(const std::optional<Text>& losing);
    // What the answer gave is kept (a credential in place, a removal done, a file written): an
    // end from here says nothing.
    void kept();

    // The failure of a step from the request's sending on, saying after its own words what an
    // end says at this moment (nothing where the note says nothing): in text as its last line;
    // with --json the failure document keeps its own message, and the words go to standard
    // error alone, as a text run shows them.
    [[nodiscard]] CommandFailure told(bool json, CommandFailure failure) const;

private:
    void sending(const Text& may_have);
    void answered(const std::optional<Text>& did);

    platform::Context& context_;
    // What an end says now.
    std::optional<Text> words_;
    // Declared before the hold, so that the hold ends first: a signal it kept back ends the
    // process while the note still says what is left.
    std::optional<platform::InterruptNote> note_;
    std::optional<platform::InterruptHold> hold_;
    // Standard output writes without waiting, until the note's end (printing()).
    bool without_waiting_ = false;
};

// Runs `steps(note)` with a note of its own, through which they send their request and which
// they tell once what it gave is kept; a failure they end with is told() by the note, so that
// every ending after the request was sent says what it may have done or did.
template <typename Steps>
auto through_request_note(platform::Context& context, bool json, Steps&& steps) {
    RequestNote note(context);
    auto result = std::forward<Steps>(steps)(note);
    if (!result) return decltype(result)(note.told(json, std::move(result).failure()));
    return result;
}

namespace request_note_seam {
// Each moment of an answer's way to where it is kept ("answered", "parsed", "kept") passes
// here. The program does nothing at them; the test build links a definition of its own
// (tests/support/request_note_seam.cpp) that ends the run by a signal at the moment a test
// names.
void at(std::string_view moment);
}  // namespace request_note_seam

}  // namespace harbrix
