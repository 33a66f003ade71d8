#include "tui/ask/hidden_prompt.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/failure.hpp"
#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "tui/keys.hpp"
#include "tui/screen.hpp"

namespace harbrix::tui {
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

Result<std::string> read_hidden_line(platform::TerminalPorts ports) {
    TerminalInput input(ports);
    std::string typed;
    // Room for any password a person types, so appending never moves the text and leaves an
    // unwiped copy behind.
    typed.reserve(1024);
    for (;;) {
        auto event = input.next();
        if (!event) {
            wipe_secret_text(typed);
            return unreadable(event.failure().message);
        }
        const auto* key = std::get_if<KeyEvent>(&*event);
        if (key == nullptr || key->kind == KeyKind::Release) continue;
        if (key->code == KeyCode::Char && key->has(kControl) && (key->ch == U'c' || key->ch == U'C')) {
            wipe_secret_text(typed);
            return make_unusable_failure("Stopped; nothing was sent.");
        }
        switch (key->code) {
            case KeyCode::Char:
                utf8::append(typed, key->ch);
                break;
            case KeyCode::Backspace:
                erase_last_secret_character(typed);
                break;
            case KeyCode::Enter:
                if (typed.empty()) return make_unusable_failure("The password was empty.");
                return typed;
            default:
                break;
        }
    }
}

}  // namespace

Result<std::string> read_hidden_password(platform::TerminalPorts ports) {
    platform::install_terminal_restore_signals();
    if (auto cause = platform::enable_raw_mode(ports.input)) return unreadable(*cause);
    RawModeScope raw;
    return read_hidden_line(ports);
}

}  // namespace harbrix::tui
