#pragma once
// The drawing surface and the event source of a taken terminal, and the loop every screen runs
// on them.
//
//   tui::Screen screen(ports);
//   tui::TerminalInput input(ports);
//   auto failed = tui::run_screen_loop(screen, input,
//       [&](tui::CellBuffer& frame) { ... draw into frame, return the cursor ... },
//       [&](const tui::TerminalEvent& event) { ... return ScreenTurn::Stop once answered ... });
//   if (failed) ... failed->kind says whether drawing or reading failed, failed->cause why ...
//
// A ResizeEvent needs nothing but the next frame, which is drawn for the terminal's size then.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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

    // How many frames were written to the terminal so far: what a batch of events cost.
    [[nodiscard]] std::size_t frames_presented() const { return frames_presented_; }
    // The last frame written: what the terminal shows.
    [[nodiscard]] const CellBuffer& shown() const { return shown_; }

  private:
    platform::TerminalPorts ports_;
    CellBuffer shown_;
    CellBuffer next_;
    bool drawn_ = false;
    unsigned resumes_seen_ = 0;
    std::size_t frames_presented_ = 0;
};

// Where a screen's events come from: the terminal, or in tests the batches a terminal would
// deliver.
class ScreenEvents {
  public:
    ScreenEvents() = default;
    ScreenEvents(const ScreenEvents&) = delete;
    ScreenEvents& operator=(const ScreenEvents&) = delete;
    virtual ~ScreenEvents() = default;

    // Waits for the next key, paste or resize. On failure the message is the cause alone, for
    // the screen to word.
    virtual Result<TerminalEvent> next() = 0;
    // An event that has already arrived, without waiting; nothing when none is there yet.
    virtual Result<std::optional<TerminalEvent>> next_pending() = 0;
};

// While one is alive, the keys typed during a wait on something else (platform::TypedKeysWatch)
// are decided by the newest one, with the timing they came with, and kept as its events: the
// screen reads them once the wait is over, decided once, as it would have read them.
class TerminalInput final : public ScreenEvents {
  public:
    // How long a lone Esc (or the first bytes of a character) waits for the rest before it
    // counts as the Esc key: as long as a line editor waits, since over a slow link the rest of
    // an arrow key may come a few hundred milliseconds later.
    static constexpr std::chrono::milliseconds kEscapeWait{500};
    // How long a bracketed paste may go without a byte before it counts as ended. A terminal
    // writes a paste as fast as it is read, so a pause this long means its rest went elsewhere
    // (the process was stopped in its middle) or its end marker never comes; the keys typed
    // after it then read as keys.
    static constexpr std::chrono::milliseconds kPasteWait{1000};

    // `quit` are the screen's quit keys besides Ctrl-C: one that is a control key reads as itself
    // after an Esc, as Ctrl-C does (KeyDecoder).
    explicit TerminalInput(platform::TerminalPorts ports = {},
                           std::chrono::milliseconds escape_wait = kEscapeWait,
                           std::chrono::milliseconds paste_wait = kPasteWait, const QuitKeys& quit = {});
    ~TerminalInput() override;

    // The next key, paste or resize. On failure (the terminal hung up or cannot be read) the
    // failure's message is the cause alone, for the screen to word. Bytes are read only as far
    // as the event needs them (read_ready), so whatever was typed after it stays unread.
    Result<TerminalEvent> next() override;
    // The same, waiting at most `budget` as `clock` measures it: nothing when no event came in
    // time. A lone Esc still gets its short wait, so a screen that polls never reads Esc as the
    // start of a sequence.
    Result<std::optional<TerminalEvent>> next_within(const platform::Clock& clock,
                                                     std::chrono::milliseconds budget);

    // An event that has already arrived, without waiting: one decoded earlier or one from the
    // bytes the terminal holds now; nothing when none is there yet. A lone Esc is left for
    // next() and its short wait.
    Result<std::optional<TerminalEvent>> next_pending() override;

    // Decodes the bytes typed during a wait after those before them, `settled` once the short
    // wait of a lone Esc ran out: the judge of the wait (platform::TypedKeysJudge). Takes them
    // up to and with a key that `ends` the screen, which stops the wait.
    platform::TypedKeysLook take_typed_keys(std::string_view more, bool settled, const QuitKeys& ends);
    // True when a key that ends the screen was decided during a wait and not yet read: the wait
    // was given up for it, which says nothing of what the screen waited on.
    [[nodiscard]] bool holds_ending_key() const;

    // The newest one alive, which decides the keys typed during a wait; nullptr when none is.
    static TerminalInput* taking_typed_keys();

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
    // Decodes `bytes` into the ready events; true when a key among them `ends` the screen.
    bool decode(std::string_view bytes, bool settled, const QuitKeys& ends = {});

    platform::TerminalPorts ports_;
    std::chrono::milliseconds escape_wait_;
    std::chrono::milliseconds paste_wait_;
    KeyDecoder decoder_;
    std::deque<TerminalEvent> ready_;
    // Set when a wait was given up for a key among the ready events, until they are all read.
    bool ending_key_ready_ = false;
    // When the decoder was last fed, on the clock the terminal's waits run by: a lone Esc held
    // waits only what is left of its short wait.
    platform::SystemClock clock_;
    std::chrono::steady_clock::time_point fed_at_{};
    TerminalInput* previous_ = nullptr;
};

// Once a screen has its answer, before the request that follows it: the keys typed with its last
// key, which a terminal in its usual mode would have turned into signals as they arrived, act so
// (platform::act_on_signal_keys_typed_with_answer). The terminal's interrupt key (Ctrl-C) or
// quit key (Ctrl-\) ends the job as it does then, before anything is sent; the suspend key
// stops it first, and it goes on once continued. Whatever else was typed is the next reader's,
// whole and in order.
void act_on_keys_typed_with_answer(platform::TerminalPorts ports);

// What a screen did with an event: wait for more, or stop, having its answer.
enum class ScreenTurn : std::uint8_t { Stay, Stop };

using TakeScreenEvent = std::function<ScreenTurn(const TerminalEvent&)>;
using DrawScreenFrame = std::function<std::optional<CursorSpot>(CellBuffer&)>;

// Hands `take` the event `first` and then every event that has already arrived, until `take`
// stops or none is left; Stop when it stopped. Keys a terminal types out one by one (a paste
// without bracketed paste, a held arrow key) are so taken together, before the next frame.
// On failure the message is the cause alone.
Result<ScreenTurn> take_arrived_events(ScreenEvents& events, TerminalEvent first, const TakeScreenEvent& take);

// Why a screen's loop ended without its answer, and the cause.
struct ScreenLoopFailure {
    enum class Kind : std::uint8_t { Draw, Read };
    Kind kind = Kind::Read;
    std::string cause;
};

// Draws a frame, waits for an event, takes it with every event that has already arrived, and
// so on until `take` stops: one frame per batch of events, not one per event. Nothing when
// `take` stopped.
std::optional<ScreenLoopFailure> run_screen_loop(Screen& screen, ScreenEvents& events, const DrawScreenFrame& draw,
                                                 const TakeScreenEvent& take);

}  // namespace harbrix::tui
