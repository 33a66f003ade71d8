#pragma once
// A step that a signal ending the process must not cut in two (putting a new credential in
// place, listing a temporary as it is made, starting and listing a child). Its own header and
// its own unit, with the state it keeps: what the handler of those signals
// (platform/signals.hpp) reads and writes of a hold lives here, so the list of temporaries, the
// list of children and every save hold the signals without linking the handler; the handler
// depends on the hold, never the other way.

#include <functional>
#include <thread>

namespace harbrix::platform {

// Holds the signals that end the process back for the life of the object: in the calling
// thread by its signal mask, and in any other thread by the handler, which keeps the signal
// until the hold ends. Every signal that came meanwhile is delivered once the hold ends, each
// distinct one, not only the last: one the process outlives by then (a Ctrl-C that the command
// now catches itself) leaves the others to end it. Those the handler kept are made pending
// beside those the mask held back, and the process ends by the first of them the kernel then
// delivers that ends it (signals pending at once carry no order of arrival).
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

// Starts a thread that keeps the signals that end the process blocked for its whole life, so
// that their handler never runs in it: the thread is made under the calling thread's mask with
// those signals added, which it inherits, and the caller's mask is put back before this
// returns. It holds nothing back from the process meanwhile: no hold is taken, and a signal
// that comes then goes to the process as ever. Throws std::system_error as std::thread does.
std::thread start_thread_with_ending_signals_blocked(std::function<void()> body);

// Whether signal `number` is one that ends the process by default and that a hold holds back:
// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
// SIGIO, SIGPWR, SIGSTKFLT and the real-time signals; not SIGPIPE and SIGXFSZ, which the
// program ignores on purpose (platform/io.hpp), nor the faults. The handler of the signals that
// end the process takes these very ones. Async-signal-safe.
bool is_ending_signal(int number);

// Whether a signal that ends the process came during the holds in force and waits for their
// end: kept by the handler, or pending under the calling thread's mask or for the process.
bool an_ending_signal_waits();

// For that handler, in a thread that does not hold the signals back: true when a hold is in
// force, signal `number` then kept for the hold's end to deliver; false when none is, and the
// handler goes on to end the process. Async-signal-safe.
bool keep_for_the_hold(int number);

}  // namespace harbrix::platform
