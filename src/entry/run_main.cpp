#include "entry/run_main.hpp"

#include <fmt/format.h>

#include "core/version.hpp"

namespace harbrix {

int run_main(platform::Context& context, const std::vector<std::string>& args) {
    // A lone version request is answered before any parsing; beside anything else it is an
    // ordinary argument.
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        context.out.write(fmt::format("{}\n", kVersion));
        return 0;
    }
    // The command line is not understood yet: every other input is a usage error.
    std::string shown = args.empty() ? std::string("<COMMAND>") : args[0];
    context.err.write(fmt::format(
        "error: unrecognized subcommand '{}'\n\nUsage: harbrix [OPTIONS] <COMMAND>\n\nFor more "
        "information, try '--help'.\n",
        shown));
    return 2;
}

}  // namespace harbrix
