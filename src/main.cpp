// The process entry: the one place that ends the process.

#include <string>
#include <vector>

#include "entry/run_main.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/io.hpp"

int main(int argc, char** argv) {
    harbrix::platform::hold_closed_standard_streams();
    harbrix::platform::ignore_broken_pipes();
    harbrix::platform::remove_temporaries_when_interrupted();
    harbrix::platform::ProcessContext process;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return harbrix::run_main(process.context(), args);
}
