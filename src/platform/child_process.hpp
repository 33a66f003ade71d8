#pragma once
// A child process whose three standard streams are pipes that the caller drives itself: for a
// long-running tool whose log must be read line by line while it works. The child stays in this
// process's group, so a Ctrl-C at the terminal reaches it as it reaches us.

#include <sys/types.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/fd.hpp"

namespace harbrix::platform {

struct ChildProcess {
    pid_t pid = -1;
    Fd input;   // the child's standard input, for writing
    Fd output;  // its standard output, for reading
    Fd error;   // its standard error, for reading
};

// Starts `program` (a path) with argv[1..] `args` and exactly `environment` ("NAME=value"
// entries; harbrix's own secret variables are dropped from it all the same). The errno value
// when it cannot be started.
std::variant<ChildProcess, int> spawn_child(const std::string& program, const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment);

// Waits for the child: its exit status, or 128 plus the signal that ended it; the errno value
// when it cannot be awaited.
std::variant<int, int> wait_child(pid_t pid);

}  // namespace harbrix::platform
