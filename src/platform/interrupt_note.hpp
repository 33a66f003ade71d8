#pragma once
// The line a signal's ending writes: what an end at that moment leaves behind, such as a request
// that may already have taken effect. The handler of the signals that end the process
// (platform/signals.hpp) writes it once the terminal was given back, so it reads the line from
// memory kept here ahead, with async-signal-safe calls only.

#include <string_view>

namespace harbrix::platform {

// Which ends of the process write an InterruptNote's line: a Ctrl-C alone, or every signal
// that ends it (a closed terminal's SIGHUP, a service manager's SIGTERM, a fault), for a line
// that names what a request gave and the end loses, whoever ends the command.
enum class NoteOn { CtrlC, EverySignalEnd };

// While one is alive, a Ctrl-C (SIGINT) that ends the process (or, with NoteOn::EverySignalEnd,
// any signal that ends it) first writes its line to standard error. At most one is alive at a
// time; the line is cut at 1 KiB. The handlers are those the program installs at its start.
class InterruptNote {
  public:
    explicit InterruptNote(std::string_view line, NoteOn on = NoteOn::CtrlC);
    ~InterruptNote();
    InterruptNote(const InterruptNote&) = delete;
    InterruptNote& operator=(const InterruptNote&) = delete;

    // Puts `line` in the place of the note's words, in one step: an end at any moment writes
    // the old line or the new one, whole. An empty line says nothing.
    void say(std::string_view line);
};

// Writes the line of the InterruptNote alive, if any, to standard error, when the process ends
// by signal `number` and the note is one for that signal. Async-signal-safe.
void write_interrupt_note_now(int number);

}  // namespace harbrix::platform
