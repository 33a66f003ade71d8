#include "platform/interrupt_note.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "platform/file_steps.hpp"

namespace harbrix::platform {
namespace platform_interrupt_note {
namespace {

// Two places for the line, so that a new one is written into the place the handler does not
// read, and then shown by one store: the handler reads the place `shown` names (-1 for none),
// with the length written with it.
struct Place {
    std::array<char, 1024> text{};
    std::atomic<std::size_t> length{0};
};
std::array<Place, 2> places;
std::atomic<int> shown{-1};
std::atomic<bool> on_every_end{false};
static_assert(std::atomic<int>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free);

void show(std::string_view line) {
    const int now = shown.load();
    const int next = now == 0 ? 1 : 0;
    Place& place = places[static_cast<std::size_t>(next)];
    const std::size_t length = std::min(line.size(), place.text.size());
    std::copy_n(line.data(), length, place.text.data());
    place.length.store(length);
    shown.store(next);
}

// Whether the note of the end under way starts with a line end (look_at_the_line_for_the_note),
// and the signal of a key read as a byte (UnechoedKey), 0 for none.
std::atomic<bool> after_an_echoed_key{false};
std::atomic<int> unechoed_key{0};

bool echoes_the_key_of(int number) {
    if ((number != SIGINT && number != SIGQUIT) || unechoed_key.load() == number) return false;
    termios settings{};
    // Fails where standard error is no terminal.
    if (::tcgetattr(STDERR_FILENO, &settings) != 0) return false;
    constexpr tcflag_t kEchoed = ISIG | ECHO | ECHOCTL;
    const cc_t key = settings.c_cc[number == SIGINT ? VINTR : VQUIT];
    return (settings.c_lflag & kEchoed) == kEchoed && key != _POSIX_VDISABLE;
}

}  // namespace
}  // namespace platform_interrupt_note

InterruptNote::InterruptNote(std::string_view line, NoteOn on) {
    using namespace platform_interrupt_note;
    shown.store(-1);
    on_every_end.store(on == NoteOn::EverySignalEnd);
    show(line);
}

InterruptNote::~InterruptNote() { platform_interrupt_note::shown.store(-1); }

void InterruptNote::say(std::string_view line) { platform_interrupt_note::show(line); }

void write_interrupt_note_now(int number) {
    using namespace platform_interrupt_note;
    if (number != SIGINT && !on_every_end.load()) return;
    const int at = shown.load();
    if (at < 0) return;
    const Place& place = places[static_cast<std::size_t>(at)];
    // After the echoed key, on a line of its own; a note that says nothing adds no line.
    if (after_an_echoed_key.load() && place.length.load() > 0) (void)write_all(STDERR_FILENO, "\n");
    if (const std::size_t length = place.length.load(); length > 0) {
        (void)write_all(STDERR_FILENO, std::string_view(place.text.data(), length));
    }
}

void look_at_the_line_for_the_note(int number) {
    using namespace platform_interrupt_note;
    after_an_echoed_key.store(echoes_the_key_of(number));
}

UnechoedKey::UnechoedKey(int number) { platform_interrupt_note::unechoed_key.store(number); }

UnechoedKey::~UnechoedKey() { platform_interrupt_note::unechoed_key.store(0); }

}  // namespace harbrix::platform
