#include "tui/screen.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>


namespace harbrix::tui {
namespace tui_screen {
namespace {

// Where the size cannot be asked, draw for the classic terminal.
platform::TerminalSize current_size(int fd) {
    return platform::terminal_size(fd).value_or(platform::TerminalSize{80, 24});
}

// The terminal changed size, or came back from a stop: either way the next frame is drawn for
// the size it has now.
ResizeEvent resize_event(int fd) {
    platform::TerminalSize size = current_size(fd);
    return ResizeEvent{size.columns, size.rows};
}

TerminalInput* newest_input = nullptr;

// Reads the next bytes for `decoder` into `piece`, giving what read_terminal gives. Keys are
// read one byte at a time, so that whatever comes after a screen's last key stays in the
// terminal for whoever reads it next. A paste, which never ends a screen, is read in pieces that
// reach no further than its end marker could, its control characters text like the rest (the
// suspend key too), so that the keys typed after it are read as keys, one at a time.
long read_key_bytes(int input, const KeyDecoder& decoder, std::string& piece, std::string& error) {
    std::array<char, 8> buffer{};
    const bool paste = decoder.in_paste();
    const std::size_t size = paste ? std::min(decoder.paste_room(), buffer.size()) : 1;
    const long got = platform::read_terminal(input, buffer.data(), size, error,
                                             paste ? platform::SuspendKey::IsData : platform::SuspendKey::Stops);
    if (got <= 0) return got;
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
    piece.assign(bytes);
    return got;
}

}  // namespace
}  // namespace tui_screen

Screen::Screen(platform::TerminalPorts ports) : ports_(ports), resumes_seen_(platform::terminal_resumes()) {}

CellBuffer& Screen::frame() {
    using namespace tui_screen;
    platform::TerminalSize size = current_size(ports_.output);
    if (next_.columns() != size.columns || next_.rows() != size.rows) {
        next_ = CellBuffer(size.columns, size.rows);
    } else {
        next_.clear();
    }
    return next_;
}

std::optional<std::string> Screen::present(const std::optional<CursorSpot>& cursor) {
    // The first frame clears whatever the alternate screen held, and so does the first after
    // a stop.
    const unsigned resumes = platform::terminal_resumes();
    const bool whole = !drawn_ || resumes != resumes_seen_;
    std::string bytes = whole ? render_diff(CellBuffer(), next_) : render_diff(shown_, next_);
    bytes += render_cursor(cursor);
    if (auto cause = platform::write_terminal(ports_.output, bytes)) {
        return cause;
    }
    shown_ = next_;
    drawn_ = true;
    resumes_seen_ = resumes;
    ++frames_presented_;
    return std::nullopt;
}

TerminalInput::TerminalInput(platform::TerminalPorts ports, std::chrono::milliseconds escape_wait,
                             std::chrono::milliseconds paste_wait, const QuitKeys& quit)
    : ports_(ports),
      escape_wait_(escape_wait),
      paste_wait_(paste_wait),
      decoder_(control_bytes_alone_after_escape(quit)),
      previous_(std::exchange(tui_screen::newest_input, this)) {}

TerminalInput::~TerminalInput() {
    if (tui_screen::newest_input == this) tui_screen::newest_input = previous_;
}

TerminalInput* TerminalInput::taking_typed_keys() { return tui_screen::newest_input; }

platform::TypedKeysLook TerminalInput::take_typed_keys(std::string_view more, bool settled, const QuitKeys& ends) {
    using platform::TypedVerdict;
    std::size_t taken = 0;
    while (taken < more.size()) {
        // As read_ready takes them: a paste whole, keys one at a time, so that the bytes after a
        // key that ends the screen are left for whoever reads next.
        const std::size_t piece =
            decoder_.in_paste() ? std::max<std::size_t>(1, decoder_.paste_part(more.substr(taken))) : 1;
        const bool ending = decode(more.substr(taken, piece), false, ends);
        taken += piece;
        if (ending) return {TypedVerdict::Stop, taken};
    }
    if (settled && decode({}, true, ends)) return {TypedVerdict::Stop, taken};
    return {decoder_.waiting() ? TypedVerdict::Undecided : TypedVerdict::GoOn, taken};
}

bool TerminalInput::holds_ending_key() const { return ending_key_ready_; }

bool TerminalInput::decode(std::string_view bytes, bool settled, const QuitKeys& ends) {
    std::vector<TerminalEvent> events;
    if (!bytes.empty()) {
        decoder_.feed(bytes, events);
        // Only what is held back waits, counted from its last byte.
        if (decoder_.waiting()) fed_at_ = clock_.steady_now();
    }
    if (settled) decoder_.flush(events);
    bool ending = false;
    for (TerminalEvent& event : events) {
        const auto* key = std::get_if<KeyEvent>(&event);
        ending = ending || (ends && key != nullptr && key->kind != KeyKind::Release && ends(*key));
        ready_.push_back(std::move(event));
    }
    ending_key_ready_ = ending_key_ready_ || ending;
    return ending;
}

Result<TerminalEvent> TerminalInput::next() {
    HARBRIX_TRY(std::optional<TerminalEvent> event, wait_for_event(std::nullopt));
    return std::move(*event);
}

Result<std::optional<TerminalEvent>> TerminalInput::next_within(const platform::Clock& clock,
                                                                 std::chrono::milliseconds budget) {
    return wait_for_event(GiveUp{clock, clock.steady_now() + budget});
}

Result<std::optional<TerminalEvent>> TerminalInput::wait_for_event(const std::optional<GiveUp>& give_up) {
    using namespace tui_screen;
    while (ready_.empty()) {
        std::string error;
        // The decoder's own waits: the short one of a lone Esc, which runs out even past the
        // caller's budget so that a screen that polls never reads Esc as the start of a
        // sequence, and the long one of a paste whose end may never come.
        const bool escape = decoder_.waiting();
        std::optional<std::chrono::milliseconds> timeout;
        if (escape) {
            // Counted from the bytes' arrival, which a wait on something else may have taken.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(fed_at_ + escape_wait_ - clock_.steady_now());
            timeout = std::clamp(left, std::chrono::milliseconds(0), escape_wait_);
        } else if (decoder_.in_paste()) {
            timeout = paste_wait_;
        }
        bool giving_up = false;
        if (give_up && !escape) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(give_up->at - give_up->clock.steady_now());
            if (left.count() <= 0) {
                return std::optional<TerminalEvent>();
            }
            if (!timeout || left < *timeout) {
                timeout = left;
                giving_up = true;
            }
        }
        std::vector<TerminalEvent> events;
        switch (platform::wait_for_terminal(ports_.input, timeout, error)) {
            case platform::TerminalWait::Failed:
                return make_unusable_failure(own_failure_words(error));
            case platform::TerminalWait::Resize:
                return std::optional<TerminalEvent>(resize_event(ports_.output));
            case platform::TerminalWait::Timeout:
                if (giving_up) {
                    return std::optional<TerminalEvent>();
                }
                if (escape) {
                    decoder_.flush(events);
                } else {
                    decoder_.end_open_paste(events);
                }
                break;
            case platform::TerminalWait::Input:
                HARBRIX_CHECK(read_ready());
                break;
        }
        for (TerminalEvent& event : events) {
            ready_.push_back(std::move(event));
        }
    }
    return take_ready();
}

