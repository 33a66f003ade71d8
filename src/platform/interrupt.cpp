#include "platform/interrupt.hpp"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace harbrix::platform {
namespace platform_interrupt {
namespace {

// Raised by the handler, which runs in the signal's context and may only do what is
// async-signal-safe: storing to a lock-free atomic is.
std::atomic<bool> interrupt_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void raise_interrupt_flag(int /*signal*/) { interrupt_flag.store(true); }

}  // namespace
}  // namespace platform_interrupt

int catch_interrupts() {
    using namespace platform_interrupt;
    static std::once_flag once;
    int error = 0;
    std::call_once(once, [&] {
        struct sigaction action {};
        action.sa_handler = raise_interrupt_flag;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(SIGINT, &action, nullptr) != 0) error = errno;
    });
    return error;
}

bool interrupt_raised() {
    using namespace platform_interrupt;
    return interrupt_flag.load();
}

}  // namespace harbrix::platform
