#include "tui/ask/hidden_prompt.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/failure.hpp"
#include "core/secret_text.hpp"
#include "core/utf8.hpp"
#include "tui/keys.hpp"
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

Result<std::string> read_hidden_line(platform::TerminalPorts ports, std::size_t maximum) {
    TerminalInput input(ports);
    std::string typed;
    // Room for the longest answer taken and the character that passes it, so appending never
    // moves the text and leaves an unwiped copy behind.
    typed.reserve(maximum + kLongestCharacter);
    // Past the limit the answer is refused, but only at Enter: the keys typed up to there are
    // read and dropped, so that none of them reaches whatever reads the terminal next.
    bool too_long = false;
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
                if (too_long) break;
                utf8::append(typed, key->ch);
                if (typed.size() > maximum) {
                    wipe_secret_text(typed);
                    too_long = true;
                }
                break;
            case KeyCode::Backspace:
                erase_last_secret_character(typed);
                break;
            case KeyCode::Enter:
                if (too_long) {
                    return make_unusable_failure(fmt::format("The password is larger than {} bytes.", maximum));
                }
                if (typed.empty()) return make_unusable_failure("The password was empty.");
                return typed;
            default:
                break;
        }
    }
}

}  // namespace
}  // namespace ask_hidden_prompt

Result<std::string> read_hidden_password(std::size_t maximum, platform::TerminalPorts ports) {
    using namespace ask_hidden_prompt;
    platform::install_terminal_restore_signals();
    if (auto cause = platform::enable_raw_mode(ports.input)) return unreadable(*cause);
    RawModeScope raw;
    return read_hidden_line(ports, maximum);
}

}  // namespace harbrix::tui
