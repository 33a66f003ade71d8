/*
 * Passes each Clock call straight to the standard library's system clock, steady clock or thread
 * sleep, and keeps no state itself.
 */
#include "platform/clock.hpp"

#include <thread>

namespace harbrix::platform {

std::chrono::system_clock::time_point SystemClock::system_now() const {
    return std::chrono::system_clock::now();
}

std::chrono::steady_clock::time_point SystemClock::steady_now() const {
    return std::chrono::steady_clock::now();
}

void SystemClock::sleep_for(std::chrono::nanoseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace harbrix::platform
