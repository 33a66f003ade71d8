#pragma once
// Runs harbrix inside the test process on a clock moved by hand, so that a command that waits
// (polls every few seconds under a deadline) finishes at once and the test can read how long it
// would have waited. Requests still go over the loopback to the fake API.

#include <chrono>
#include <string>
#include <vector>

#include "entry/run_main.hpp"
#include "platform/io.hpp"
#include "support/manual_clock.hpp"

namespace harbrix::testing {

struct InProcessRun {
    int status = -1;
    std::string out;
    std::string err;
    std::chrono::nanoseconds waited{0};
};

// `args` is the whole command line after the program name; no configuration folder is read.
inline InProcessRun run_in_process(const std::vector<std::string>& args, const std::string& input = "") {
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::StringInputStream in{input};
    platform::MapEnvironment env;
    env.set("HARBRIX_CONFIG_HOME", "/nonexistent/harbrix-config");
    CommandThreadClock clock;
    platform::Context context{out, err, in, env, clock};
    const int status = run_main(context, args);
    return {status, out.data(), err.data(), clock.elapsed()};
}

}  // namespace harbrix::testing
