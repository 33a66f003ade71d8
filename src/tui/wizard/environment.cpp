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

}  // namespace
}  // namespace wizard_environment

void draw_environment_chooser(CellBuffer& frame, const std::vector<std::string>& labels, std::size_t current) {
    using namespace wizard_environment;
    const std::uint16_t width = frame.columns();
    const std::uint16_t height = frame.rows();
    if (width < 2 || height < 2) return;
    draw_titled_box(frame, 0, height, kEnvironmentTitle);
    // A list taller than the frame scrolls so that the current row stays in view.
    const std::size_t rows = static_cast<std::size_t>(height - 2);
    const std::size_t first = current >= rows ? current - rows + 1 : 0;
    for (std::size_t row = 0; row < rows && first + row < labels.size(); ++row) {
        const std::size_t index = first + row;
        const bool selected = index == current;
        std::string line = (selected ? "▸ " : "  ") + printable_text(labels[index]);
        frame.put_text(1, static_cast<std::uint16_t>(row + 1), line, Style{selected, Color::Default, selected},
                       static_cast<std::uint16_t>(width - 2));
    }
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
    if (key.code == KeyCode::Down && current + 1 < count) ++current;
    return ChooserStep::Stay;
}

Result<std::optional<std::size_t>> choose_environment(const std::vector<std::string>& labels,
                                                      const platform::Context& context) {
    const platform::TerminalPorts ports = platform::terminal_ports(context);
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/false, ports));
    Screen screen(ports);
    TerminalInput input(ports);
    std::size_t current = 0;
    for (;;) {
        CellBuffer& frame = screen.frame();
        draw_environment_chooser(frame, labels, current);
        if (auto cause = screen.present(std::nullopt)) {
            guard.release();
            return make_environment_chooser_draw_failure(*cause);
        }
        auto event = input.next();
        if (!event) {
            guard.release();
            return make_unusable_failure("the environment chooser could not read the terminal: " +
                                         event.failure().message);
        }
        const auto* key = std::get_if<KeyEvent>(&*event);
        if (key == nullptr) continue;
        switch (handle_environment_chooser_key(*key, labels.size(), current)) {
            case ChooserStep::Stay:
                break;
            case ChooserStep::Chosen:
                guard.release();
                return std::optional<std::size_t>(current);
            case ChooserStep::Left:
                guard.release();
                return std::optional<std::size_t>();
        }
    }
}

}  // namespace harbrix::tui
