/*
 * Folds each read's outcome and each key press into a WatchScreenState, and turns that state into
 * styled lines without touching a terminal or reading a clock: the caller passes the time in. A
 * read enters through apply_watch_read, which also sets when the next one is due; a key enters
 * through handle_watch_key, which changes the state in place or returns an action for the caller.
 * Rendering only reads the state. A copy takes two steps, first the summary of a row, then the
 * terminal sequence that wraps it.
 */
#include "commands/watch/screen_state.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "clock/age.hpp"
#include "core/base64.hpp"
#include "output/padding.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace watch_screen_state {
namespace {

using tui::Color;
using tui::FormLine;
using tui::Style;
using tui::TextSpan;

// The match is exact and case-sensitive, and any status not listed falls through to yellow, so a
// new one still draws.
Color status_color(std::string_view status) {
    if (status == "ready" || status == "running" || status == "healthy") return Color::Green;
    if (status == "failed" || status == "error" || status == "degraded") return Color::Red;
    return Color::Yellow;
}

FormLine plain_line(std::string text, Style style = {}) {
    FormLine line;
    line.spans.push_back(TextSpan{std::move(text), style});
    return line;
}

// The widths here must match the header line in render_watch_screen: 24, 12, 9 (four digits, a
// slash, four digits), 7 and 34. A change to one needs the same change in the other.
FormLine row_line(const WatchRow& row, bool selected, const OffsetDateTime& now) {
    Style base;
    base.reverse = selected;
    // Starts from the base style so that the coloured status stays reversed along with the rest of
    // a selected row.
    Style status_style = base;
    status_style.color = status_color(row.status);
    // Generation 7 with 6 applied reads "queued", 7 with 7 "live"; the desired generation plays no
    // part.
    std::string change = row.generation == row.appliedGeneration ? "live" : "queued";
    FormLine line;
    line.spans.push_back(TextSpan{fmt::format("{} {} ", selected ? ">" : " ", pad_right(row.name, 24)), base});
    line.spans.push_back(TextSpan{pad_right(row.status, 12) + " ", status_style});
    line.spans.push_back(TextSpan{
        fmt::format("{}/{} {} {} {}", pad_left(std::to_string(row.generation), 4),
                    pad_right(std::to_string(row.appliedGeneration), 4), pad_right(change, 7),
                    pad_right(format_timestamp_with_age(row.observedAt, now), 34), row.message),
        base});
    return line;
}

}  // namespace
}  // namespace watch_screen_state

std::chrono::seconds watch_read_interval(std::uint32_t failures) {
    // The cap keeps the shift defined however long the failures last. Three failures give 5 << 3 =
    // 40 seconds; four give 80, cut to 60.
    std::uint32_t doublings = std::min<std::uint32_t>(failures, 8);
    return std::chrono::seconds(std::min<std::int64_t>(std::int64_t{5} << doublings, 60));
}

// A failed read leaves the rows and the selection alone, so the last good rows stay on screen
// above the error.
void apply_watch_read(WatchScreenState& state, Result<std::vector<WatchRow>> read,
                      std::chrono::steady_clock::time_point now) {
    if (read) {
        state.rows = std::move(read).value();
        state.error.reset();
        state.failures = 0;
        // The selection is an index, so a shorter list can leave it past the end: index 4 of five
        // rows becomes 2 when three come back. The empty case is apart because size() - 1 would
        // wrap.
        if (state.selected >= state.rows.size()) {
            state.selected = state.rows.empty() ? 0 : state.rows.size() - 1;
        }
        if (state.rows.empty()) state.detail = false;
    } else {
        state.error = read.failure().display();
        // Stops at the maximum because wrapping to zero would bring the interval back to 5
        // seconds.
        if (state.failures < std::numeric_limits<std::uint32_t>::max()) ++state.failures;
    }
    // Must follow the update of the failure count, which decides the interval.
    state.next_read = now + watch_read_interval(state.failures);
}

WatchAction handle_watch_key(WatchScreenState& state, const tui::KeyEvent& key) {
    // A terminal may report a key's release as well as its press; acting on both would move or
    // toggle twice.
    if (key.kind == tui::KeyKind::Release) return WatchAction::None;
    switch (key.code) {
        case tui::KeyCode::Esc:
            return WatchAction::Quit;
        case tui::KeyCode::Up:
            if (state.selected > 0) --state.selected;
            return WatchAction::None;
        case tui::KeyCode::Down:
            // Written as an addition because size() - 1 would wrap with no rows.
            if (state.selected + 1 < state.rows.size()) ++state.selected;
            return WatchAction::None;
        case tui::KeyCode::Enter:
            state.detail = !state.detail;
            return WatchAction::None;
        case tui::KeyCode::Char:
            break;
        default:
            return WatchAction::None;
    }
    // Control with any letter but "c" reads as the plain letter; letters match as typed.
    if (key.has(tui::kAlt)) return WatchAction::None;
    switch (key.ch) {
        case U'q':
            return WatchAction::Quit;
        case U'c':
            // Tested before the copy, since the interrupt key arrives here as the same letter.
            if (tui::is_interrupt_key(key)) return WatchAction::Quit;
            // The caller indexes the rows by the selection without a check, so Copy may be
            // returned only when there is a row.
            return state.rows.empty() ? WatchAction::None : WatchAction::Copy;
        case U'r':
            return WatchAction::Refresh;
        default:
            return WatchAction::None;
    }
}

