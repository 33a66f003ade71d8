#pragma once
// The drawing surface and the event source of a taken terminal.
//
//   tui::Screen screen(ports);
//   tui::TerminalInput input(ports);
//   for (;;) {
//       tui::CellBuffer& frame = screen.frame();
//       ... draw into frame ...
//       if (auto cause = screen.present(cursor)) return make_..._draw_failure(*cause);
//       auto event = input.next();
//       if (!event) return ... event.failure().message is the cause ...;
//       ... a ResizeEvent needs nothing but the next frame ...
//   }

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "platform/clock.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

class Screen {
  public:
    explicit Screen(platform::TerminalPorts ports = {});

    // A blank buffer of the terminal's current size, to draw the next frame into.
    CellBuffer& frame();
    // Writes what changed since the last frame and places the cursor (hidden when absent);
    // after the terminal came back from a stop, which leaves it showing anything, the whole
    // frame. Returns the cause when the terminal cannot be written to.
    std::optional<std::string> present(const std::optional<CursorSpot>& cursor);

  private:
    platform::TerminalPorts ports_;
    CellBuffer shown_;
    CellBuffer next_;
    bool drawn_ = false;
    unsigned resumes_seen_ = 0;
};

class TerminalInput {
  public:
    // How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
    static constexpr std::chrono::milliseconds kEscapeWait{50};

    explicit TerminalInput(platform::TerminalPorts ports = {},
                           std::chrono::milliseconds escape_wait = kEscapeWait);

    // The next key, paste or resize. On failure (the terminal hung up or cannot be read) the
    // failure's message is the cause alone, for the screen to word.
    Result<TerminalEvent> next();
    // The same, waiting at most `budget` as `clock` measures it: nothing when no event came in
    // time. A lone Esc still gets its short wait, so a screen that polls never reads Esc as the
    // start of a sequence.
    Result<std::optional<TerminalEvent>> next_within(const platform::Clock& clock,
                                                     std::chrono::milliseconds budget);

    // An event that has already arrived, without waiting: one decoded earlier or one from the
    // bytes the terminal holds now; nothing when none is there yet. A lone Esc is left for
    // next() and its short wait.
    Result<std::optional<TerminalEvent>> next_pending();

  private:
    // A time on a clock after which the wait gives up.
    struct GiveUp {
        const platform::Clock& clock;
        std::chrono::steady_clock::time_point at;
    };

    // Waits until `give_up` (forever when absent) for the next event.
    Result<std::optional<TerminalEvent>> wait_for_event(const std::optional<GiveUp>& give_up);
    // Reads what the terminal holds and decodes it into the ready events.
    Status read_ready();
    std::optional<TerminalEvent> take_ready();

    platform::TerminalPorts ports_;
    std::chrono::milliseconds escape_wait_;
    KeyDecoder decoder_;
    std::deque<TerminalEvent> ready_;
};

}  // namespace harbrix::tui
