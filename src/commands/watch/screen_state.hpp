#pragma once
// The watch screen without its terminal: what it holds between passes, how a read and a key
// change that, and the lines one pass draws. The loop in watch.cpp only adds the terminal.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/timestamp.hpp"
#include "commands/watch/source.hpp"
#include "core/result.hpp"
#include "tui/form/lines.hpp"
#include "tui/keys.hpp"

namespace harbrix {

struct WatchScreenState {
    std::vector<WatchRow> rows;  // of the last successful read
    std::optional<std::string> error;
    std::size_t selected = 0;
    std::uint32_t failures = 0;  // consecutive failed reads; stops at its maximum
    bool detail = false;
    std::chrono::steady_clock::time_point next_read{};
};

// 5 seconds, doubled per consecutive failure up to 60: 5, 10, 20, 40, 60.
std::chrono::seconds watch_read_interval(std::uint32_t failures);

// Takes the outcome of a read made at `now` and schedules the next one.
void apply_watch_read(WatchScreenState& state, Result<std::vector<WatchRow>> read,
                      std::chrono::steady_clock::time_point now);

enum class WatchAction { None, Quit, Refresh, Copy };

// Moves the selection or toggles the detail in place; quitting, rereading and copying are the
// loop's to carry out.
WatchAction handle_watch_key(WatchScreenState& state, const tui::KeyEvent& key);

// The lines one pass draws, each cut at the screen's edge when drawn: none is wrapped.
std::vector<tui::FormLine> render_watch_screen(const WatchScreenState& state, std::string_view company,
                                               const OffsetDateTime& now);

// The one-line summary a copy puts on the clipboard, without a control character, and the
// terminal sequence that does it.
std::string watch_copy_summary(const WatchRow& row);
std::string watch_clipboard_sequence(std::string_view summary);

}  // namespace harbrix
