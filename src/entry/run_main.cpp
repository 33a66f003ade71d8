#include "entry/run_main.hpp"

#include <fmt/format.h>


#include "cli/cli.hpp"
#include "cli/tree/root.hpp"
#include "commands/dispatch.hpp"
#include "commands/failure_output.hpp"
#include "core/version.hpp"
#include "output/terminal_text.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace {

// An answer that never reached standard output (a full disk, a failing device) is a failure
// even when the command went well, so a script never takes a lost answer for success. A reader
// that went away wants nothing: that stays as it was. `reported` says whether a failure was
// already shown where the user sees it (standard error).
int check_answer_written(platform::Context& context, int status, bool reported) {
    const int error = context.out.error();
    if (!context.out.failed() || platform::reader_went_away(context.out) || (status != 0 && reported)) {
        return status;
    }
    int lost = render_failure(
        context,
        make_unusable_failure(failure_format("could not write the answer to standard output: {}",
                                          platform::system_error_text(error))),
        false);
    return status != 0 ? status : lost;
}

}  // namespace

int run_main(platform::Context& context, const std::vector<std::string>& args) {
    // A lone version request is answered before any parsing; beside anything else it is an
    // ordinary (and unknown) argument.
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        write_text(context.out, fmt::format("{}\n", kVersion));
        return check_answer_written(context, 0, false);
    }
    std::unique_ptr<cli::Command> root = cli::define_root_command_on_demand(args);
    cli::CommandLine line = cli::read_command_line(context, *root, args);
    if (line.exit_status) {
        // Help went to standard output; a usage failure went to standard error.
        return check_answer_written(context, *line.exit_status, true);
    }
    Status done = run_command(context, *line.line);
    if (!done) {
        const bool json = line.line->globals.json;
        // With --json the failure itself is a document on standard output, lost with it.
        return check_answer_written(context, render_failure(context, done.failure(), json),
                                    !json);
    }
    return check_answer_written(context, 0, false);
}

}  // namespace harbrix
