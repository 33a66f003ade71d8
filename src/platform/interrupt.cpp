#include "platform/interrupt.hpp"

#include <atomic>

#include "platform/signals.hpp"

namespace harbrix::platform {
namespace platform_interrupt {
namespace {

// Read and written by the signal handler, which may only do what is async-signal-safe:
// loading and storing lock-free atomics is.
std::atomic<bool> caught{false};
std::atomic<bool> interrupt_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace
}  // namespace platform_interrupt

int catch_interrupts() {
    using namespace platform_interrupt;
    // Caught from before the handler exists, so that no Ctrl-C can end the process once asked.
    caught.store(true);
    return install_signal_handlers();
}

bool interrupt_raised() {
    using namespace platform_interrupt;
    return interrupt_flag.load();
}

bool interrupts_caught() { return platform_interrupt::caught.load(); }

bool raise_interrupt_flag_if_caught() {
    using namespace platform_interrupt;
    if (!caught.load()) return false;
    interrupt_flag.store(true);
    return true;
}

}  // namespace harbrix::platform
