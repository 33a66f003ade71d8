#include "platform/signals.hpp"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <mutex>

#include "platform/interrupt.hpp"
#include "platform/interrupt_hold.hpp"
#include "platform/interrupt_note.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/process.hpp"
#include "platform/stopped_screen.hpp"

namespace harbrix::platform {
namespace platform_signals {
namespace {

// What a signal does once its handler is in place.
enum class Role {
    // Ends the process by default: the steps, then the default action.
    Ends,
    // A fault of the program's own code: the steps, then what was there before.
    Fault,
    // Job control and resizes, only while a screen may be up.
    Stop,
    Continue,
    Resize,
};

struct SignalRole {
    int number;
    Role role;
};

// Every signal this program handles, save those that end the process by default, which are
// the ones a hold holds back (platform/interrupt_hold.hpp: is_ending_signal) and are all taken as
// Ends. SIGPIPE and SIGXFSZ are ignored on purpose (platform/io.hpp) and so stay out of both.
constexpr SignalRole kSignals[] = {
    {SIGSEGV, Role::Fault}, {SIGBUS, Role::Fault}, {SIGFPE, Role::Fault},
    {SIGILL, Role::Fault},  {SIGABRT, Role::Fault}, {SIGSYS, Role::Fault},
    {SIGTSTP, Role::Stop},  {SIGCONT, Role::Continue}, {SIGWINCH, Role::Resize},
};

// Each signal's disposition from before its handler was installed, which the handler puts back
// before it raises the signal again. Written only while installing, before the handler exists.
std::array<struct sigaction, NSIG> previous_actions{};

// The signal whose handler is ending the process (0 while none is): only one handler runs the
// steps, which share buffers made ahead.
std::atomic<int> ending_signal{0};

static_assert(std::atomic<int>::is_always_lock_free);

// The terminal's steps, once it has handed them in; none before, when there is no terminal
// taken to give back.
std::atomic<const TerminalSteps*> terminal_steps{nullptr};
static_assert(std::atomic<const TerminalSteps*>::is_always_lock_free);

void give_terminal_back_now() {
    if (const TerminalSteps* steps = terminal_steps.load()) steps->give_back_now();
}

void give_terminal_back_for_a_stop() {
    if (const TerminalSteps* steps = terminal_steps.load()) steps->give_back_for_stop();
}

void take_terminal_back() {
    if (const TerminalSteps* steps = terminal_steps.load()) steps->take_back_after_stop();
}

// Nothing taken is held by no other group.
bool held_in_foreground(int fd) {
    const TerminalSteps* steps = terminal_steps.load();
    return steps == nullptr || steps->in_foreground(fd);
}

// Only a screen stops the process, and the terminal hands in its steps before a screen runs.
bool group_may_be_a_job() {
    const TerminalSteps* steps = terminal_steps.load();
    return steps != nullptr && steps->group_may_be_a_job();
}

template <typename Visit>
void for_each_signal(Visit visit) {
    for (int number = 1; number < NSIG; ++number) {
        if (is_ending_signal(number)) visit(number, Role::Ends);
    }
    for (const SignalRole& entry : kSignals) visit(entry.number, entry.role);
}

// The signals of the given roles.
sigset_t signal_set(std::initializer_list<Role> roles) {
    sigset_t set;
    sigemptyset(&set);
    for_each_signal([&](int number, Role role) {
        for (Role wanted : roles) {
            if (role == wanted) sigaddset(&set, number);
        }
    });
    return set;
}

void unblock(int number) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

// Ends the process by the signal, once the steps of an end have run: the code the signal cut
// into must not go on without what they took (its children reaped, its temporaries gone).
// A fault's handler from before (a sanitizer's report) runs first, as the kernel would have run
// it, with the fault's own address; then the default action ends the process here, in the
// handler, with the signal's own status and core dump. That holds for a fault the process
// would outlive by returning, too: a call a seccomp filter traps is not run again, and a
// machine check's SIGBUS may name memory no instruction is touching. Async-signal-safe.
[[noreturn]] void end_by(int number, siginfo_t* info, void* context) {
    const struct sigaction& previous = previous_actions[static_cast<std::size_t>(number)];
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
        if (previous.sa_sigaction != nullptr && info != nullptr) previous.sa_sigaction(number, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(number);
    }
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    ::sigaction(number, &by_default, nullptr);
    ::raise(number);
    unblock(number);
    // Only a process the kernel keeps from its own signals' default actions (the first one of a
    // PID namespace) is still here, and the steps have run: it ends as a shell reports the signal.
    ::_exit(128 + number);
}

// The steps of an end, in their order: the terminal first, so the user sees the note and any
// report on the normal screen, then the children (which may still be writing into a temporary),
// then the temporaries. Async-signal-safe.
void run_ending_steps(int number) {
    // Whether the key was echoed shows in the settings it met, before they are given back.
    look_at_the_line_for_the_note(number);
    give_terminal_back_now();
    write_interrupt_note_now(number);
    end_started_children_now();
    remove_listed_temporaries_now();
}

// Another thread is ending the process: this one waits for the end rather than go on without
// what the steps take away. Async-signal-safe.
[[noreturn]] void wait_for_the_end() {
    sigset_t none_through;
    sigfillset(&none_through);
    for (;;) ::sigsuspend(&none_through);
}

extern "C" void on_ending_signal(int number) {
    const int saved_errno = errno;
    // The order of the steps is the one platform/signals.hpp gives. Only the first two return,
    // having run no step.
    if (number == SIGINT && raise_interrupt_flag_if_caught()) {
        errno = saved_errno;
        return;
    }
    if (keep_for_the_hold(number)) {
        errno = saved_errno;
        return;
    }
    if (ending_signal.exchange(number) != 0) wait_for_the_end();
    run_ending_steps(number);
    end_by(number, nullptr, nullptr);
}

extern "C" void on_fault(int number, siginfo_t* info, void* context) {
    // A fault cannot wait: where another thread is ending the process, it ends it now.
    if (ending_signal.exchange(number) == 0) run_ending_steps(number);
    end_by(number, info, context);
}

// Whether signal `number` under the disposition `action` ends this process: by default, or by
// the handler of the signals that end it, unless it is a Ctrl-C the command catches itself.
bool ends_the_process(int number, const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return false;
    if (action.sa_handler == SIG_DFL) return true;
    return action.sa_handler == on_ending_signal && !(number == SIGINT && interrupts_caught());
}

struct sigaction handler_action(void (*handler)(int), const sigset_t& blocked) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = blocked;
    // A Ctrl-C that only raises a flag, or a signal kept for a hold, must not fail the system
    // calls the handler interrupted.
    action.sa_flags = SA_RESTART;
    return action;
}

// The stop handler's own action, made once while installing, which the handler puts back
// after the stop.
struct sigaction stop_action {};

// How many continues have come since the process started.
std::atomic<unsigned> continues{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

// The signals that end the process, let through while a stop is waited out. Set while
// installing, before the handler of a stop exists.
sigset_t ending_signals{};

// The terminal taken, for a wait that watches it for a hang-up; -1 while nothing is taken.
int taken_terminal() {
    const TerminalSteps* steps = terminal_steps.load();
    return steps != nullptr ? steps->taken_terminal() : -1;
}

// The signal the end of a waiting process's parent sends it (PR_SET_PDEATHSIG), held back and
// read by the wait: one that nothing else sends this program, and that nobody misses where it
// comes late, as it is ignored by default.
constexpr int kParentGone = SIGURG;

// What woke a wait for a continue.
enum class Woken { Continued, ParentGone, HungUp, NoTerminal, Other };

// Waits, without running, for a continue or kParentGone (those of `wake`, which `wake_fd` reads,
// or which are taken here where there is no such descriptor), for the terminal behind
// `terminal` to hang up (-1: none watched; NoTerminal where it is no open descriptor), or for
// `timeout` (forever where null). A signal that comes meanwhile is handled as it comes.
// Async-signal-safe.
Woken wait_for_a_continue(int wake_fd, const sigset_t& wake, int terminal,
                          const timespec* timeout) {
    int taken = 0;
    if (wake_fd < 0) {
        taken = ::sigtimedwait(&wake, nullptr, timeout);
    } else {
        // The terminal is asked for nothing but its hang-up, which poll reports unasked: what is
        // typed meanwhile is the shell's.
        std::array<pollfd, 2> watched{pollfd{wake_fd, POLLIN, 0}, pollfd{terminal, 0, 0}};
        if (::ppoll(watched.data(), watched.size(), timeout, nullptr) <= 0) return Woken::Other;
        if ((watched[0].revents & POLLIN) != 0) {
            signalfd_siginfo info{};
            if (::read(wake_fd, &info, sizeof(info)) == sizeof(info)) {
                taken = static_cast<int>(info.ssi_signo);
            }
        } else if ((watched[1].revents & POLLNVAL) != 0) {
            return Woken::NoTerminal;
        } else if ((watched[1].revents & (POLLHUP | POLLERR)) != 0) {
            return Woken::HungUp;
        }
    }
    if (taken == SIGCONT) return Woken::Continued;
    return taken == kParentGone ? Woken::ParentGone : Woken::Other;
}

// Stands in for a stop that the kernel dropped for this process alone: the first process of a
// PID namespace ignores every signal it has no handler for, its own stop included, while the
// rest of its job stops and the job's shell takes the terminal. It waits as a stopped process
// would, without running, for a continue, and then for its group to hold the terminal in the
// foreground again (the shell's `bg` continues it in the background, its `fg` hands the
// terminal over before its continue): the terminal behind `fd`, or the one taken for -1.
//
// Unlike a stopped process it runs for a signal that ends it, and ends at once, as a program
// waiting in the background for `fg` does: the rest of its job killed (its launcher, `unshare`)
// leaves its group orphaned, with no shell to continue it, and the kernel continues an orphaned
// group only where one of it is stopped. Its terminal's hang-up ends it too. While the rest of
// the job is there, stopped, that hang-up reaches it as it reaches any stopped job, by a SIGHUP
// (from the job's shell, or from the kernel to a group with a stopped member that its shell
// left): the terminal itself is watched only once its parent is gone (or cannot be told) and
// once it is continued, as a watch wakes the process at every change of the terminal's settings
// (a line editor makes two for each command). A hang-up found so ends it as its SIGHUP does;
// where that signal does not end it (ignored), the wait is over, as nobody will ever hand the
// terminal over again. Async-signal-safe.
void wait_out_a_dropped_stop(int fd = -1) {
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, SIGCONT);
    sigaddset(&wake, kParentGone);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &wake, &before);
    // A stop handler runs with them held back.
    ::pthread_sigmask(SIG_UNBLOCK, &ending_signals, nullptr);
    const int wake_fd = ::signalfd(-1, &wake, SFD_CLOEXEC | SFD_NONBLOCK);
    int parent_gone_before = 0;
    ::prctl(PR_GET_PDEATHSIG, &parent_gone_before);
    ::prctl(PR_SET_PDEATHSIG, kParentGone);
    // Gone before it was asked to tell.
    bool parent_gone = !parent_of_own_group();
    int terminal = fd >= 0 ? fd : taken_terminal();
    // Once continued, the terminal is looked at again this often until it is handed over.
    const timespec look{0, 100'000'000};
    bool continued = false;
    while (!continued || !held_in_foreground(fd)) {
        const int watched = continued || parent_gone ? terminal : -1;
        const Woken woken =
            wait_for_a_continue(wake_fd, wake, watched, continued ? &look : nullptr);
        if (woken == Woken::Continued) continued = true;
        if (woken == Woken::ParentGone) parent_gone = true;
        if (woken == Woken::NoTerminal) terminal = -1;
        if (woken == Woken::HungUp) {
            ::raise(SIGHUP);
            break;
        }
    }
    ::prctl(PR_SET_PDEATHSIG, parent_gone_before);
    if (wake_fd >= 0) ::close(wake_fd);
    if (continued) continues.fetch_add(1);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Stops the process by its SIGTSTP, with the default action, unless a continue came since
// `continues_before` was counted: a continue that comes before the stop would not end it, and
// the shell's `fg` sends only one. The signal is made pending while blocked, so a continue that
// comes from then on drops it, as the kernel drops a pending stop for any continue; one that
// came earlier is found before it is let through, and the stop is dropped. Returns once
// continued, or at once where the stop was dropped for the whole group (an orphaned process
// group is never stopped by it, and no shell takes the terminal); a stop dropped for this
// process alone is waited out. The handler is put back. Async-signal-safe.
void stop_unless_continued_since(unsigned continues_before) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &only, &before);
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    ::sigaction(SIGTSTP, &by_default, nullptr);
    ::raise(SIGTSTP);
    sigset_t pending{};
    if (continues.load() != continues_before ||
        (::sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1)) {
        // Ignoring a signal drops it where it is pending.
        struct sigaction ignore = by_default;
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTSTP, &ignore, nullptr);
    }
    unblock(SIGTSTP);
    ::sigaction(SIGTSTP, &stop_action, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    const bool continued = continues.load() != continues_before ||
                           (::sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1);
    // Only the first process of a PID namespace has its own stop dropped where its job's are not.
    if (!continued && ::getpid() == 1 && group_may_be_a_job()) wait_out_a_dropped_stop();
}

