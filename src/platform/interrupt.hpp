#pragma once
// Ctrl-C for a command that must report what it did before it ends, rather than be ended by it:
// once asked for, a Ctrl-C only raises a process-wide flag, which a run of a child watches (see
// platform/pipes.hpp) and the command reads when the child is done. The process's signal
// handler (platform/signals.hpp) asks this piece first what a Ctrl-C does.

namespace harbrix::platform {

// From here on, for the rest of the process, each Ctrl-C (SIGINT) raises the interrupt flag
// instead of ending the process, with the system calls it interrupts restarted. A SIGINT the
// process was started ignoring stays ignored. 0, or the errno value when the handler could
// not be set.
int catch_interrupts();

// Whether a Ctrl-C has come since catch_interrupts; the flag is never lowered.
bool interrupt_raised();

// Whether catch_interrupts was called: a Ctrl-C then only raises the flag. Async-signal-safe.
bool interrupts_caught();

// For the signal handler: once catch_interrupts was called, raises the flag and says so;
// false while a Ctrl-C still ends the process. Async-signal-safe.
bool raise_interrupt_flag_if_caught();

}  // namespace harbrix::platform
