#include "platform/interrupt_hold.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt.hpp"
#include "platform/signals.hpp"
#include "support/child_run.hpp"

namespace harbrix::platform {
namespace interrupt_hold_test {
namespace {

using harbrix::testing::in_child;

// Raises each signal in a thread that does not hold the signals back, as one that was there
// before the hold (a thread made during the hold would inherit its mask), so that the handler
// keeps each for the hold's end.
void raise_in_another_thread(const std::vector<int>& numbers) {
    std::thread([numbers] {
        sigset_t set;
        sigemptyset(&set);
        for (const int number : numbers) sigaddset(&set, number);
        ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        for (const int number : numbers) ::raise(number);
    }).join();
}

// Two signals that come in one hold are both delivered once it ends: the second does not take
// the place of the first. Seen where the holding thread blocks both after the hold too, so that
// they wait there, and where the later one is a Ctrl-C that the command has caught itself by
// the hold's end, so that only the earlier one can still end the process.
TEST(InterruptHold, KeepsEverySignalThatCameDuringIt) {
    // Both wait, blocked, once the hold is over: the exit status names those pending.
    const int pending = in_child([] {
        install_signal_handlers();
        sigset_t both;
        sigemptyset(&both);
        sigaddset(&both, SIGTERM);
        sigaddset(&both, SIGHUP);
        ::pthread_sigmask(SIG_BLOCK, &both, nullptr);
        {
            const InterruptHold hold;
            raise_in_another_thread({SIGTERM, SIGHUP});
        }
        sigset_t waiting;
        sigemptyset(&waiting);
        ::sigpending(&waiting);
        const int term = sigismember(&waiting, SIGTERM) == 1 ? 1 : 0;
        const int hup = sigismember(&waiting, SIGHUP) == 1 ? 2 : 0;
        ::_exit(term + hup);
    });
    EXPECT_EQ(pending, 3) << "1: SIGTERM waits, 2: SIGHUP waits";

    // The SIGTERM ends the process, though the Ctrl-C after it only raises the flag.
    const int ended = in_child([] {
        install_signal_handlers();
        {
            const InterruptHold hold;
            raise_in_another_thread({SIGTERM, SIGINT});
            catch_interrupts();
        }
        ::_exit(interrupt_raised() ? 4 : 5);
    });
    EXPECT_EQ(ended, 128 + SIGTERM);
}

// A thread started with the ending signals blocked keeps every one of them blocked for its
// whole life, and starting it holds nothing back from the rest of the process: no hold is in
// force meanwhile, and the caller's own mask is as it was.
TEST(InterruptHold, AThreadStartedWithTheEndingSignalsBlockedTakesNoHold) {
    sigset_t before;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &before);
    bool all_blocked = true;
    bool held = true;
    std::thread thread = start_thread_with_ending_signals_blocked([&] {
        sigset_t mask;
        ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        for (int number = 1; number < NSIG; ++number) {
            if (is_ending_signal(number) && sigismember(&mask, number) != 1) all_blocked = false;
        }
        held = keep_for_the_hold(SIGTERM);
    });
    sigset_t after;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &after);
    thread.join();
    EXPECT_TRUE(all_blocked);
    EXPECT_FALSE(held);
    for (int number = 1; number < NSIG; ++number) {
        EXPECT_EQ(sigismember(&after, number), sigismember(&before, number)) << number;
    }
}

// A signal that came during a hold waits for its end, and says so: one the holding thread's mask
// kept, and one the handler kept in another thread; none before any came. The signal still
// ends the process at the hold's end.
TEST(InterruptHold, SaysWhetherASignalWaitsForItsEnd) {
    for (const bool in_this_thread : {true, false}) {
        SCOPED_TRACE(in_this_thread ? "in the holding thread" : "in another thread");
        const int ended = in_child([in_this_thread] {
            install_signal_handlers();
            {
                const InterruptHold hold;
                if (an_ending_signal_waits()) ::_exit(1);
                if (in_this_thread) {
                    ::raise(SIGTERM);
                } else {
                    raise_in_another_thread({SIGTERM});
                }
                if (!an_ending_signal_waits()) ::_exit(2);
            }
            ::_exit(3);
        });
        EXPECT_EQ(ended, 128 + SIGTERM) << "1: one waits before any came, 2: none waits, 3: lost";
    }
}

}  // namespace
}  // namespace interrupt_hold_test
}  // namespace harbrix::platform
