#include "tui/ask/hidden_prompt.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/failure.hpp"
#include "core/secret_text.hpp"
#include "core/utf8.hpp"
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

// The longest character UTF-8 writes, in bytes.
constexpr std::size_t kLongestCharacter = 4;

bool is_control_key(const KeyEvent& key, char32_t letter) {
    return key.code == KeyCode::Char && key.has(kControl) && !key.has(kAlt) &&
           (key.ch == letter || key.ch == letter - U'a' + U'A');
}

Result<std::string> read_hidden_line(platform::TerminalPorts ports, std::size_t maximum) {
    TerminalInput input(ports);
    HiddenLine line(maximum);
    for (;;) {
        auto event = input.next();
        if (!event) return unreadable(event.failure().message);
        if (auto ended = line.take(*event)) return std::move(*ended);
    }
}

}  // namespace
}  // namespace ask_hidden_prompt

HiddenLine::HiddenLine(std::size_t maximum) : maximum_(maximum) {
    using namespace ask_hidden_prompt;
    // Room for the longest answer taken and the character that passes it, so appending never
    // moves the text and leaves an unwiped copy behind.
    typed_.reserve(maximum + kLongestCharacter);
}

HiddenLine::~HiddenLine() { wipe_secret_text(typed_); }

std::optional<Result<std::string>> HiddenLine::take(const TerminalEvent& event) {
    using namespace ask_hidden_prompt;
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || key->kind == KeyKind::Release) return std::nullopt;
    if (key->code == KeyCode::Char && key->has(kControl) && (key->ch == U'c' || key->ch == U'C')) {
        wipe_secret_text(typed_);
        return make_unusable_failure("Stopped; nothing was sent.");
    }
    switch (key->code) {
        case KeyCode::Char:
            if (is_control_key(*key, U'u')) {
                wipe_secret_text(typed_);
                too_long_ = false;
                break;
            }
            if (too_long_ || key->has(kControl) || key->has(kAlt)) break;
            utf8::append(typed_, key->ch);
            if (typed_.size() > maximum_) {
                wipe_secret_text(typed_);
                too_long_ = true;
            }
            break;
        case KeyCode::Backspace:
            erase_last_secret_character(typed_);
            break;
        case KeyCode::Enter:
            if (too_long_) {
                return make_unusable_failure(fmt::format("The password is larger than {} bytes.", maximum_));
            }
            if (typed_.empty()) return make_unusable_failure("The password was empty.");
            return Result<std::string>(std::move(typed_));
        default:
            break;
    }
    return std::nullopt;
}

Result<std::string> read_hidden_password(std::size_t maximum, platform::TerminalPorts ports) {
    using namespace ask_hidden_prompt;
    platform::install_terminal_restore_signals();
    if (auto cause = platform::enable_raw_mode(ports.input)) return unreadable(*cause);
    RawModeScope raw;
    return read_hidden_line(ports, maximum);
}

}  // namespace harbrix::tui
