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
    return make_unusable_failure(fmt::format("the terminal could not be read: {}", cause));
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

Result<std::string> read_hidden_line(platform::TerminalPorts ports, std::string_view label, std::size_t maximum) {
    TerminalInput input(ports);
    HiddenLine line(maximum);
    unsigned resumes = platform::terminal_resumes();
    for (;;) {
        auto event = input.next();
        if (!event) return unreadable(event.failure().message);
        // A continue after a stop wakes the reading with a resize notice.
        if (unsigned now = platform::terminal_resumes(); now != resumes) {
            resumes = now;
            show_label_again(ports.output, label);
        }
        if (auto ended = line.take(*event)) return std::move(*ended);
    }
}

Result<std::string> read_in_raw_mode(platform::TerminalPorts ports, std::string_view label, std::size_t maximum) {
    platform::install_terminal_restore_signals();
    if (auto cause = platform::enable_raw_mode(ports.input)) return unreadable(*cause);
    RawModeScope raw;
    return read_hidden_line(ports, label, maximum);
}

}  // namespace
}  // namespace ask_hidden_prompt

HiddenLine::HiddenLine(std::size_t maximum) : maximum_(maximum) {}

std::optional<Result<std::string>> HiddenLine::take(const TerminalEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || key->kind == KeyKind::Release) return std::nullopt;
    if (is_interrupt_key(*key)) {
        typed_.clear();
        return make_unusable_failure("Stopped; nothing was sent.");
    }
    if (key->code == KeyCode::Enter) {
        if (too_long_) return make_unusable_failure(fmt::format("The password is larger than {} bytes.", maximum_));
        if (typed_.empty()) return make_unusable_failure("The password was empty.");
        return Result<std::string>(typed_.release());
    }
    if (too_long_) {
        too_long_ = !is_control_key(*key, U'u');
        return std::nullopt;
    }
    apply_secret_key(typed_, *key);
    if (typed_.view().size() > maximum_) {
        typed_.clear();
        too_long_ = true;
    }
    return std::nullopt;
}

Result<std::string> read_hidden_password(std::string_view label, std::size_t maximum,
                                         platform::TerminalPorts ports) {
    using namespace ask_hidden_prompt;
    show(ports.output, label);
    Result<std::string> password = read_in_raw_mode(ports, label, maximum);
    show(ports.output, "\n");
    return password;
}

}  // namespace harbrix::tui
