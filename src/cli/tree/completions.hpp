#pragma once
// `harbrix completions`: the completion script of one shell.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Completions {
    CompletionShell shell = CompletionShell::Bash;
};

void declare_completions(Command& command);
extern const TopLevelCommand kCompletionsCommand;

}  // namespace harbrix::cli
