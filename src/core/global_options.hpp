#pragma once
// The nine options every command accepts, as the command line gave them. Kept apart from the
// command tree so that the credential store, the company scope and sign-in can read them
// without knowing any command.

#include <filesystem>
#include <optional>
#include <string>

#include "core/api_access.hpp"

namespace harbrix {

struct GlobalOptions {
    std::optional<std::string> api_url;
    std::optional<std::string> token;
    std::optional<std::filesystem::path> token_file;
    bool token_stdin = false;
    std::optional<std::string> company;
    std::optional<std::string> profile;
    bool json = false;
    bool dry_run = false;
    bool confirm = false;
    // No option fills it: the dispatcher stores the access it resolved (and renewed) once, and
    // the handler of the run reuses it.
    std::optional<ApiAccess> resolved_access;
};

}  // namespace harbrix
