#include "api/request_note.hpp"

#include <charconv>
#include <string>

#include "output/failure_text.hpp"
#include "platform/process.hpp"
#include "platform/signals.hpp"

namespace harbrix {
namespace api_request_note {
namespace {

std::string line_of(platform::Context& context, const Text& text) {
    return text.shown(context.err.is_terminal() ? TextTarget::Terminal : TextTarget::Bytes) + "\n";
}

// The test build lets a test end the run by a signal at a moment of the answer's way to the
// store ("answered", "parsed", "kept"): HARBRIX_TEST_SIGNAL_AFTER_REQUEST=<moment>:<number>.
void signal_at_for_tests([[maybe_unused]] std::string_view moment) {
#ifdef HARBRIX_CREDENTIAL_COMMIT_TEST_SEAM
    const auto seam = platform::ProcessEnvironment{}.get("HARBRIX_TEST_SIGNAL_AFTER_REQUEST");
    if (!seam) return;
    const std::string_view asked(*seam);
    const auto colon = asked.find(':');
    int number = 0;
    if (colon == std::string_view::npos || asked.substr(0, colon) != moment ||
        std::from_chars(asked.data() + colon + 1, asked.data() + asked.size(), number).ec !=
            std::errc{}) {
        return;
    }
    platform::raise_signal(number);
#endif
}

}  // namespace
}  // namespace api_request_note

RequestNote::RequestNote(platform::Context& context) : context_(context) {}

void RequestNote::sending(const Text& may_have) {
    note_.reset();
    note_.emplace(api_request_note::line_of(context_, may_have),
                  platform::NoteOn::EverySignalEnd);
}

void RequestNote::answered(const std::optional<Text>& did) {
    note_->say(did ? api_request_note::line_of(context_, *did) : std::string());
    api_request_note::signal_at_for_tests("answered");
}

void RequestNote::parsed() { api_request_note::signal_at_for_tests("parsed"); }

void RequestNote::let_signals_through() { hold_.reset(); }

void RequestNote::kept() {
    api_request_note::signal_at_for_tests("kept");
    if (note_) note_->say({});
}

CommandFailure told_with(platform::Context& context, bool json, CommandFailure failure,
                         const Text& sentence) {
    if (!json) {
        failure.append("\n" + failure_message(sentence));
        return failure;
    }
    show_text(context.err, sentence + "\n");
    return failure;
}

}  // namespace harbrix
