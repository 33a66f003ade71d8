#pragma once
// Every signal handler of the process lives here: one table says what each signal does, one
// installer puts the handlers in place, and one handler takes each signal that would end the
// process, in this order of steps:
//
//   1. A Ctrl-C (SIGINT) that a command catches itself (platform/interrupt.hpp) only raises
//      the interrupt flag. The process goes on; the command ends on its own path, which gives
//      back and removes what it took, as any failure does. Nothing below happens.
//   2. A signal that comes while an InterruptHold (platform/interrupt_hold.hpp) is in force
//      waits for the hold's end.
//   3. The terminal is given back (platform/terminal.hpp, by the TerminalSteps it hands in:
//      paste off, raw mode off, cursor shown, alternate screen left, an open line ended), and
//      for a Ctrl-C the InterruptNote's line is written (for every signal, where the note asks
//      for it). For a key's signal that this process sends its group, the terminal was given
//      back before it was sent (signal_process_group_now).
//   4. The children this process started and has not reaped are ended, each with its process
//      group where it has one of its own: SIGTERM, a short wait, then SIGKILL
//      (platform/process.hpp). Then the listed temporaries go, files and folders with what they
//      hold, each only while its path still names what this program made
//      (platform/interrupted_cleanup.hpp).
//   5. The process ends by the signal, as its default action ends it: its own status (with
//      no core dump, see make_no_core_dumps). No handler that has run steps 3 and 4 returns,
//      so no code goes on without what they took away; a signal that comes meanwhile to
//      another thread waits there for the end.
//
// The signals that end the process by default are all taken this way (SIGHUP, SIGINT,
// SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR,
// SIGSTKFLT and the real-time signals), save two this program ignores on purpose
// (platform/io.hpp): SIGPIPE, so a closed reader is an error value, and SIGXFSZ, so a write
// past the size limit fails with EFBIG and the writer removes what it wrote. The faults that
// the program's own code raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS) run steps 3
// to 5 as well, which use only async-signal-safe calls on memory prepared ahead; a handler that
// was there before (a sanitizer's report) is run before step 5. A fault the process would
// outlive by returning (a call a seccomp filter traps, which is not run again) ends it all the
// same. SIGTRAP stays with debuggers; SIGKILL and SIGSTOP cannot be caught.
//
// A signal ignored when the process started stays ignored (nohup's SIGHUP, the SIGINT of a job
// started in the background). A signal that ends the process and already has a handler from
// before (a profiler's SIGPROF) keeps it.
//
// While a screen runs, job control gives the terminal back too: a stop (SIGTSTP) gives it back
// and stops as the signal would have (unless a continue came meanwhile, which a stop after it
// would outlast), a continue (SIGCONT) takes it again as far as it was taken, and a resize
// (SIGWINCH) posts a notice (platform/terminal.hpp). Those three are taken only once a screen
// asks for them, so a command without a screen keeps the system's handling. The terminal's own
// suspend key comes as no signal while the terminal is taken: its reader gives the terminal
// back and then stops the group itself (stop_process_group_now). Where the kernel drops the
// process's own stop while the rest of its job stops (the first process of a PID namespace
// ignores the signals it has no handler for), the process waits as a stopped one would, for a
// continue, and takes the terminal again only once its group holds it in the foreground; a
// signal that ends it ends it at once meanwhile, and so does its terminal's hang-up, as for a
// program waiting in the background for `fg`: with the rest of its job gone, no continue may
// ever come.
// A stopped screen ends as any stopped program does once a signal that ends it comes with a
// continue (a shell's `kill %1`): step 3 then leaves the terminal to the shell that holds it
// (restore_terminal_now): nothing is written where its stop gave the terminal back; after a
// SIGSTOP, which gave nothing back, the terminal is given back only where every sign says that
// nobody else has had it since, and nothing is written where that cannot be told.

