#pragma once
// How the running copy was installed, how sure that placement is, and the command that installs
// the latest release in its place.

#include <string>
#include <string_view>
#include <vector>

namespace harbrix::update {

enum class InstallMethod { Npm, Pnpm, Yarn, Bun, Npx, Development, Unknown };

// "npm", "pnpm", "yarn", "bun", "npx", "development", "unknown".
std::string_view install_method_word(InstallMethod method);

enum class InstallScope {
    // Inside the package manager's own global package folder, or a kind without one to check.
    Global,
    // The package manager has a global folder and the copy is not in it: a project's own.
    Local,
    // The package manager did not say where its global folder is.
    Unproved,
};

// "global", "local", "unproved".
std::string_view install_scope_word(InstallScope scope);

struct InstallCommand {
    std::string program;
    // The last one is always "{package}@latest".
    std::vector<std::string> args;
};

}  // namespace harbrix::update
