#pragma once
// What is still a screen's own to give back after a SIGSTOP took the terminal from it: no handler
// sees that stop, so nothing was given back, and an end that comes later (SIGTERM or SIGHUP, and
// a continue) finds another process group holding the terminal. The kernel keeps no record of who
// had the terminal meanwhile; each way of having it leaves a sign, and the table of signs in
// stopped_screen.cpp says for each the harm it stops and the case that keeps it. The terminal
// (platform/terminal.hpp) marks who holds the terminal around this process whenever it takes
// the terminal in the foreground, and asks here at such an end what it may give back.
//
// Everything here reads /proc and the terminal with the system's own calls, allocates nothing
// and is async-signal-safe: the ending signal's handler runs it.

namespace harbrix::platform {

// This process's group, its session and its terminal's foreground group, as /proc gives them:
// numbers of the PID namespace /proc was mounted for. The first process of a PID namespace
// started from a shell outside it (`unshare --pid --fork`) gets 0 from getpgrp() and tcgetpgrp()
// alike, its job's group and the shell's being outside its namespace, where /proc still tells
// them apart.
struct ProcessGroups {
    long group = 0;
    long session = 0;
    long foreground = 0;
};

// False when /proc cannot be read.
bool read_own_process_groups(ProcessGroups& groups);

// Whether this process's parent, as /proc shows it, is of this process's group (a launcher of
// its job that did not `exec` it, such as `unshare --fork`); false where /proc cannot tell.
bool parent_of_own_group();

// Marks who holds the terminal around this process, once it has taken the terminal in the
// foreground: the shell that runs its job and that shell's forebears, the programs they run and
// the children they have reaped so far. What an end after a stop compares with.
void mark_who_holds_the_terminal();

// What is still the screen's own to give back.
struct StillOwn {
    // The settings raw mode replaced.
    bool settings = false;
    // The screen's modes: paste, the alternate screen, the cursor.
    bool screen = false;
};

// For an end that finds another group holding the terminal after a SIGSTOP, which the terminal
// found with the very settings raw mode left on it or not (`settings_as_taken`, the first sign):
// what every sign says is still the screen's own; nothing where one sign fails or cannot be read.
StillOwn still_the_screens_own(bool settings_as_taken);

}  // namespace harbrix::platform
