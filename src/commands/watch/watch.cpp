#include "commands/watch/watch.hpp"

#include <algorithm>

#include "cli/tree/watch.hpp"
#include "commands/common/company_client.hpp"
#include "commands/watch/screen_state.hpp"
#include "commands/watch/source.hpp"
#include "output/answer.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix {
namespace watch {
namespace {

Json watch_rows_json(const std::vector<WatchRow>& rows) {
    Json items = Json::array();
    for (const WatchRow& row : rows) {
        Json item = Json::object();
        item["uuid"] = row.uuid;
        item["name"] = row.name;
        item["status"] = row.status;
        item["generation"] = row.generation;
        item["appliedGeneration"] = row.appliedGeneration;
        item["desiredGeneration"] = row.desiredGeneration;
        item["message"] = row.message;
        item["observedAt"] = row.observedAt ? Json(*row.observedAt) : Json(nullptr);
        items.push_back(std::move(item));
    }
    Json value = Json::object();
    value["items"] = std::move(items);
    return value;
}

void draw_lines(tui::CellBuffer& frame, const std::vector<tui::FormLine>& lines) {
    std::size_t shown = std::min<std::size_t>(lines.size(), frame.rows());
    for (std::size_t y = 0; y < shown; ++y) {
        std::uint16_t x = 0;
        for (const tui::TextSpan& span : lines[y].spans) {
            if (x >= frame.columns()) break;
            x = static_cast<std::uint16_t>(x + frame.put_text(x, static_cast<std::uint16_t>(y), span.text, span.style));
        }
    }
}

CommandFailure unreadable(const CommandFailure& cause) {
    return make_unusable_failure("the terminal could not be read: " + cause.typed_message());
}

// The screen loop: read when due, draw, wait for a key until the next read is due. Read
// failures stay on the screen; only the terminal failing ends it.
Status run_watch_screen(platform::Context& context, const WatchSource& source, platform::TerminalPorts ports,
                        const tui::QuitKeys& quits) {
    tui::Screen screen(ports);
    tui::TerminalInput input(ports, tui::TerminalInput::kEscapeWait, tui::TerminalInput::kPasteWait, quits);
    WatchScreenState state;
    const auto draw = [&] {
        tui::CellBuffer& frame = screen.frame();
        draw_lines(frame, render_watch_screen(state, source.company, current_utc_date_time(context.clock)));
        return screen.present(std::nullopt);
    };
    // Stopped and brought back with `fg` while a read waits on the API, the screen is drawn again
    // at once, for the size the terminal has now; a failure to write it is the next frame's to
    // report.
    const platform::WaitRepaint repaint([&draw] { static_cast<void>(draw()); });
    state.next_read = context.clock.steady_now();
    // Keys that have already arrived (a held arrow key) are all taken before the next frame.
    const auto take = [&](const tui::TerminalEvent& arrived) {
        const auto* key = std::get_if<tui::KeyEvent>(&arrived);
        if (key == nullptr) return tui::ScreenTurn::Stay;
        switch (handle_watch_key(state, *key)) {
            case WatchAction::None:
                break;
            case WatchAction::Quit:
                return tui::ScreenTurn::Stop;
            case WatchAction::Refresh:
                state.next_read = context.clock.steady_now();
                break;
            case WatchAction::Copy:
                if (auto cause = platform::write_terminal(
                        ports.output, watch_clipboard_sequence(watch_copy_summary(state.rows[state.selected])))) {
                    state.error = "the summary could not be copied: " + *cause;
                }
                break;
        }
        return tui::ScreenTurn::Stay;
    };
    const auto take_from = [&](tui::TerminalEvent first) -> Result<tui::ScreenTurn> {
        auto turn = tui::take_arrived_events(input, std::move(first), take);
        if (!turn) return unreadable(turn.failure());
        return turn;
    };
    for (;;) {
        if (context.clock.steady_now() >= state.next_read) {
            auto read = read_watch_screen_source(source);
            // A read given up for a key that ends the screen is no failure of the API: the keys
            // typed meanwhile are taken first, and the screen ends on that one without a frame.
            if (input.holds_ending_key()) {
                auto typed = input.next_pending();
                if (!typed) return unreadable(typed.failure());
                if (*typed) {
                    HARBRIX_TRY(tui::ScreenTurn turn, take_from(std::move(**typed)));
                    if (turn == tui::ScreenTurn::Stop) return {};
                }
            }
            apply_watch_read(state, std::move(read), context.clock.steady_now());
        }
        if (auto cause = draw()) return tui::make_watch_screen_draw_failure(*cause);

        auto left = std::chrono::ceil<std::chrono::milliseconds>(state.next_read - context.clock.steady_now());
        auto event = input.next_within(context.clock, std::max(left, std::chrono::milliseconds(0)));
        if (!event) return unreadable(event.failure());
        if (!*event) continue;
        HARBRIX_TRY(tui::ScreenTurn turn, take_from(std::move(**event)));
        if (turn == tui::ScreenTurn::Stop) return {};
    }
}

}  // namespace
}  // namespace watch

Status run_watch(platform::Context& context, const GlobalOptions& globals, const cli::Watch& args) {
    using namespace watch;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    WatchSource source{std::move(open.company), std::move(open.client), args.environments};
    if (globals.json) {
        HARBRIX_TRY(std::vector<WatchRow> rows, read_watch_screen_source(source));
        return print_read_answer(context, OutputMode::Json, watch_rows_json(rows), {});
    }
    if (!context.out.is_terminal() || !tui::terminal_can_draw(context.env)) {
        return make_unusable_failure(
            "the watch screen draws in a terminal and stdout is not one; `harbrix environments --json` or "
            "`harbrix environment show <uuid>` answers the same read");
    }
    // A reread gives up at once for a key that ends the screen, which then ends on it.
    const tui::QuitKeys quits = [](const tui::KeyEvent& key) {
        WatchScreenState untouched;
        return handle_watch_key(untouched, key) == WatchAction::Quit;
    };
    HARBRIX_TRY(tui::TerminalGuard guard, tui::TerminalGuard::take(/*bracketed_paste=*/false, {}, quits));
    // The guard gives the terminal back on every way out, before the failure is printed.
    Status ended = run_watch_screen(context, source, guard.ports(), quits);
    guard.release();
    return ended;
}

}  // namespace harbrix