Result<std::optional<TerminalEvent>> TerminalInput::next_pending() {
    using namespace tui_screen;
    // One event's bytes may come in several reads.
    while (ready_.empty()) {
        std::string error;
        switch (platform::wait_for_terminal(ports_.input, std::chrono::milliseconds(0), error)) {
            case platform::TerminalWait::Failed:
                return make_unusable_failure(own_failure_words(error));
            case platform::TerminalWait::Resize:
                return std::optional<TerminalEvent>(resize_event(ports_.output));
            case platform::TerminalWait::Timeout:
                return std::optional<TerminalEvent>();
            case platform::TerminalWait::Input:
                HARBRIX_CHECK(read_ready());
                break;
        }
    }
    return take_ready();
}

Status TerminalInput::read_ready() {
    using namespace tui_screen;
    std::string error;
    std::string piece;
    const long got = read_key_bytes(ports_.input, decoder_, piece, error);
    // Stopped and continued: the resize notice that follows has the screen drawn again.
    if (got == platform::kOnlySuspendKeys) return ok_status();
    if (got < 0) {
        return make_unusable_failure(own_failure_words(error));
    }
    if (got == 0) {
        return make_unusable_failure("the terminal closed its input");
    }
    decode(piece, false);
    return ok_status();
}

std::optional<TerminalEvent> TerminalInput::take_ready() {
    if (ready_.empty()) {
        return std::nullopt;
    }
    TerminalEvent event = std::move(ready_.front());
    ready_.pop_front();
    if (ready_.empty()) ending_key_ready_ = false;
    return event;
}

void act_on_keys_typed_with_answer(platform::TerminalPorts ports) {
    platform::act_on_signal_keys_typed_with_answer(ports.input);
}

Result<ScreenTurn> take_arrived_events(ScreenEvents& events, TerminalEvent first, const TakeScreenEvent& take) {
    std::optional<TerminalEvent> event = std::move(first);
    while (event) {
        if (take(*event) == ScreenTurn::Stop) {
            return ScreenTurn::Stop;
        }
        HARBRIX_TRY(event, events.next_pending());
    }
    return ScreenTurn::Stay;
}

std::optional<ScreenLoopFailure> run_screen_loop(Screen& screen, ScreenEvents& events, const DrawScreenFrame& draw,
                                                 const TakeScreenEvent& take) {
    using Kind = ScreenLoopFailure::Kind;
    for (;;) {
        std::optional<CursorSpot> cursor = draw(screen.frame());
        if (auto cause = screen.present(cursor)) {
            return ScreenLoopFailure{Kind::Draw, std::move(*cause)};
        }
        auto first = events.next();
        if (!first) {
            return ScreenLoopFailure{Kind::Read, first.failure().message};
        }
        auto turn = take_arrived_events(events, std::move(*first), take);
        if (!turn) {
            return ScreenLoopFailure{Kind::Read, turn.failure().message};
        }
        if (*turn == ScreenTurn::Stop) {
            return std::nullopt;
        }
    }
}

}  // namespace harbrix::tui
