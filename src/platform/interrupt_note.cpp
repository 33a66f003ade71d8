#include "platform/interrupt_note.hpp"

#include <signal.h>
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
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);

void show(std::string_view line) {
    const int now = shown.load();
    const int next = now == 0 ? 1 : 0;
    Place& place = places[static_cast<std::size_t>(next)];
    const std::size_t length = std::min(line.size(), place.text.size());
    std::copy_n(line.data(), length, place.text.data());
    place.length.store(length);
    shown.store(next);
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
    if (const std::size_t length = place.length.load(); length > 0) (void)write_all(STDERR_FILENO, std::string_view(place.text.data(), length));
}

}  // namespace harbrix::platform
