/*
 * Builds a command that takes one required shell word, checked against completion_shell_kind(),
 * stores it in Completions::shell and passes control to run_completions. Because the word is
 * required, the record's Bash default never stands in for a shell left out.
 */
#include "cli/tree/completions.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/completions/completions.hpp"

namespace harbrix::cli {

void declare_completions(Command& top) {
    Declare<Completions> command(top);
    command.runs<run_completions>();
    command.arg(&Completions::shell, positional("shell")
                                         .value_name("SHELL")
                                         .kind(completion_shell_kind())
                                         .required()
                                         .help("The shell to write a script for"));
}

const TopLevelCommand kCompletionsCommand{"completions", "The shell completion script, generated from this parser",
                                   SubcommandRule::None, false, false, declare_completions};

}  // namespace harbrix::cli
