#include "cli/tree/completions.hpp"

namespace harbrix::cli {

void declare_completions(Declare<Completions>& command) {
    command.arg(&Completions::shell, positional("shell")
                                         .value_name("SHELL")
                                         .kind(completion_shell_kind())
                                         .required()
                                         .help("The shell to write a script for"));
}

}  // namespace harbrix::cli
