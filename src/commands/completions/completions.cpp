#include "commands/completions/completions.hpp"

#include <fmt/format.h>

#include "cli/completion.hpp"
#include "cli/tree/root.hpp"
#include "output/terminal_text.hpp"
#include "platform/file_steps.hpp"
#include "platform/io.hpp"
#include "platform/private_files.hpp"

namespace harbrix {

Status run_completions(platform::Context& context, const GlobalOptions& /*globals*/,
                       const cli::Completions& args) {
    // A fresh tree, so the script registers under the program's own name whatever argv[0] was.
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    // One write: a reader that goes away gets nothing rather than half a script, and ends the
    // command as it ends any other.
    write_text(context.out, cli::render_completion_script(*root, args.shell));
    if (context.out.failed() && !platform::reader_went_away(context.out)) {
        CommandFailure failure =
            make_unusable_failure(failure_format("the completion script could not be written: {}",
                                                 platform::system_error_text(context.out.error())));
        failure.tells_lost_output = true;
        return failure;
    }
    return ok_status();
}

}  // namespace harbrix
