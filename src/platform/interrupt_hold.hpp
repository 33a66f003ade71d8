#pragma once
// A step that a signal ending the process must not cut in two (putting a new credential in
// place, listing a temporary as it is made, starting and listing a child). Its own header, so
// that what the handler of those signals (platform/signals.hpp) calls back into, the list of
// temporaries and of children, can hold the signals without depending on the handler; the
// handler implements it, as the one that keeps a signal for the hold's end.

namespace harbrix::platform {

// Holds the signals that end the process back for the life of the object: in the calling
// thread by its signal mask, and in any other thread by the handler, which keeps the signal
// until the hold ends. A signal that came meanwhile is delivered once the hold ends.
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

}  // namespace harbrix::platform
