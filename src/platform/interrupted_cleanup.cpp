#include "platform/interrupted_cleanup.hpp"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace harbrix::platform {
namespace platform_interrupted_cleanup {
namespace {

constexpr std::array<int, 3> kInterruptingSignals{SIGINT, SIGTERM, SIGHUP};

// A slot is free, being filled by the thread that took it, or listed: only a listed slot's
// path is read by the handler, and a slot is filled only while nobody reads it.
enum SlotState : int { kFree = 0, kFilling = 1, kListed = 2 };

// Far more than the temporaries a command ever has open at once.
constexpr std::size_t kSlots = 32;

struct Slot {
    std::atomic<int> state{kFree};
    // A path the system accepts is shorter than PATH_MAX, its end included.
    char path[PATH_MAX] = {};
};

std::array<Slot, kSlots> slots;
static_assert(std::atomic<int>::is_always_lock_free);

// How many holds are in force, and the signal that came during one (0 for none).
std::atomic<int> holds{0};
std::atomic<int> held_signal{0};

static_assert(sizeof(sigset_t) <= 128 && alignof(sigset_t) <= 8);

sigset_t interrupting_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : kInterruptingSignals) sigaddset(&set, signal_number);
    return set;
}

// Runs in the signal's context: only async-signal-safe calls (unlink, sigaction, raise) and
// lock-free atomics.
extern "C" void remove_listed_and_end(int signal_number) {
    if (holds.load() > 0) {
        const int saved_errno = errno;
        held_signal.store(signal_number);
        // The hold may have ended between the two looks; then whichever of us takes the signal
        // back delivers it.
        if (holds.load() > 0 || held_signal.exchange(0) == 0) {
            errno = saved_errno;
            return;
        }
    }
    for (auto& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kListed) ::unlink(slot.path);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal_number, &fallback, nullptr);
    // Blocked while this handler runs, so it is delivered with the default action on return.
    ::raise(signal_number);
}

}  // namespace
}  // namespace platform_interrupted_cleanup

void remove_temporaries_when_interrupted() {
    using namespace platform_interrupted_cleanup;
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal_number : kInterruptingSignals) {
            struct sigaction previous {};
            if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
            if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = remove_listed_and_end;
            action.sa_mask = interrupting_set();
            // A signal kept during a hold must not fail the system calls of the other threads.
            action.sa_flags = SA_RESTART;
            ::sigaction(signal_number, &action, nullptr);
        }
    });
}

int list_temporary(const char* path) {
    using namespace platform_interrupted_cleanup;
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        int expected = kFree;
        if (!slots[index].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[index].path, path, length + 1);
        slots[index].state.store(kListed, std::memory_order_release);
        return static_cast<int>(index);
    }
    return -1;
}

void unlist_temporary(int slot) {
    using namespace platform_interrupted_cleanup;
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    slots[static_cast<std::size_t>(slot)].state.store(kFree, std::memory_order_release);
}

InterruptHold::InterruptHold() {
    using namespace platform_interrupted_cleanup;
    holds.fetch_add(1);
    const sigset_t set = interrupting_set();
    sigset_t previous;
    masked_ = ::pthread_sigmask(SIG_BLOCK, &set, &previous) == 0;
    std::memcpy(previous_, &previous, sizeof previous);
}

InterruptHold::~InterruptHold() {
    using namespace platform_interrupted_cleanup;
    if (holds.fetch_sub(1) == 1) {
        // Kept by the handler in another thread: raised here, still masked, so that it comes
        // once the mask is put back, like one that waited in the mask itself.
        if (const int kept = held_signal.exchange(0); kept != 0) ::raise(kept);
    }
    if (masked_) {
        sigset_t previous;
        std::memcpy(&previous, previous_, sizeof previous);
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
}

void raise_signal(int number) { ::raise(number); }

}  // namespace harbrix::platform
