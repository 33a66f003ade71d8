#pragma once
// `harbrix completions`: the completion script of one shell.

#include "cli/declare.hpp"

namespace harbrix::cli {

struct Completions {
    CompletionShell shell = CompletionShell::Bash;
};

void declare_completions(Declare<Completions>& command);

}  // namespace harbrix::cli
