#include "platform/interrupt.hpp"

#include <signal.h>

#include <cerrno>

namespace harbrix::platform {

int on_interrupt(InterruptHandler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) != 0 ? errno : 0;
}

}  // namespace harbrix::platform
