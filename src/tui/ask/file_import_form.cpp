/*
 * Runs a full-screen form that collects the missing text values and returns them once all are
 * acceptable. ask_file_import_values owns the terminal and the loop: it draws the AskForm, waits
 * for an event, then feeds that event and those already waiting to apply_ask_event. That function
 * changes the form's text, focus and message in place, and its returned step tells the loop
 * whether to go on, finish or cancel. draw_ask_form only reads the same form, so a change shows at
 * the next frame.
 */
#include "tui/ask/file_import_form.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <variant>

#include "core/failure.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "tui/form/form.hpp"
#include "tui/form/lines.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix::tui {
namespace ask_file_import_form {
namespace {

// The position is the index callers pass in `missing`, so reordering these would ask for one value
// and return it as another.
constexpr std::array<std::string_view, 4> kLabels = {
    "Environment uuid",
    "Application uuid",
    "Saved connection (name or uuid)",
    "Application folder to copy into",
};

constexpr std::string_view kImportTitle = "Copy files from your old host";
constexpr std::string_view kKeys = "tab next  enter continue  esc cancel";
// Plain ASCII, so its byte count equals its columns; draw_ask_form relies on that to tell whether
// the whole mark was drawn.
constexpr std::string_view kValueMark = "  > ";

CommandFailure unreadable(const CommandFailure& cause) {
    return make_unusable_failure(failure_format("the terminal could not be read: {}", cause.message));
}

// Checks every field from the top, not just the focused one, and stops at the first that fails,
// moving the focus there. Submitting with later fields still blank therefore leads the user to the
// next one to fill. Values gathered before a failure are dropped with `step`, and the returned
// default step means Continue.
AskStep submit(AskForm& form) {
    AskStep step;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        if (std::optional<std::string> refused = text_field_refusal(form.fields[i].field)) {
            form.message = std::move(refused);
            form.focus = i;
            return {};
        }
        // Only a view is trimmed: the field keeps its spaces on screen, and a text of nothing but
        // white space counts as empty.
        const std::string_view typed = utf8::trim_white_space(form.fields[i].field.text);
        if (typed.empty()) {
            // For the first label this reads "Type the environment uuid".
            form.message = fmt::format("Type the {}", ascii_lowercase(form.fields[i].label));
            form.focus = i;
            return {};
        }
        step.values.emplace_back(typed);
    }
    step.kind = AskStep::Kind::Done;
    return step;
}

}  // namespace
}  // namespace ask_file_import_form

AskForm make_file_import_form(const std::vector<std::size_t>& missing) {
    using namespace ask_file_import_form;
    AskForm form;
    // at() throws for an index above 3 instead of reading past the labels.
    for (std::size_t index : missing) form.fields.push_back({std::string(kLabels.at(index)), {}});
    return form;
}

AskStep apply_ask_event(AskForm& form, const TerminalEvent& event) {
    using namespace ask_file_import_form;
    // Must come before the focus is used: with no fields, the indexing below would be out of
    // bounds and the wrap-around would divide by zero.
    if (form.fields.empty()) return {AskStep::Kind::Done, {}};
    FormTextField& focused = form.fields[form.focus].field;
    if (std::holds_alternative<UndecodableEvent>(event)) {
        insert_undecodable_mark(focused);
        form.message = text_field_refusal(focused);
        return {};
    }
    if (const auto* paste = std::get_if<PasteEvent>(&event)) {
        insert_pasted_text(focused, paste->text);
        if (paste->had_invalid_bytes) form.message = text_field_refusal(focused);
        return {};
    }
    const auto* key = std::get_if<KeyEvent>(&event);
    // Releases are skipped so that a key reported both down and up acts once. Other kinds of event
    // change nothing here, but the loop still redraws after them.
    if (key == nullptr || key->kind == KeyKind::Release) return {};
    const std::size_t count = form.fields.size();
    switch (classify_form_key(*key)) {
        case FormKeyAction::Next:
            form.focus = (form.focus + 1) % count;
            return {};
        case FormKeyAction::Previous:
            // Adding `count` first keeps the unsigned sum from going below zero: with three fields
            // and focus 0, (3 + 0 - 1) % 3 gives 2, the last field.
            form.focus = (count + form.focus - 1) % count;
            return {};
        case FormKeyAction::Submit:
            return submit(form);
        case FormKeyAction::Cancel:
        case FormKeyAction::Interrupt:
            return {AskStep::Kind::Cancelled, {}};
        case FormKeyAction::None:
            apply_text_field_key(focused, *key);
            return {};
    }
    return {};
}

