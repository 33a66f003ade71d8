// The connection setup wizard's screen and loop: one column with the scrolling form of the
// current step above and its footer below, redrawn once the events that have arrived are taken.

#include "tui/wizard/connection.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"
#include "core/utf8.hpp"

namespace harbrix::tui {
namespace wizard_connection {
namespace {

constexpr std::string_view kKeyFileHint = "  Use the private-key file saved when you created it (often ~/.ssh/id_ed25519).";
constexpr std::string_view kGenerateHint = "  Choose Generate a key for me if you do not have one.";
constexpr std::string_view kFtpWarning = "FTP sends your password and files without encryption.";

// Each entry starts on a row of its own and may wrap, so the footer can be taller than its number
// of entries.
constexpr std::array<std::string_view, 3> kStep1Footer = {
    "Tab next  Shift-Tab previous  Enter continue  Esc/Ctrl-C cancel",
    kFtpWarning,
    "Host details: check your old host's control panel or welcome email.",
};
constexpr std::array<std::string_view, 2> kStep2Footer = {
    "Tab next  Shift-Tab previous  Enter check the connection  Esc back  Ctrl-C cancel",
    "Most hosts are fine with Normal. Choose Gentle if yours limits connections or speed.",
};

// Built at run time from the shared example name, so it returns an owning string, unlike the
// literals field_label can hand out as views.
std::string address_label() {
    return fmt::format("Address or URL (for example sftp://user@{})", kExampleHostName);
}

// The address field has no case here and would get the FTP label from the default, so the caller
// must handle it first.
std::string_view field_label(std::uint8_t kind) {
    switch (kind) {
        case kUsernameField:
            return "Username";
        case kSignInMethodField:
            return "How do you sign in? (up/down to choose)";
        case kPasswordField:
            return "Password";
        case kKeyPathField:
            return "Private key file path";
        case kConnectionTypeField:
            return "Connection type (up/down to choose)";
        default:
            return "Allow unencrypted FTP (up/down to choose)";
    }
}

// Appends Step 1's visible fields; returns the line after the focused field's last line.
std::size_t draw_address_login_fields(const AddressLoginForm& form, FormText& text, std::uint16_t width) {
    // If the focused field is hidden, no field counts as focused and the result stays 0, which
    // leaves the form unscrolled.
    std::uint8_t focused = focused_field_kind(form.focus);
    std::size_t focused_end = 0;
    for (std::uint8_t kind : form.focus.kinds) {
        if (!is_address_login_field_visible(form, kind)) continue;
        bool is_focused = kind == focused;
        // The string from address_label lives only until this statement ends, so the view of it is
        // valid for the call and no longer.
        form_label_line(text, kind == kAddressField ? std::string_view(address_label()) : field_label(kind), is_focused);
        switch (kind) {
            case kAddressField:
                form_value_line(text, form.address, is_focused, width);
                break;
            case kUsernameField:
                form_value_line(text, form.username, is_focused, width);
                break;
            case kSignInMethodField:
                form_option_lines(text, form.sign_in_method);
                // The key hints appear here only while the user is choosing a method; the key path
                // field shows them whenever it is visible.
                if (is_focused) {
                    form_plain_line(text, kKeyFileHint);
                    form_plain_line(text, kGenerateHint);
                }
                break;
            case kPasswordField:
                // Shows only whether something was typed, so not even the password's length
                // reaches the screen.
                form_plain_line(text, form.password.empty() ? "  > (empty)" : "  > (typed, hidden)");
                if (is_focused) form_plain_line(text, "  Ctrl+U clears the hidden password before you replace it.");
                break;
            case kKeyPathField:
                form_plain_line(text, kKeyFileHint);
                form_plain_line(text, kGenerateHint);
                form_plain_line(text, "  Enter its path only; do not paste private-key contents.");
                form_value_line(text, form.key_path, is_focused, width);
                break;
            case kConnectionTypeField:
                form_option_lines(text, form.connection_type);
                break;
            default:
                form_plain_line(text, std::string("  ") + std::string(kFtpWarning));
                form_option_lines(text, form.allow_ftp);
                break;
        }
        // The end is measured after form_field_end, so whatever that adds below the field is also
        // scrolled into view.
        form_field_end(text, form.errors, kind, width);
        if (is_focused) focused_end = text.lines.size();
    }
    return focused_end;
}

// Rows the lines take when wrapped at the width, each rounded up: 60 characters at width 40 give
// (60 + 39) / 40 = 2. An empty line still takes one row, and a zero width counts one row per line
// instead of dividing by zero. The result is capped at `rows`, which callers rely on when they
// subtract it.
std::uint16_t footer_height(std::span<const std::string_view> lines, std::uint16_t width, std::uint16_t rows) {
    std::size_t height = 0;
    for (std::string_view line : lines) {
        std::size_t characters = utf8::count_code_points(line);
        height += width == 0 ? 1 : std::max<std::size_t>(1, (characters + width - 1) / width);
    }
    return static_cast<std::uint16_t>(std::min<std::size_t>({height, 65535, rows}));
}

// The password sits in the form during Step 1 and in the answers during Step 2, so both places are
// cleared. The other answers stay.
void drop_answers(ConnectionWizardState& state) {
    state.form.password.clear();
    if (state.answers) state.answers->password.clear();
}

}  // namespace
}  // namespace wizard_connection

// The form is first laid out in full as text, then the footer takes its rows from the bottom and
// the form scrolls in what is left. The state is only read, so a frame can be drawn again at any
// size.
std::optional<CursorSpot> draw_connection_wizard(const ConnectionWizardState& state, CellBuffer& frame) {
    using namespace wizard_connection;
    FormText text;
    std::size_t focused_end = 0;
    std::span<const std::string_view> footer;
    if (state.step == WizardStep::AddressLogin) {
        wizard_header_text(text, "Step 1: paste the old host's address and login", std::nullopt);
        focused_end = draw_address_login_fields(state.form, text, frame.columns());
        footer = kStep1Footer;
    } else {
        wizard_header_text(text, "Step 2: old host limits",
                           "Some old hosts limit how many connections or how much speed a copy may use.");
        focused_end = draw_old_host_limits_fields(state.limits, text, frame.columns());
        footer = kStep2Footer;
    }
    std::uint16_t rows = frame.rows();
    std::uint16_t footer_rows = footer_height(footer, frame.columns(), rows);
    // Cannot wrap below zero, because the footer's height is capped at the screen's. On a very
    // short screen the footer takes every row and the form gets none.
    auto form_rows = static_cast<std::uint16_t>(rows - footer_rows);
    std::size_t total = text.lines.size();
    std::size_t scroll = std::min(total > form_rows ? total - form_rows : 0,
                                  focused_end > form_rows ? focused_end - form_rows : 0);
    std::optional<CursorSpot> cursor = draw_form_text(frame, {0, 0, frame.columns(), form_rows}, text, scroll);
    std::uint16_t y = form_rows;
    for (std::string_view line : footer) {
        if (y >= rows) break;
        frame.put_text(0, y, line, Style{});
        // Moves down by the line's wrapped height, capped at the rows left, so y cannot pass the
        // bottom.
        y = static_cast<std::uint16_t>(y + footer_height(std::span<const std::string_view>(&line, 1), frame.columns(),
                                                         static_cast<std::uint16_t>(rows - y)));
    }
    return cursor;
}

Result<std::optional<AddressLoginAnswers>> run_connection_setup_wizard(ConnectionWizardState& state,
                                                                       const platform::Context& context) {
    // Checked before the terminal is taken, so a refused run leaves its settings alone. Both input
    // and output must be terminals, since a redirected one would leave the wizard without keys or
    // without a screen.
    if (!context.in.is_terminal() || !context.out.is_terminal() || !terminal_can_draw(context.env)) {
        return make_unusable_failure(
            "the connection setup wizard needs a terminal to ask its questions and this is not one; pass the "
            "connection details as flags instead");
    }
    const platform::TerminalPorts ports = platform::terminal_ports(context);
    // Declared before the screen and the input, so it is destroyed after them and they never
    // outlive its hold on the terminal.
    HARBRIX_TRY(TerminalGuard guard, TerminalGuard::take(/*bracketed_paste=*/true, ports));
    Screen screen(ports);
    TerminalInput input(ports);
    // The guard gives the terminal back when it goes, before any failure is printed.
    auto ended = drive_connection_wizard(state, screen, input);
    // Runs only when the user finished with answers, not after leaving or a failure, and while the
    // guard still holds the terminal.
    if (ended && *ended) act_on_keys_typed_with_answer(ports);
    return ended;
}

Result<std::optional<AddressLoginAnswers>> drive_connection_wizard(ConnectionWizardState& state, Screen& screen,
                                                                   ScreenEvents& events) {
    using namespace wizard_connection;
    // Set when the user finishes (the answers) or leaves (nothing).
    std::optional<std::optional<AddressLoginAnswers>> ended;
    // Passes one event to the form of the current step and says whether the loop goes on. Every
    // path that returns Stop must fill `ended` first, because it is read without a check after the
    // loop.
    const auto take = [&](const TerminalEvent& event) {
        if (std::holds_alternative<UndecodableEvent>(event)) {
            if (state.step == WizardStep::AddressLogin) {
                handle_address_login_undecodable(state.form);
            } else {
                handle_old_host_limits_undecodable(state.limits);
            }
            return ScreenTurn::Stay;
        }
        // Step 1 needs the whole event, since bytes that were not UTF-8 make its password refuse
        // the paste; Step 2 takes just the text.
        if (const auto* paste = std::get_if<PasteEvent>(&event)) {
            if (state.step == WizardStep::AddressLogin) {
                handle_address_login_paste(state.form, *paste);
            } else {
                handle_old_host_limits_paste(state.limits, paste->text);
            }
            return ScreenTurn::Stay;
        }
        const auto* key = std::get_if<KeyEvent>(&event);
        // Acting on releases too would handle one keystroke twice on terminals that report them.
        if (key == nullptr || key->kind == KeyKind::Release) return ScreenTurn::Stay;
        if (state.step == WizardStep::AddressLogin) {
            AddressLoginResult result = handle_address_login_key(state.form, *key);
            if (result.end == AddressLoginEnd::Cancel) {
                // Fills only the outer optional: the wizard has ended, and the empty inner one
                // says that the user left.
                ended.emplace();
                return ScreenTurn::Stop;
            }
            if (result.end == AddressLoginEnd::Done) {
                // The answers are stored before the step changes, because Step 2 dereferences them
                // on both Back and Done.
                state.answers = std::move(result.answers);
                state.step = WizardStep::Limits;
            }
            return ScreenTurn::Stay;
        }
        LimitsStepResult result = handle_old_host_limits_key(state.limits, *key);
        switch (result.end) {
            case LimitsStepEnd::Stay:
                break;
            case LimitsStepEnd::Back:
                // Rebuilding moves the password back into the form, so it must come before the
                // reset that destroys the answers. No field is marked for review, since nothing
                // was refused.
                state.form = rebuild_address_login_form(*state.answers, std::nullopt);
                state.answers.reset();
                state.step = WizardStep::AddressLogin;
                break;
            case LimitsStepEnd::Cancel:
                ended.emplace();
                return ScreenTurn::Stop;
            case LimitsStepEnd::Done: {
                // The answers are moved out, not copied, and the emptied optional is then reset.
                // The step stays at Limits with no answers behind it, so the state must be set up
                // again for Step 1 before another run.
                AddressLoginAnswers answers = std::move(*state.answers);
                state.answers.reset();
                answers.limits = result.limits;
                ended.emplace(std::move(answers));
                return ScreenTurn::Stop;
            }
        }
        return ScreenTurn::Stay;
    };
    const auto draw = [&](CellBuffer& frame) { return draw_connection_wizard(state, frame); };
    // A failure can strike in either step with a password already typed, so it is cleared before
    // the failure is returned.
    if (std::optional<ScreenLoopFailure> failed = run_screen_loop(screen, events, draw, take)) {
        drop_answers(state);
        if (failed->kind == ScreenLoopFailure::Kind::Draw) return make_setup_wizard_draw_failure(failed->cause);
        return make_unusable_failure("the terminal could not be read: " + FailureMessage::value(failed->cause));
    }
    // Without a failure the loop ends through a Stop, so `ended` holds a value here, though the
    // answers inside may be absent.
    return std::move(*ended);
}

}  // namespace harbrix::tui
