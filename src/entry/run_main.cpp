#include "entry/run_main.hpp"

#include <fmt/format.h>

#include "cli/cli.hpp"
#include "cli/tree/root.hpp"
#include "commands/mod.hpp"
#include "core/version.hpp"

namespace harbrix {

int run_main(platform::Context& context, const std::vector<std::string>& args) {
    // A lone version request is answered before any parsing; beside anything else it is an
    // ordinary (and unknown) argument.
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        context.out.write(fmt::format("{}\n", kVersion));
        return 0;
    }
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    cli::CommandLine line = cli::read_command_line(context, *root, args);
    if (line.exit_status) {
        return *line.exit_status;
    }
    Status done = run_command(context, *line.line);
    if (!done) {
        return render_failure(context, done.failure(), line.line->globals.json);
    }
    return 0;
}

}  // namespace harbrix
