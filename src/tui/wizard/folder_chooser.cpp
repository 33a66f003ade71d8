/*
 * Lets the user pick a folder from a list or type a path. handle_folder_chooser_event applies each
 * event to the FolderChooserState and says whether to stay, stop or finish with a path, and
 * draw_folder_chooser paints that same state without changing it. The state is in one of two
 * modes, list or typing, and the typing flag decides where keys and pastes go. run_folder_chooser
 * joins both in the screen loop and expects the caller to have taken the terminal.
 */
#include "tui/wizard/folder_chooser.hpp"

#include <algorithm>
#include <string_view>
#include <variant>

#include "core/failure.hpp"
#include "core/strings.hpp"
#include "tui/box.hpp"
#include "tui/form/form.hpp"
#include "tui/form/lines.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix::tui {
namespace wizard_folder_chooser {
namespace {

constexpr std::uint16_t kHeadingRows = 3;
constexpr std::uint16_t kMinimumListRows = 5;
// The title, the path itself and the first row of an error. Further error rows are counted
// separately.
constexpr std::uint16_t kTypedPathRows = 3;
constexpr std::uint16_t kFooterRows = 2;

// The list holds the current folder, the folders and the typing entry, so with 3 folders the last
// row is 4, and with none it is 1.
std::size_t last_row(const FolderChooserState& state) { return state.folders.size() + 1; }

std::string row_text(const FolderChooserState& state, std::size_t row) {
    if (row == 0) return "Use current folder: " + printable_text(state.current_folder);
    if (row == last_row(state)) return "Enter a different folder path";
    // Row 0 is the current folder, hence the shift by one. The row must lie below last_row, or the
    // index would leave the vector.
    const FolderChoice& folder = state.folders[row - 1];
    return (folder.detected ? "Detected: " : "") + printable_text(folder.path);
}

void draw_list(CellBuffer& frame, const FolderChooserState& state, std::uint16_t top, std::uint16_t height) {
    const std::uint16_t width = frame.columns();
    if (width < 2 || height < 2) return;
    draw_titled_box(frame, top, height, "Folders");
    // A list taller than its box scrolls so that the selected row stays in view.
    const std::size_t rows = static_cast<std::size_t>(height - 2);
    const std::size_t count = last_row(state) + 1;
    // With 3 rows in the box and row 4 selected, first is 2, so rows 2 to 4 are drawn.
    const std::size_t first = state.selected >= rows ? state.selected - rows + 1 : 0;
    for (std::size_t line = 0; line < rows && first + line < count; ++line) {
        const std::size_t row = first + line;
        const bool selected = row == state.selected;
        frame.put_text(1, static_cast<std::uint16_t>(top + 1 + line), (selected ? "▸ " : "  ") + row_text(state, row),
                       Style{selected, Color::Default, selected}, static_cast<std::uint16_t>(width - 2));
    }
}

FolderChooserStep chosen(std::string path) { return {FolderChooserEnd::Chosen, std::move(path)}; }

// Selects the typing entry too, so that Tab from any row leaves the list on that entry when typing
// ends.
void start_typing(FolderChooserState& state) {
    state.selected = last_row(state);
    state.typing = true;
    state.error.reset();
}

}  // namespace
}  // namespace wizard_folder_chooser

std::optional<CursorSpot> draw_folder_chooser(CellBuffer& frame, const FolderChooserState& state) {
    using namespace wizard_folder_chooser;
    frame.clear();
    const std::uint16_t rows = frame.rows();
    const std::uint16_t width = frame.columns();
    frame.put_text(0, 0, "Choose the folder containing your website files.", Style{true, Color::Default});
    frame.put_text(0, 1, "Detected folders come from the connection check. No files are copied now.", Style{});
    frame.put_text(0, 2, "Check your old host's File Manager; common folders are public_html or httpdocs.", Style{});
    // The error is shown whole, on as many rows as it needs below the path.
    const std::vector<std::string> error_lines =
        state.error ? wrap_message("  ! ", *state.error, width) : std::vector<std::string>();
    // One error row is already part of kTypedPathRows, so a message of 3 lines adds only 2.
    const auto more_error_rows = static_cast<std::uint16_t>(error_lines.size() > 1 ? error_lines.size() - 1 : 0);
    const int fixed = kHeadingRows + kTypedPathRows + more_error_rows + kFooterRows;
    // On 24 rows without an error, fixed is 8 and the list gets 16; an error of 3 lines makes that
    // 10 and 14. A small terminal still gives the list 5 rows, and what follows may then fall
    // below the frame.
    const auto list_rows = static_cast<std::uint16_t>(std::max<int>(kMinimumListRows, rows - fixed));
    draw_list(frame, state, kHeadingRows, list_rows);
    const auto path_top = static_cast<std::uint16_t>(kHeadingRows + list_rows);
    frame.put_text(0, path_top, state.typing ? "▸ Custom folder path" : "  Custom folder path (Tab to type)",
                   Style{state.typing, Color::Default});
    const auto path_row = static_cast<std::uint16_t>(path_top + 1);
    const std::uint16_t mark = frame.put_text(0, path_row, "  > ", Style{});
    // Only printable characters ever reach the field; a path longer than the row shows the
    // part around the cursor, the cursor placed by columns, so wide characters count whole.
    const FieldView view =
        view_of_field(state.custom_path, static_cast<std::uint16_t>(width > mark ? width - mark : 0));
    frame.put_text(mark, path_row, view.text, Style{});
    for (std::size_t line = 0; line < error_lines.size(); ++line) {
        frame.put_text(0, static_cast<std::uint16_t>(path_top + 2 + line), error_lines[line], Style{false, Color::Red});
    }
    const auto footer_top = static_cast<std::uint16_t>(path_top + kTypedPathRows + more_error_rows);
    frame.put_text(0, footer_top, "↑/↓ choose  Enter select  Tab type a folder  Esc/Ctrl-C stop", Style{});
    frame.put_text(0, static_cast<std::uint16_t>(footer_top + 1),
                   "Esc or Ctrl-C stops folder selection. No files are copied.", Style{});
    // No cursor is shown when the path row lies below the frame, or when the width leaves no room
    // after the four columns of the prompt.
    if (!state.typing || width <= 4 || path_row >= rows) return std::nullopt;
    // Held to the last column, so the cursor stays on the screen.
    const std::size_t column = std::min<std::size_t>(4u + view.cursor_column, width - 1u);
    return CursorSpot{static_cast<std::uint16_t>(column), path_row};
}