// A stop request (job control's SIGTSTP): the terminal is given back, then the process stops
// the way the signal would have stopped it.
extern "C" void on_stop(int) {
    const int saved_errno = errno;
    const unsigned continues_before = continues.load();
    give_terminal_back_for_a_stop();
    stop_unless_continued_since(continues_before);
    // Running again. The continue waits, blocked, and takes the terminal back once this
    // handler returns; without one the stop never happened (the kernel drops it for an
    // orphaned process group), so the terminal is taken back here.
    sigset_t pending{};
    if (::sigpending(&pending) != 0 || sigismember(&pending, SIGCONT) != 1) take_terminal_back();
    errno = saved_errno;
}

extern "C" void on_continue(int) {
    const int saved_errno = errno;
    continues.fetch_add(1);
    take_terminal_back();
    errno = saved_errno;
}

extern "C" void on_resize(int) {
    const int saved_errno = errno;
    if (const TerminalSteps* steps = terminal_steps.load()) steps->post_resize_notice();
    errno = saved_errno;
}

bool ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

bool defaulted(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// Puts the handler of `role` on every signal of that role, but never on one the process was
// started ignoring, nor on one that ends the process and has another handler already.
int install_role(Role role) {
    const sigset_t all = signal_set({Role::Ends, Role::Fault, Role::Stop, Role::Continue, Role::Resize});
    int error = 0;
    for_each_signal([&](int number, Role of) {
        if (of != role) return;
        auto& previous = previous_actions[static_cast<std::size_t>(number)];
        if (::sigaction(number, nullptr, &previous) != 0) {
            if (error == 0) error = errno;
            return;
        }
        struct sigaction action {};
        switch (role) {
            case Role::Ends:
                if (!defaulted(previous)) return;
                action = handler_action(on_ending_signal, all);
                break;
            case Role::Fault:
                if (ignored(previous)) return;
                action = handler_action(nullptr, all);
                action.sa_sigaction = on_fault;
                action.sa_flags |= SA_SIGINFO;
                break;
            case Role::Stop:
                if (ignored(previous)) return;
                // While a stop is handled, a continue or a signal that ends the process waits.
                stop_action = handler_action(on_stop, signal_set({Role::Ends, Role::Continue, Role::Resize}));
                action = stop_action;
                break;
            // Continuing happens whatever the disposition says; the handler only adds the
            // screen's return. Continued in the background, that return stops the process
            // again inside this handler (SIGTTOU) until `fg`: a signal that ends the process
            // must still get through then, as it does to any stopped program (a shell's
            // `kill %1` sends SIGTERM and a continue). A resize is ignored by default.
            case Role::Continue:
                action = handler_action(on_continue, signal_set({Role::Stop, Role::Resize}));
                break;
            case Role::Resize:
                action = handler_action(on_resize, signal_set({}));
                break;
        }
        if (::sigaction(number, &action, nullptr) != 0 && error == 0) error = errno;
    });
    return error;
}

}  // namespace
}  // namespace platform_signals

