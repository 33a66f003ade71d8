#pragma once
// Ctrl-C for a command that must report what it did before it ends, rather than be ended by it.

namespace harbrix::platform {

extern "C" {
// Runs in the signal's context: it may only do what is async-signal-safe, such as raise a
// lock-free atomic flag.
using InterruptHandler = void (*)(int);
}

// Runs `handler` on each Ctrl-C (SIGINT) from here on, with system calls it interrupts
// restarted. 0, or the errno value when the handler could not be set.
int on_interrupt(InterruptHandler handler);

}  // namespace harbrix::platform