// The order matters on a short terminal: the caller draws as many lines from the top as fit, so
// the key help goes first, then the failure notes.
std::vector<tui::FormLine> render_watch_screen(const WatchScreenState& state, std::string_view company,
                                          const OffsetDateTime& now) {
    using namespace watch_screen_state;
    std::vector<FormLine> lines;
    std::size_t count = state.rows.size();
    lines.push_back(plain_line(fmt::format("harbrix watch  {}  {} environment{}  read-only", company,
                                           count, count == 1 ? "" : "s")));
    lines.push_back(plain_line(""));
    lines.push_back(plain_line(fmt::format("  {} {} {} {} {} MESSAGE", pad_right("NAME", 24),
                                           pad_right("STATUS", 12), pad_left("GEN/APPL", 9),
                                           pad_right("CHANGE", 7), pad_right("OBSERVED AT (AGE)", 34))));
    if (state.rows.empty()) lines.push_back(plain_line("  No environments to watch in this company."));
    for (std::size_t i = 0; i < count; ++i) lines.push_back(row_line(state.rows[i], i == state.selected, now));

    // Checks the index as well as the flag, because Enter toggles the flag even with no rows.
    if (state.detail && state.selected < count) {
        const WatchRow& row = state.rows[state.selected];
        lines.push_back(plain_line(""));
        lines.push_back(plain_line(fmt::format("  {} ({})", row.name, row.uuid)));
        lines.push_back(plain_line(fmt::format("    status              {}", row.status)));
        lines.push_back(plain_line(fmt::format("    desired generation  {}", row.desiredGeneration)));
        lines.push_back(plain_line(fmt::format("    reported generation {}", row.generation)));
        lines.push_back(plain_line(fmt::format("    applied generation  {}", row.appliedGeneration)));
        lines.push_back(plain_line(
            fmt::format("    observed at         {}", format_timestamp_with_age(row.observedAt, now))));
        lines.push_back(plain_line(fmt::format("    message             {}", row.message)));
    }
    if (state.error) {
        lines.push_back(plain_line(""));
        // A failure with a request id spans two lines; each gets a line of its own, cut at the
        // edge as every line of this screen is, so the lines below it keep their rows.
        Style red;
        red.color = Color::Red;
        std::string_view rest = *state.error;
        std::string prefix = "! ";
        for (;;) {
            // Without a line feed, find gives npos and substr takes all that is left, which ends
            // the loop. "a\nb" gives "! a" and then "  b", aligned under it.
            std::size_t end = rest.find('\n');
            lines.push_back(plain_line(prefix + std::string(rest.substr(0, end)), red));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
            prefix = "  ";
        }
    }
    // Kept apart from the error block, since a failed copy also sets the error but counts no
    // failed read. Two failures read "2 reads failed; retrying every 20s".
    if (state.failures >= 2) {
        lines.push_back(plain_line(fmt::format("  {} reads failed; retrying every {}s", state.failures,
                                               watch_read_interval(state.failures).count())));
    }
    lines.push_back(plain_line(""));
    lines.push_back(plain_line("q quit  r refresh  ↑/↓ select  enter detail  c copy"));
    return lines;
}

// Strips the joined text rather than each field, so name, status and message are all covered.
// Generation 3 with 2 applied and 4 desired reads "generation 3/2 applied, desired 4".
std::string watch_copy_summary(const WatchRow& row) {
    // The summary is pasted elsewhere, a shell as likely as not: the API's text may not end a
    // bracketed paste there, nor start a line of its own that the shell would run. Its control
    // characters go; line feeds and tabs, which the terminal's text keeps, become spaces, so
    // the words on either side stay apart.
    std::string summary = strip_terminal_controls(
        fmt::format("{}: {} generation {}/{} applied, desired {}, observed {}: {}", row.name, row.status,
                    row.generation, row.appliedGeneration, row.desiredGeneration,
                    timestamp_text_or_never(row.observedAt), row.message));
    std::replace_if(summary.begin(), summary.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    return summary;
}

// OSC 52, the terminal sequence that sets the clipboard ("c"), closed by ESC and a backslash. The
// Base64 payload holds neither, so the summary cannot end the sequence early.
std::string watch_clipboard_sequence(std::string_view summary) {
    return "\x1b]52;c;" + base64_padded(summary) + "\x1b\\";
}

}  // namespace harbrix
