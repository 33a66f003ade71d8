#pragma once
// Ctrl-C for a command that must report what it did before it ends, rather than be ended by it:
// once asked for, a Ctrl-C only raises a process-wide flag, which a run of a child watches (see
// platform/pipes.hpp) and the command reads when the child is done.

namespace harbrix::platform {

// From here on, for the rest of the process, each Ctrl-C (SIGINT) raises the interrupt flag
// instead of ending the process, with the system calls it interrupts restarted. Only the first
// call sets the handler: 0, or on that first call the errno value when it could not be set.
int catch_interrupts();

// Whether a Ctrl-C has come since catch_interrupts; the flag is never lowered.
bool interrupt_raised();

}  // namespace harbrix::platform
