/*
 * Takes the terminal for a full-screen interaction and gives it back, whether through the guard, a
 * failed take or std::terminate. A take first puts the ways back in place (terminate hook, restore
 * signals) and the judge of typed keys, then switches the terminal's modes one by one, stopping at
 * the first that reports a cause. The guard, the failed take and the hook share release_terminal.
 * The hook gets no arguments, so it finds its output descriptor and the handlers to chain to in
 * the namespace-level variables that a take fills.
 */
#include "tui/terminal_guard.hpp"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tui/screen.hpp"

namespace harbrix::tui {
namespace tui_terminal_guard {
namespace {

// The terminate handlers in force at each take, oldest first. Only the command's own task
// takes the terminal; the hook may read this list from any thread, hence the atomic count.
constexpr std::size_t kMaxCapturedHooks = 32;
std::array<std::terminate_handler, kMaxCapturedHooks> captured_hooks{};
std::atomic<std::size_t> captured_count{0};
std::atomic<int> restore_output_fd{1};

void install_restore_hook() {
    std::terminate_handler previous = std::set_terminate(&terminal_restore_hook);
    std::size_t count = captured_count.load();
    // A screen reopened many times wraps this very hook again and again; past the limit such a
    // repeat adds nothing but one more release, so it is not kept.
    if (count < kMaxCapturedHooks) {
        captured_hooks[count] = previous;
        // The slot is written before the count that covers it, so a hook on another thread that
        // sees the new count also finds the handler in place.
        captured_count.store(count + 1);
    }
}

// Joins the two without a separator, so each prefix brings its own ": ".
CommandFailure screen_failure(std::string_view prefix, std::string_view cause) {
    return make_unusable_failure(failure_format("{}{}", prefix, cause));
}

}  // namespace
}  // namespace tui_terminal_guard

bool terminal_can_draw(const platform::Environment& env) {
    const std::optional<std::string> term = env.get("TERM");
    return term && !term->empty() && *term != "dumb";
}

Status take_terminal(bool bracketed_paste, platform::TerminalPorts ports, QuitKeys quit) {
    using namespace tui_terminal_guard;
    // The hooks go in before the first mode change, so a fatal error between two of the steps
    // below already finds a way to give the terminal back.
    install_restore_hook();
    platform::install_terminal_restore_signals();
    restore_output_fd.store(ports.output);
    // The judgement is held by shared pointer, so copies of this lambda work on one decoder and a
    // sequence split over two pieces is still read as one.
    platform::set_typed_keys_judge(
        [judgement = std::make_shared<TypedKeysJudgement>(std::move(quit))](
            std::string_view more, bool from_start, bool settled) -> platform::TypedKeysLook {
            // The screen's own input, when one is up, decides the keys once, for itself; between
            // screens they are only looked at, and stay for the next one.
            if (TerminalInput* input = TerminalInput::taking_typed_keys()) {
                return input->take_typed_keys(more, settled,
                                              [&judgement](const KeyEvent& key) { return judgement->ends_screen(key); });
            }
            return {judgement->judge(more, from_start, settled), 0};
        },
        TerminalInput::kEscapeWait);

    std::optional<std::string> cause = platform::enable_raw_mode(ports.input);
    if (!cause) {
        cause = platform::enable_alternate_screen(ports.output);
    }
    if (!cause && bracketed_paste) {
        cause = platform::enable_bracketed_paste(ports.output);
    }
    if (cause) {
        // How far the take got is not tracked: the release runs every undo step, and clears the
        // judge set above as well.
        release_terminal(ports);
        return screen_failure("the screen could not take the terminal: ", *cause);
    }
    return ok_status();
}

void release_terminal(platform::TerminalPorts ports) {
    platform::set_typed_keys_judge({}, std::chrono::milliseconds(0));
    platform::disable_bracketed_paste(ports.output);
    platform::disable_raw_mode();
    platform::disable_alternate_screen();
}

// quit_ is declared before decoder_ and so is ready when the decoder is built from it; swapping
// the two members would read quit_ before it exists.
TypedKeysJudgement::TypedKeysJudgement(QuitKeys quit)
    : quit_(std::move(quit)), decoder_(control_bytes_alone_after_escape(quit_)) {}

platform::TypedVerdict TypedKeysJudgement::judge(std::string_view more, bool from_start, bool settled) {
    // A new wait starts without a half-read sequence or a remembered quit key. Within one wait
    // stop_ stays set, so a quit key in one piece still answers Stop for the pieces after it.
    if (from_start) {
        decoder_ = KeyDecoder(control_bytes_alone_after_escape(quit_));
        stop_ = false;
    }
    std::vector<TerminalEvent> events;
    decoder_.feed(more, events);
    if (settled) decoder_.flush(events);
    for (const TerminalEvent& event : events) {
        const auto* key = std::get_if<KeyEvent>(&event);
        if (key != nullptr && ends_screen(*key)) stop_ = true;
    }
    if (stop_) return platform::TypedVerdict::Stop;
    return decoder_.waiting() ? platform::TypedVerdict::Undecided : platform::TypedVerdict::GoOn;
}

// A release is left out, so letting go of a key pressed earlier does not end the screen. quit_ may
// be empty, the default of a take, and is tested before it is called.
bool TypedKeysJudgement::ends_screen(const KeyEvent& key) const {
    return key.kind != KeyKind::Release && (is_interrupt_key(key) || (quit_ && quit_(key)));
}

void terminal_restore_hook() {
    using namespace tui_terminal_guard;
    platform::TerminalPorts ports;
    ports.output = restore_output_fd.load();
    // Walks from the newest take to the oldest, releasing once per step, until it meets a handler
    // other than this hook. After two takes the list holds the original handler and then this
    // hook: the first step releases and skips the hook, the second releases and runs the original.
    // The abort below covers a handler that returns and a list without one to run.
    for (std::size_t index = captured_count.load(); index > 0; --index) {
        release_terminal(ports);
        std::terminate_handler previous = captured_hooks[index - 1];
        if (previous != &terminal_restore_hook && previous != nullptr) {
            previous();
            break;
        }
    }
    std::abort();
}

Result<TerminalGuard> TerminalGuard::take(bool bracketed_paste, platform::TerminalPorts ports, QuitKeys quit) {
    HARBRIX_CHECK(take_terminal(bracketed_paste, ports, std::move(quit)));
    return TerminalGuard(ports);
}

TerminalGuard::TerminalGuard(TerminalGuard&& other) noexcept
    : ports_(other.ports_), held_(other.held_) {
    // The moved-from guard still runs its destructor, which must not release the terminal the new
    // guard now owns.
    other.held_ = false;
}

TerminalGuard::~TerminalGuard() {
    release();
}

void TerminalGuard::release() {
    if (!held_) {
        return;
    }
    held_ = false;
    release_terminal(ports_);
}

CommandFailure make_watch_screen_draw_failure(std::string_view cause) {
    using namespace tui_terminal_guard;
    return screen_failure("the watch screen could not draw: ", cause);
}

CommandFailure make_setup_wizard_draw_failure(std::string_view cause) {
    using namespace tui_terminal_guard;
    return screen_failure("the setup wizard could not draw: ", cause);
}

CommandFailure make_environment_chooser_draw_failure(std::string_view cause) {
    using namespace tui_terminal_guard;
    return screen_failure("the environment chooser could not draw: ", cause);
}

CommandFailure make_folder_chooser_draw_failure(std::string_view cause) {
    using namespace tui_terminal_guard;
    return screen_failure("the folder chooser could not draw: ", cause);
}

}  // namespace harbrix::tui
