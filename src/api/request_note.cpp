#include "api/request_note.hpp"

#include <string>

#include "output/failure_text.hpp"

namespace harbrix {
namespace api_request_note {
namespace {

std::string line_of(platform::Context& context, const Text& text) {
    return text.shown(context.err.is_terminal() ? TextTarget::Terminal : TextTarget::Bytes) + "\n";
}

}  // namespace
}  // namespace api_request_note

// The program itself does nothing at a moment; the test build's own definition takes the place
// of this one.
namespace request_note_seam {
[[gnu::weak]] void at(std::string_view) {}
}  // namespace request_note_seam

RequestNote::RequestNote(platform::Context& context) : context_(context) {}

RequestNote::~RequestNote() {
    if (without_waiting_) context_.out.write_without_waiting(false);
}

void RequestNote::sending(const Text& may_have) {
    words_ = may_have;
    note_.reset();
    note_.emplace(api_request_note::line_of(context_, may_have), platform::NoteOn::EverySignalEnd);
}

void RequestNote::answered(const std::optional<Text>& did) {
    words_ = did;
    note_->say(did ? api_request_note::line_of(context_, *did) : std::string());
    request_note_seam::at("answered");
}

void RequestNote::parsed() { request_note_seam::at("parsed"); }

void RequestNote::let_signals_through() { hold_.reset(); }

void RequestNote::printing(const std::optional<Text>& losing) {
    words_ = losing;
    if (note_) note_->say(losing ? api_request_note::line_of(context_, *losing) : std::string());
    if (hold_ && platform::an_ending_signal_waits()) {
        // A signal came while the answer was on its way here: it is printed while the output
        // takes it at once, and the signal ends the run at the note's end, which then says
        // nothing once it is kept, or what is lost where the output would make it wait.
        context_.out.write_without_waiting(true);
        without_waiting_ = true;
        return;
    }
    hold_.reset();
}

void RequestNote::kept() {
    words_.reset();
    if (note_) note_->say({});
    request_note_seam::at("kept");
}

CommandFailure RequestNote::told(bool json, CommandFailure failure) const {
    if (!words_) return failure;
    if (!json) {
        failure.append("\n" + failure_message(*words_));
        return failure;
    }
    show_text(context_.err, *words_ + "\n");
    return failure;
}

}  // namespace harbrix
