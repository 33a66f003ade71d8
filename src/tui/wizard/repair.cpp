/*
 * Shows text on the whole terminal until Enter answers true, or Esc or Ctrl-C answers false.
 * drive_text_screen holds the loop and is given callbacks for drawing and for the other keys;
 * drive_connection_repair adds wrapped text and scrolling to it. The functions that own the
 * terminal, run_text_screen and show_connection_repair, take the guard first, then build the
 * screen and input and hand them to a drive function.
 */
#include "tui/wizard/repair.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "core/failure.hpp"
#include "core/width.hpp"
#include "tui/form/form.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix::tui {
namespace wizard_repair {
namespace {

}  // namespace
}  // namespace wizard_repair

// Wraps again only when the width differs from the last call. A change of text.text alone goes
// unnoticed unless `wrapped` is reset, and the returned reference shows new lines after the next
// rewrap.
const std::vector<std::string>& wrapped_lines(WrappedText& text, std::uint16_t width) {
    if (!text.wrapped || text.width != width) {
        text.lines = wrap_paragraphs(text.text, width);
        text.width = width;
        text.wrapped = true;
    }
    return text.lines;
}

std::size_t draw_connection_repair(CellBuffer& frame, WrappedText& text, std::string_view key_hint,
                                   std::size_t& offset) {
    // Without a row there is no place for the hint, and rows() - 1 would wrap to 65535 in the cast
    // below. Returning the offset as the largest one keeps the scroll position for the next frame.
    if (frame.rows() == 0) return offset;
    auto visible = static_cast<std::uint16_t>(frame.rows() - 1);
    const std::vector<std::string>& lines = wrapped_lines(text, frame.columns());
    // The last row is kept for the key hint: 40 lines on 24 rows leave 23 visible and a largest
    // offset of 17.
    std::size_t largest = std::min<std::size_t>(lines.size() > visible ? lines.size() - visible : 0, 65535);
    offset = std::min(offset, largest);
    for (std::uint16_t row = 0; row < visible && offset + row < lines.size(); ++row) {
        frame.put_text(0, row, lines[offset + row], Style{});
    }
    frame.put_text(0, visible, key_hint, Style{true, Color::Default});
    return largest;
}

void draw_connection_repair(CellBuffer& frame, std::string_view text, std::string_view key_hint, std::size_t& offset) {
    // Lives for this call only, so the text is wrapped on every draw; a caller that draws
    // repeatedly should keep a WrappedText of its own.
    WrappedText wrapped{.text = text};
    draw_connection_repair(frame, wrapped, key_hint, offset);
}

Result<bool> run_text_screen(platform::TerminalPorts ports, std::string_view what,
                             const std::function<void(CellBuffer&)>& draw,
                             const std::function<void(const KeyEvent&)>& on_key) {
    // Declared before the screen and the input, so it is destroyed after both.
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/false, ports));
    Screen screen(ports);
    TerminalInput input(ports);
    // The guard gives the terminal back when it goes, before any failure is printed.
    auto entered = drive_text_screen(screen, input, what, draw, on_key);
    // Runs only after Enter, and while the guard still holds the terminal.
    if (entered && *entered) act_on_keys_typed_with_answer(ports);
    return entered;
}

Result<bool> drive_text_screen(Screen& screen, ScreenEvents& events, std::string_view what,
                               const std::function<void(CellBuffer&)>& draw,
                               const std::function<void(const KeyEvent&)>& on_key) {
    bool entered = false;
    const auto take = [&](const TerminalEvent& event) {
        const auto* key = std::get_if<KeyEvent>(&event);
        if (key == nullptr || key->kind == KeyKind::Release) return ScreenTurn::Stay;
        // Sorted before on_key is called, so the callback never gets the keys that end the screen.
        switch (classify_form_key(*key)) {
            case FormKeyAction::Submit:
                entered = true;
                return ScreenTurn::Stop;
            case FormKeyAction::Cancel:
            case FormKeyAction::Interrupt:
                return ScreenTurn::Stop;
            default:
                break;
        }
        // The callback may be empty, for a screen that has nothing to do with other keys.
        if (on_key) on_key(*key);
        return ScreenTurn::Stay;
    };
    const auto draw_frame = [&](CellBuffer& frame) -> std::optional<CursorSpot> {
        draw(frame);
        return std::nullopt;
    };
    // A loop that ends without a failure leaves the answer in `entered`, which is still false
    // after Esc or Ctrl-C.
    if (std::optional<ScreenLoopFailure> failed = run_screen_loop(screen, events, draw_frame, take)) {
        if (failed->kind == ScreenLoopFailure::Kind::Draw) {
            return make_unusable_failure(failure_format("Could not draw the {}.", what));
        }
        return make_unusable_failure("Could not read the terminal.");
    }
    return entered;
}

Result<bool> show_connection_repair(std::string_view text, std::string_view key_hint,
                                    const platform::Context& context, RepairEnterLeadsTo enter_leads_to) {
    const platform::TerminalPorts ports = platform::terminal_ports(context);
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/false, ports));
    Screen screen(ports);
    TerminalInput input(ports);
    auto entered = drive_connection_repair(screen, input, text, key_hint);
    // The caller's choice matters here: after an Enter that does not lead to a request, this step
    // is left out.
    if (entered && *entered && enter_leads_to == RepairEnterLeadsTo::Request) act_on_keys_typed_with_answer(ports);
    return entered;
}

Result<bool> drive_connection_repair(Screen& screen, ScreenEvents& events, std::string_view text,
                                     std::string_view key_hint) {
    // Kept outside the draw callback so that the wrapped lines last from frame to frame and
    // scrolling does not wrap the text again.
    WrappedText wrapped{.text = text};
    std::size_t offset = 0;
    // Held by the last frame's size, so that the keys of one batch move from where the text
    // stands on screen.
    std::size_t largest = 0;
    return drive_text_screen(
        screen, events, "connection repair",
        [&](CellBuffer& frame) { largest = draw_connection_repair(frame, wrapped, key_hint, offset); },
        [&](const KeyEvent& key) {
            if (key.code == KeyCode::Up && offset > 0) --offset;
            if (key.code == KeyCode::Down && offset < largest) ++offset;
        });
}

}  // namespace harbrix::tui