FolderChooserStep handle_folder_chooser_event(FolderChooserState& state, const TerminalEvent& event) {
    using namespace wizard_folder_chooser;
    if (std::holds_alternative<UndecodableEvent>(event)) {
        // In list mode there is no field to receive the input, so undecodable bytes and pastes are
        // dropped.
        if (state.typing) {
            insert_undecodable_mark(state.custom_path);
            state.error = text_field_refusal(state.custom_path);
        }
        return {};
    }
    if (const auto* paste = std::get_if<PasteEvent>(&event)) {
        if (state.typing) {
            insert_pasted_text(state.custom_path, paste->text);
            state.error = text_field_refusal(state.custom_path);
        }
        return {};
    }
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || key->kind == KeyKind::Release) return {};
    const FormKeyAction action = classify_form_key(*key);
    // Tested before the mode, so Esc while typing stops the whole chooser and does not merely
    // return to the list.
    if (action == FormKeyAction::Cancel || action == FormKeyAction::Interrupt) return {FolderChooserEnd::Stopped, {}};
    if (state.typing) {
        if (key->code == KeyCode::Tab || key->code == KeyCode::BackTab) {
            // The typed text is kept, and the typing entry stays selected, so Enter takes the user
            // back to the same path.
            state.typing = false;
        } else if (action == FormKeyAction::Submit) {
            // The assignment is intended: it stores the refusal or clears an old error. The test
            // is repeated here because any edit key resets the error below, even if bad bytes are
            // still in the field.
            if ((state.error = text_field_refusal(state.custom_path))) return {};
            std::string_view path = trim_ascii_whitespace(state.custom_path.text);
            // Surrounding whitespace is dropped, so a path of spaces alone counts as empty and is
            // not accepted.
            if (!path.empty()) return chosen(std::string(path));
            state.error = "Enter a folder path, or return to the list and keep the current folder.";
        } else {
            apply_text_field_key(state.custom_path, *key);
            state.error.reset();
        }
        return {};
    }
    switch (key->code) {
        case KeyCode::Enter:
            if (state.selected == 0) return chosen(state.current_folder);
            // Must come before the lookup below: on the last row, selected - 1 equals
            // folders.size(), one past the end.
            if (state.selected == last_row(state)) {
                start_typing(state);
                return {};
            }
            // The stored path is returned as it is, not the printable form shown in the list, so
            // it still names the real folder.
            return chosen(state.folders[state.selected - 1].path);
        case KeyCode::Up:
            if (state.selected > 0) --state.selected;
            break;
        case KeyCode::Down:
            if (state.selected < last_row(state)) ++state.selected;
            break;
        case KeyCode::Tab:
            start_typing(state);
            break;
        default:
            break;
    }
    return {};
}

Result<std::optional<std::string>> run_folder_chooser(FolderChooserState& state, platform::TerminalPorts ports) {
    Screen screen(ports);
    TerminalInput input(ports);
    // Set when a folder is chosen (its path) or the choosing stops (nothing).
    std::optional<std::optional<std::string>> ended;
    const auto take = [&](const TerminalEvent& event) {
        FolderChooserStep step = handle_folder_chooser_event(state, event);
        switch (step.end) {
            case FolderChooserEnd::Stay:
                return ScreenTurn::Stay;
            case FolderChooserEnd::Chosen:
                ended.emplace(std::move(step.path));
                return ScreenTurn::Stop;
            case FolderChooserEnd::Stopped:
                // Sets the outer level and leaves the inner one empty, which the caller sees as
                // stopped.
                ended.emplace();
                return ScreenTurn::Stop;
        }
        return ScreenTurn::Stay;
    };
    const auto draw = [&](CellBuffer& frame) { return draw_folder_chooser(frame, state); };
    if (std::optional<ScreenLoopFailure> failed = run_screen_loop(screen, input, draw, take)) {
        if (failed->kind == ScreenLoopFailure::Kind::Draw) return make_folder_chooser_draw_failure(failed->cause);
        return make_unusable_failure("the folder chooser could not read the terminal: " + FailureMessage::value(failed->cause));
    }
    // Relies on the loop ending without failure only after take has asked it to stop, since ended
    // is set nowhere else.
    return std::move(*ended);
}

}  // namespace harbrix::tui