std::optional<CursorSpot> draw_ask_form(const AskForm& form, CellBuffer& frame) {
    using namespace ask_file_import_form;
    std::optional<CursorSpot> cursor;
    std::uint16_t row = 0;
    frame.put_text(0, row++, kImportTitle, Style{.bold = true});
    ++row;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const std::string marker = i == form.focus ? "\u25b8 " : "  ";
        frame.put_text(0, row++, marker + form.fields[i].label, Style{});
        const std::uint16_t value_row = row++;
        const std::uint16_t used = frame.put_text(0, value_row, kValueMark, Style{});
        // The comparison guards the unsigned subtraction. A frame of 40 columns leaves 36 after
        // the four-column mark; one of 4 or fewer leaves 0.
        const auto room = static_cast<std::uint16_t>(frame.columns() > used ? frame.columns() - used : 0);
        // A field longer than the row shows the part around its cursor, not only its start.
        const FieldView view = view_of_field(form.fields[i].field, room);
        frame.put_text(used, value_row, view.text, Style{});
        // put_text returns less than the mark's size when the row is too narrow, and 0 when it
        // lies below the frame. In those cases no cursor is given, rather than one at a place that
        // was not drawn.
        if (i == form.focus && used == kValueMark.size() && room > 0 && value_row < frame.rows()) {
            cursor = CursorSpot{static_cast<std::uint16_t>(used + view.cursor_column), value_row};
        }
    }
    if (form.message) {
        for (const std::string& line : wrap_message("  ! ", *form.message, frame.columns())) {
            frame.put_text(0, row++, line, Style{.color = Color::Red});
        }
    }
    ++row;
    frame.put_text(0, row, kKeys, Style{});
    return cursor;
}

Result<std::vector<std::string>> ask_file_import_values(const std::vector<std::size_t>& missing) {
    using namespace ask_file_import_form;
    // Declared first because the screen and the input use its ports; being destroyed last, it
    // outlives both on every return.
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/true));
    Screen screen(guard.ports());
    TerminalInput input(guard.ports());
    AskForm form = make_file_import_form(missing);
    for (;;) {
        CellBuffer& frame = screen.frame();
        std::optional<CursorSpot> cursor = draw_ask_form(form, frame);
        if (auto cause = screen.present(cursor)) {
            return make_unusable_failure(failure_format("the form could not draw: {}", *cause));
        }
        auto first = input.next();
        if (!first) return unreadable(first.failure());
        // Keys that are already waiting (a paste the terminal typed out key by key) are all
        // taken before the next frame, so a long paste costs one redraw, not one per key.
        std::optional<TerminalEvent> event = std::move(*first);
        while (event) {
            AskStep step = apply_ask_event(form, *event);
            if (step.kind == AskStep::Kind::Cancelled) return make_unusable_failure("Cancelled; nothing was sent.");
            if (step.kind == AskStep::Kind::Done) {
                // Called before the return, while the guard still holds the terminal whose ports
                // it is given.
                act_on_keys_typed_with_answer(guard.ports());
                return std::move(step.values);
            }
            // An empty result means nothing is waiting; it ends the inner loop and leads to the
            // next redraw.
            auto more = input.next_pending();
            if (!more) return unreadable(more.failure());
            event = std::move(*more);
        }
    }
}

}  // namespace harbrix::tui
