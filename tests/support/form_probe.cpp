// A small form on a taken terminal, for tests that drive a real terminal from outside:
//   form_probe --result FILE [--pid FILE]
// Shows a text field and a choice. Enter writes "name=<text> colour=<value>" to FILE and
// exits 0; Esc writes "cancelled" and Ctrl-C "interrupted", both exiting 1. Typing "!" raises
// an uncaught exception, as a fatal internal error would.

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tui/form/choice.hpp"
#include "tui/form/form.hpp"
#include "tui/form/lines.hpp"
#include "tui/form/text.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace {

using namespace harbrix::tui;

// These ids name the fields in the focus order and tag their errors. The code below tests only for
// kName and treats any other focused field as the colour choice, so a third field would need its
// own branch in draw() and run().
constexpr std::uint8_t kName = 0;
constexpr std::uint8_t kColour = 1;

struct ProbeForm {
    FormTextField name;
    FormChoice colour = make_form_choice({0, "Red"}, {{1, "Blue"}});
    FormFocus focus{{kName, kColour}, 0};
    FormErrors errors;
};

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the function returns. Opening truncates, so a second write to the same path replaces the
// first.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::optional<std::string> draw(Screen& screen, const ProbeForm& form) {
    CellBuffer& frame = screen.frame();
    FormText text;
    form_plain_line(text, "Probe form");
    form_plain_line(text, "");
    bool name_focused = focused_field_kind(form.focus) == kName;
    form_label_line(text, "Name", name_focused);
    form_value_line(text, form.name, name_focused, frame.columns());
    form_field_end(text, form.errors, kName, frame.columns());
    form_label_line(text, "Colour", !name_focused);
    form_option_lines(text, form.colour);
    form_field_end(text, form.errors, kColour, frame.columns());
    // The last row is kept for the footer: with 24 rows the form gets rows 0 to 22 and the footer
    // row 23. With a single row both share it, and the footer, drawn later, overwrites the form.
    std::uint16_t height = frame.rows() > 1 ? frame.rows() - 1 : frame.rows();
    auto cursor = draw_form_text(frame, ScreenArea{0, 0, frame.columns(), height}, text, 0);
    frame.put_text(
        0, static_cast<std::uint16_t>(frame.rows() - 1),
        fmt::format("Enter submit  Esc cancel  size {}x{}", frame.columns(), frame.rows()),
        Style{});
    return screen.present(cursor);
}

int run(const std::string& result_path) {
    auto guard = TerminalGuard::take(true);
    if (!guard) {
        write_file(result_path, guard.failure().message);
        return 2;
    }
    Screen screen;
    TerminalInput input;
    ProbeForm form;
    for (;;) {
        if (auto cause = draw(screen, form)) {
            // The terminal is given back before the result is written, here and on the other exits
            // below, so whoever sees the result file knows that the terminal has already been
            // released. Status 2 marks a terminal failure, apart from the 0 and 1 of a finished
            // form.
            guard->release();
            write_file(result_path, make_setup_wizard_draw_failure(*cause).message);
            return 2;
        }
        auto event = input.next();
        if (!event) {
            guard->release();
            write_file(result_path, "the terminal could not be read: " + event.failure().message);
            return 2;
        }
        // A paste arrives as one event and never reaches the key handling, so a pasted "!" or line
        // break neither throws nor submits. With the choice focused the paste is dropped.
        if (auto* paste = std::get_if<PasteEvent>(&*event)) {
            if (focused_field_kind(form.focus) == kName) {
                insert_pasted_text(form.name, paste->text);
            }
            continue;
        }
        auto* key = std::get_if<KeyEvent>(&*event);
        // Releases are dropped so that a terminal reporting both press and release does not act
        // twice on one key. Even an ignored event leads back to draw().
        if (key == nullptr || key->kind == KeyKind::Release) {
            continue;
        }
        switch (classify_form_key(*key)) {
            case FormKeyAction::Next:
                focus_next_field(form.focus);
                break;
            case FormKeyAction::Previous:
                focus_previous_field(form.focus);
                break;
            case FormKeyAction::Submit:
                guard->release();
                write_file(result_path, fmt::format("name={} colour={}", form.name.text,
                                                    selected_choice_value(form.colour)));
                return 0;
            case FormKeyAction::Cancel:
                guard->release();
                write_file(result_path, "cancelled");
                return 1;
            case FormKeyAction::Interrupt:
                guard->release();
                write_file(result_path, "interrupted");
                return 1;
            case FormKeyAction::None:
                // This is tested before the focus, so "!" throws from either field. Nothing here
                // catches it, so std::terminate runs, and whether the guard is destroyed first is
                // left to the implementation.
                if (key->code == KeyCode::Char && key->ch == U'!') {
                    throw std::runtime_error("the probe's fatal error");
                }
                if (focused_field_kind(form.focus) == kName) {
                    apply_text_field_key(form.name, *key);
                } else {
                    move_form_choice(form.colour, *key);
                }
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string result_path = "/dev/null";
    // Arguments are read as flag and value pairs. An unknown flag is skipped with its value, and a
    // last flag without a value is ignored, which leaves the result going to /dev/null.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view flag = argv[i];
        if (flag == "--result") {
            result_path = argv[i + 1];
        }
        if (flag == "--pid") {
            write_file(argv[i + 1], std::to_string(::getpid()));
        }
    }
    return run(result_path);
}
