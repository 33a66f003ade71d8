#include "tui/ask/hidden_prompt.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/failure.hpp"
#include "tui/form/secret_field.hpp"
#include "tui/screen.hpp"

namespace harbrix::tui {
namespace ask_hidden_prompt {
namespace {

// Puts the terminal's settings back however the prompt ends.
class RawModeScope {
public:
    RawModeScope() = default;
    RawModeScope(const RawModeScope&) = delete;
    RawModeScope& operator=(const RawModeScope&) = delete;
    ~RawModeScope() { platform::disable_raw_mode(); }
};

CommandFailure unreadable(std::string_view cause) {
    return make_unusable_failure(failure_format("the terminal could not be read: {}", cause));
}

// The label and the line's end are the prompt's own words, shown as they are; a failed write
// leaves the reading to say whether the terminal still works.
void show(int output, std::string_view text) { (void)platform::write_terminal(output, text); }

// Back from a stop, the cursor sits where the shell left it, normally at the start of a line
// of its own; the line is cleared first, so a continue without a stop shows the label once.
void show_label_again(int output, std::string_view label) {
    show(output, "\r\x1b[K");
    show(output, label);
}

// `resumes` is the count of continues from before the label was first shown.
Result<std::string> read_hidden_line(platform::TerminalPorts ports, std::string_view label, unsigned resumes) {
    TerminalInput input(ports);
    HiddenLine line;
    for (;;) {
        // A continue after a stop wakes the reading with a resize notice; one that came while
        // raw mode was being set (a prompt started in the background stops there until `fg`)
        // is seen before the first key.
        if (unsigned now = platform::terminal_resumes(); now != resumes) {
            resumes = now;
            show_label_again(ports.output, label);
        }
        auto event = input.next();
        if (!event) return unreadable(event.failure().message);
        if (auto ended = line.take(*event)) {
            if (*ended) act_on_keys_typed_with_answer(ports);
            return std::move(*ended);
        }
    }
}

Result<std::string> read_in_raw_mode(platform::TerminalPorts ports, std::string_view label) {
    platform::install_terminal_restore_signals();
    const unsigned resumes = platform::terminal_resumes();
    show(ports.output, label);
    // Ended after the settings are back, whichever way the prompt ends.
    platform::OpenLine line(ports.output);
    if (auto cause = platform::enable_raw_mode(ports.input)) return unreadable(*cause);
    RawModeScope raw;
    return read_hidden_line(ports, label, resumes);
}

}  // namespace
}  // namespace ask_hidden_prompt

HiddenLine::HiddenLine(std::size_t maximum) : maximum_(maximum) {}

std::optional<Result<std::string>> HiddenLine::take(const TerminalEvent& event) {
    if (std::holds_alternative<UndecodableEvent>(event)) {
        refuse_undecodable_secret(typed_, refused_);
        return std::nullopt;
    }
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || key->kind == KeyKind::Release) return std::nullopt;
    if (is_interrupt_key(*key)) {
        typed_.clear();
        return make_unusable_failure("Stopped; nothing was sent.");
    }
    if (key->code == KeyCode::Enter) {
        if (refused_ != SecretRefusal::None) {
            return make_unusable_failure(own_failure_words(secret_refusal_message(refused_, maximum_)));
        }
        if (typed_.empty()) return make_unusable_failure("The password was empty.");
        return Result<std::string>(typed_.release());
    }
    apply_limited_secret_key(typed_, refused_, *key, maximum_);
    return std::nullopt;
}

Result<std::string> read_hidden_password(std::string_view label, platform::TerminalPorts ports) {
    using namespace ask_hidden_prompt;
    return read_in_raw_mode(ports, label);
}

}  // namespace harbrix::tui
