#include "platform/interrupt_hold.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

namespace harbrix::platform {
namespace platform_interrupt_hold {
namespace {

// The signals that end the process by default and are taken by its handler, save the
// real-time ones, whose numbers are only known at run time.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

// How many holds are in force, in any thread.
std::atomic<int> holds{0};

// The signals the handler kept during a hold, one bit each (signal n at bit n - 1), so that a
// second one kept never takes the place of the first.
std::atomic<std::uint64_t> kept{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(NSIG - 1 <= 64);
static_assert(sizeof(sigset_t) <= 128 && alignof(sigset_t) <= 8);

constexpr std::uint64_t bit_of(int number) { return std::uint64_t{1} << (number - 1); }

sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int number = 1; number < NSIG; ++number) {
        if (is_ending_signal(number)) sigaddset(&set, number);
    }
    return set;
}

}  // namespace
}  // namespace platform_interrupt_hold

bool is_ending_signal(int number) {
    using namespace platform_interrupt_hold;
    if (number >= SIGRTMIN && number <= SIGRTMAX) return true;
    for (const int ending : kEndingSignals) {
        if (ending == number) return true;
    }
    return false;
}

bool keep_for_the_hold(int number) {
    using namespace platform_interrupt_hold;
    if (number < 1 || number >= NSIG || holds.load() == 0) return false;
    kept.fetch_or(bit_of(number));
    // The hold may have ended between the two looks; then whichever of us takes the signal
    // back delivers it: the handler, when it is still kept, or else the hold's end, which took
    // it already.
    return holds.load() > 0 || (kept.fetch_and(~bit_of(number)) & bit_of(number)) == 0;
}

bool an_ending_signal_waits() {
    using namespace platform_interrupt_hold;
    if (kept.load() != 0) return true;
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0) return false;
    for (int number = 1; number < NSIG; ++number) {
        if (is_ending_signal(number) && sigismember(&pending, number) == 1) return true;
    }
    return false;
}

std::thread start_thread_with_ending_signals_blocked(std::function<void()> body) {
    using namespace platform_interrupt_hold;
    const sigset_t set = ending_signals();
    sigset_t previous;
    sigemptyset(&previous);
    const bool masked = ::pthread_sigmask(SIG_BLOCK, &set, &previous) == 0;
    // Put back whether the thread could be made or not.
    struct PutBack {
        const sigset_t& mask;
        bool masked;
        ~PutBack() {
            if (masked) ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
        }
    } put_back{previous, masked};
    return std::thread(std::move(body));
}

InterruptHold::InterruptHold() {
    using namespace platform_interrupt_hold;
    holds.fetch_add(1);
    const sigset_t set = ending_signals();
    sigset_t previous;
    sigemptyset(&previous);
    masked_ = ::pthread_sigmask(SIG_BLOCK, &set, &previous) == 0;
    std::memcpy(previous_, &previous, sizeof previous);
}

InterruptHold::~InterruptHold() {
    using namespace platform_interrupt_hold;
    sigset_t previous;
    std::memcpy(&previous, previous_, sizeof previous);
    if (holds.fetch_sub(1) == 1) {
        // Kept by the handler in another thread: raised here, still masked, so that each comes
        // once the mask is put back, like one that waited in the mask itself; to the process,
        // for one that this thread's own mask would keep from it for good.
        const std::uint64_t signals = kept.exchange(0);
        for (int number = 1; number < NSIG; ++number) {
            if ((signals & bit_of(number)) == 0) continue;
            if (masked_ && sigismember(&previous, number) == 1) {
                ::kill(::getpid(), number);
            } else {
                ::raise(number);
            }
        }
    }
    if (masked_) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace harbrix::platform
