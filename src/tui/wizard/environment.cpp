/*
 * Lets the user pick one label from a framed, scrolling list and returns its index.
 * choose_environment takes the terminal and hands over to drive_environment_chooser, which runs
 * the screen loop with two callbacks sharing the current row: one applies key events to it, the
 * other draws it. Leaving gives an empty result, while a drawing or reading problem gives a
 * failure, so callers can tell them apart.
 */
#include "tui/wizard/environment.hpp"

#include <string_view>
#include <variant>

#include "core/failure.hpp"
#include "tui/box.hpp"
#include "tui/form/form.hpp"
#include "tui/form/text.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix::tui {
namespace wizard_environment {
namespace {

constexpr std::string_view kEnvironmentTitle = "Choose an environment · ↑/↓ move · Enter select · Esc or Ctrl-C cancel";

// The labels without their control characters: cleaned once, so that a frame costs the rows
// it shows, not the length of each label.
std::vector<std::string> clean_labels(const std::vector<std::string>& labels) {
    std::vector<std::string> cleaned;
    cleaned.reserve(labels.size());
    for (const std::string& label : labels) cleaned.push_back(printable_text(label));
    return cleaned;
}

void draw_clean_labels(CellBuffer& frame, const std::vector<std::string>& labels, std::size_t current) {
    const std::uint16_t width = frame.columns();
    const std::uint16_t height = frame.rows();
    // The frame needs two rows and two columns. With fewer, the subtraction below would go
    // negative and turn into a huge row count.
    if (width < 2 || height < 2) return;
    draw_titled_box(frame, 0, height, kEnvironmentTitle);
    // A list taller than the frame scrolls so that the current row stays in view.
    const std::size_t rows = static_cast<std::size_t>(height - 2);
    // With 5 rows inside the frame and current at 7, first is 3, so labels 3 to 7 show and the
    // current one is at the bottom.
    const std::size_t first = current >= rows ? current - rows + 1 : 0;
    for (std::size_t row = 0; row < rows && first + row < labels.size(); ++row) {
        const std::size_t index = first + row;
        const bool selected = index == current;
        std::string line = (selected ? "▸ " : "  ") + labels[index];
        // Starts one cell in and is limited to width - 2 cells, so a long label cannot overwrite
        // the right border.
        frame.put_text(1, static_cast<std::uint16_t>(row + 1), line, Style{selected, Color::Default, selected},
                       static_cast<std::uint16_t>(width - 2));
    }
}

}  // namespace
}  // namespace wizard_environment

void draw_environment_chooser(CellBuffer& frame, const std::vector<std::string>& labels, std::size_t current) {
    using namespace wizard_environment;
    // Cleans the labels on each call, which suits a single frame; the loop cleans them once and
    // calls draw_clean_labels itself.
    draw_clean_labels(frame, clean_labels(labels), current);
}

ChooserStep handle_environment_chooser_key(const KeyEvent& key, std::size_t count, std::size_t& current) {
    if (key.kind == KeyKind::Release) return ChooserStep::Stay;
    switch (classify_form_key(key)) {
        case FormKeyAction::Submit:
            return ChooserStep::Chosen;
        case FormKeyAction::Cancel:
        case FormKeyAction::Interrupt:
            return ChooserStep::Left;
        default:
            break;
    }
    if (key.code == KeyCode::Up && current > 0) --current;
    // Written as current + 1 < count because count - 1 would wrap round for an empty list.
    if (key.code == KeyCode::Down && current + 1 < count) ++current;
    return ChooserStep::Stay;
}

Result<std::optional<std::size_t>> choose_environment(const std::vector<std::string>& labels,
                                                      const platform::Context& context) {
    const platform::TerminalPorts ports = platform::terminal_ports(context);
    // The guard is declared before the screen and the input, so it is destroyed after them and the
    // terminal stays taken for as long as they exist. Bracketed paste is off because the list
    // takes no text.
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/false, ports));
    Screen screen(ports);
    TerminalInput input(ports);
    // The guard gives the terminal back when it goes, before any failure is printed.
    return drive_environment_chooser(labels, screen, input);
}

Result<std::optional<std::size_t>> drive_environment_chooser(const std::vector<std::string>& labels, Screen& screen,
                                                             ScreenEvents& events) {
    using namespace wizard_environment;
    const std::vector<std::string> cleaned = clean_labels(labels);
    std::size_t current = 0;
    std::optional<std::size_t> chosen;
    // Events other than keys change nothing. The captured current and chosen outlive the loop,
    // which is how the choice gets out of it.
    const auto take = [&](const TerminalEvent& event) {
        const auto* key = std::get_if<KeyEvent>(&event);
        if (key == nullptr) return ScreenTurn::Stay;
        switch (handle_environment_chooser_key(*key, labels.size(), current)) {
            case ChooserStep::Stay:
                return ScreenTurn::Stay;
            case ChooserStep::Chosen:
                chosen = current;
                return ScreenTurn::Stop;
            case ChooserStep::Left:
                return ScreenTurn::Stop;
        }
        return ScreenTurn::Stay;
    };
    const auto draw = [&](CellBuffer& frame) -> std::optional<CursorSpot> {
        draw_clean_labels(frame, cleaned, current);
        return std::nullopt;
    };
    if (std::optional<ScreenLoopFailure> failed = run_screen_loop(screen, events, draw, take)) {
        if (failed->kind == ScreenLoopFailure::Kind::Draw) return make_environment_chooser_draw_failure(failed->cause);
        return make_unusable_failure("the environment chooser could not read the terminal: " + FailureMessage::value(failed->cause));
    }
    // Still empty if the user left, because only the Chosen case sets it.
    return chosen;
}

}  // namespace harbrix::tui