void make_no_core_dumps() {
    // Both: the limit does not hold back a core that the kernel pipes to a collector, and the
    // mark alone gives way where the system lets processes so marked dump all the same.
    lower_own_core_limit();
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

int install_signal_handlers() {
    using namespace platform_signals;
    static std::once_flag once;
    static int error = 0;
    std::call_once(once, [] {
        const int ends = install_role(Role::Ends);
        const int faults = install_role(Role::Fault);
        error = ends != 0 ? ends : faults;
    });
    return error;
}

void install_screen_signal_handlers() {
    using namespace platform_signals;
    install_signal_handlers();
    static std::once_flag once;
    std::call_once(once, [] {
        ending_signals = signal_set({Role::Ends});
        install_role(Role::Resize);
        install_role(Role::Stop);
        install_role(Role::Continue);
    });
}

void hand_in_terminal_steps(const TerminalSteps& steps) {
    platform_signals::terminal_steps.store(&steps);
}

void raise_signal(int number) { ::raise(number); }

void signal_process_group_now(int number) {
    // Sent to the group, this process's copy could land in any of its threads, at any moment;
    // ignored meanwhile, it is dropped as it is sent, and raised here in its stead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction kept {};
    if (::sigaction(number, &ignore, &kept) != 0) {
        ::raise(number);
        return;
    }
    // The terminal is given back first, while this process's group still holds it: a wrapper
    // job (`sh -c`) dies of the signal at once, its shell takes the terminal then, and from
    // there on the steps of the end leave it to the shell as they find it. Only for a signal
    // that ends this process: one that only raises the interrupt flag leaves the screen up.
    // The key came as a byte, unechoed, whatever the settings given back say.
    const UnechoedKey unechoed(number);
    if (platform_signals::ends_the_process(number, kept)) {
        platform_signals::give_terminal_back_now();
    }
    ::kill(0, number);
    ::sigaction(number, &kept, nullptr);
    ::raise(number);
}

void stop_process_group_now() {
    using namespace platform_signals;
    const unsigned continues_before = continues.load();
    // The others first, so that this process is the last of the group to stop: it sends them
    // the signal while its own disposition is still its handler, which it must not run here.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &only, &before);
    ::kill(0, SIGTSTP);
    // Its own copy of the signal waits, blocked: dropped here, the stop comes as one below.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction kept {};
    ::sigaction(SIGTSTP, &ignore, &kept);
    ::sigaction(SIGTSTP, &kept, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    stop_unless_continued_since(continues_before);
}

bool wait_for_the_terminal_in_the_foreground(int fd) {
    using namespace platform_signals;
    if (::getpid() != 1 || held_in_foreground(fd)) return false;
    // The rest of the job stops as the kernel stops it, and the shell takes note of the stop.
    ::kill(0, SIGTTOU);
    wait_out_a_dropped_stop(fd);
    // Counted as a resume, as the continue's handler counts one for a stopped process: whoever
    // was taking the terminal learns that the shell wrote over its lines meanwhile.
    take_terminal_back();
    return true;
}

}  // namespace harbrix::platform