namespace harbrix::platform {

// Installs the handlers of the signals that end the process and of the faults, once per
// process; later calls do nothing. 0, or the errno value of the first handler that could not
// be set (the same at every call).
int install_signal_handlers();

// The process holds access and refresh tokens in its memory, so it makes no core dump, as the
// agents that hold keys make none: a SIGQUIT (or a fault) under `ulimit -c unlimited` would write
// them into the working folder, or hand them to a core collector. The soft core size limit goes
// to 0 (the programs this one starts get the user's back) and the process is marked not
// dumpable (which also keeps other processes of the user, not the process itself, out of its
// /proc entries). At start, before anything secret is read.
void make_no_core_dumps();

// As install_signal_handlers, and the handlers of job control and resizes for a screen, once the
// terminal has handed in its steps and opened its resize notices.
void install_screen_signal_handlers();

// The terminal's part in the steps (platform/terminal.hpp), which the terminal hands in before
// it takes anything, so that this handler depends on no terminal: without them there is nothing
// to give back. Every one is async-signal-safe.
struct TerminalSteps {
    // Gives the terminal back before the process ends (restore_terminal_now).
    void (*give_back_now)();
    // For a stop, and after its continue (give_terminal_back_for_stop,
    // take_terminal_back_after_stop).
    void (*give_back_for_stop)();
    void (*take_back_after_stop)();
    // Whether this process's group holds in the foreground the terminal behind `fd`, or, for -1,
    // the terminal taken (terminal_in_foreground).
    bool (*in_foreground)(int fd);
    // Whether this process's group may be a job beside its session's own
    // (process_group_may_be_a_job).
    bool (*group_may_be_a_job)();
    // Posts a resize notice to the screen (post_resize_notice).
    void (*post_resize_notice)();
    // The descriptor of the terminal taken, -1 while none is (taken_terminal).
    int (*taken_terminal)();
};

// Hands in the terminal's steps, kept for the life of the process; the same ones every time.
void hand_in_terminal_steps(const TerminalSteps& steps);

// Sends signal `number` to the calling thread, as if it had come from outside just then.
void raise_signal(int number);

// The terminal's interrupt or quit key for a reader that took it as a byte: signal `number`
// (SIGINT, SIGQUIT) to every process of this process's group, as the terminal sends it to its
// foreground group, which this one is while it reads the terminal: a wrapper job (`sh -c`)
// ends with it. Where the signal ends this process, the terminal is given back first
// (restore_terminal_now), while this group still holds it: the wrapper's shell takes it the
// moment the wrapper dies, and finds it as a line-mode reader leaves it. This process takes its
// own copy at once, in the calling thread, before this returns: it ends the process as the key
// does, or, for a Ctrl-C that the command catches itself (platform/interrupt.hpp), only raises
// the interrupt flag, and this returns with the terminal still taken.
void signal_process_group_now(int number);

// Stops the process group as the terminal's suspend key stops it, for a reader that took that
// key as a byte and has given the terminal back: SIGTSTP to every process of the group, this one
// last and by the signal's default action, so that a continue that comes at any moment after it
// (the shell's `fg`) ends the stop. Returns once continued, or at once where the group cannot be
// stopped (an orphaned one); where only this process's stop is dropped, once continued with the
// terminal in its group's hands.
void stop_process_group_now();

// For the first process of a PID namespace about to change the modes of the terminal behind `fd`
// from the background: the kernel drops its own SIGTTOU for that change while it stops the rest
// of the job, and retries the change for as long as the group is in the background, at full
// speed. Stops the rest of the job as the terminal would, then waits as a stopped process does,
// for a continue and then for its group to hold the terminal (ending at once on a signal that
// ends the process, or on the terminal's hang-up), and takes the terminal back as the
// continue's handler does (take_terminal_back_after_stop): true then. Returns false at once for
// every other process, and in the foreground. For a change after a continue in the background
// (the shell's `bg`) as for one at the start. Async-signal-safe.
bool wait_for_the_terminal_in_the_foreground(int fd);

}  // namespace harbrix::platform
