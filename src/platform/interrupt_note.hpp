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
// by signal `number` and the note is one for that signal. The line starts a line of its own
// where the terminal echoed the key of that signal (look_at_the_line_for_the_note).
// Async-signal-safe.
void write_interrupt_note_now(int number);

// For the note of an end by signal `number`: whether the terminal behind standard error echoed
// the key that sent it ("^C", after whatever the line held), so that the note starts a line of
// its own. It did where its settings send signals for keys and echo them (ISIG, ECHO and ECHOCTL)
// and the signal is the one of such a key (SIGINT, SIGQUIT), unless an UnechoedKey says the key
// was read as a byte. Asked before the terminal is given back: a screen's raw mode, which echoes
// nothing, is then still on. Nothing is ever added where standard error is no terminal (a pipe,
// a file). Async-signal-safe.
void look_at_the_line_for_the_note(int number);

// While one is alive, a signal `number` that the process sends itself is that of a key that a
// reader took as a byte in raw mode (platform/signals.hpp), which the terminal echoed nowhere,
// though its settings, given back first, would echo it now.
class UnechoedKey {
  public:
    explicit UnechoedKey(int number);
    ~UnechoedKey();
    UnechoedKey(const UnechoedKey&) = delete;
    UnechoedKey& operator=(const UnechoedKey&) = delete;
};

}  // namespace harbrix::platform
