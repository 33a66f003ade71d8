#pragma once
// Temporary files that an interrupting signal must not leave behind. A save writes its bytes to
// a temporary sibling first; a SIGINT, SIGTERM or SIGHUP that ends the process part-way would
// otherwise leave that file for good, with whatever it held (a token, half a download).
//
// At start-up remove_temporaries_when_interrupted() installs one handler for the three signals.
// It unlinks every temporary listed at that moment, puts the signal's default action back and
// raises the signal again, so the process still ends with the signal's own status. Handlers
// installed later in front of it (the terminal's restore) save it as their previous action and
// hand the signal on to it; where a command catches SIGINT itself (platform/interrupt.hpp), the
// command ends on its normal path, which removes its temporaries as any failure does.
//
// The list is written by ordinary code and read by the handler, so it is a fixed array of
// slots, each published with one atomic store: the handler reads nothing else.

namespace harbrix::platform {

// Installs the handler for each of SIGINT, SIGTERM and SIGHUP that is not ignored (a program
// started under nohup keeps ignoring SIGHUP). Once per process; later calls do nothing.
void remove_temporaries_when_interrupted();

// Lists `path` (a new temporary this program made) for removal by the handler: the slot to give
// back with unlist_temporary once the file is moved into place or removed, or -1 when the list
// is full (the file then works as before, uncovered by the handler).
int list_temporary(const char* path);
void unlist_temporary(int slot);

// Holds SIGINT, SIGTERM and SIGHUP back for the life of the object (a step that must not be cut
// in two, such as putting a new credential in place): in the calling thread by its signal mask,
// and in any other thread by the handler, which keeps the signal until the hold ends. A signal
// that came meanwhile is delivered once the hold ends.
class InterruptHold {
public:
    InterruptHold();
    ~InterruptHold();
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;

private:
    // The thread's signal mask from before, as the system's sigset_t (which fits, checked where
    // it is used), kept out of this header like every system type.
    alignas(8) unsigned char previous_[128] = {};
    bool masked_ = false;
};

// Sends signal `number` to the calling thread, as if it had come from outside just then.
void raise_signal(int number);

}  // namespace harbrix::platform
