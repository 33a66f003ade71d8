// The process entry: the one place that ends the process.

#include <string>
#include <vector>

#include "entry/run_main.hpp"
#include "platform/io.hpp"
#include "platform/signals.hpp"

int main(int argc, char** argv) {
    harbrix::platform::make_no_core_dumps();
    const harbrix::platform::ClosedStandardStreams closed =
        harbrix::platform::hold_closed_standard_streams();
    harbrix::platform::ignore_broken_pipes();
    // After the two signals ignored on purpose, which then stay ignored.
    harbrix::platform::install_signal_handlers();
    harbrix::platform::ProcessContext process(closed);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return harbrix::run_main(process.context(), args);
}
