#pragma once
// Placing the running copy: which package manager installed it, under which package name,
// globally or inside a project; and, after an install, the launcher it placed and its version.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/update/install_kinds.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::update {

// The package a copy belongs to when its path names none.
inline constexpr std::string_view kDefaultPackage = "@velmora/harbrix";

struct InstallPlacement {
    std::string package;
    InstallMethod kind = InstallMethod::Unknown;
    InstallScope scope = InstallScope::Global;
    // Only for a global install by one of the four package managers.
    std::optional<InstallCommand> command;
    // Why the placement is what it is; shown when it stops the command.
    std::string note;
};

// The running executable, or the entry HARBRIX_ENTRY names when that exists (a launcher script
// that starts this binary names itself there).
Result<std::filesystem::path> locate_running_copy(const platform::Context& context);

// The kind by the markers of the path text (forward slashes), tested in this order: "/_npx/",
// "/.pnpm/", "/.bun/", "/yarn/", "node_modules/@velmora/harbrix"; else a source checkout when
// a package.json named "@velmora/harbrix" lies in one of the six folders above the path.
InstallMethod classify_install_path(const std::filesystem::path& path);

// The package after the path's last "node_modules" component ("@scope/name" or "name"), else
// the default package.
std::string package_name_from_path(const std::filesystem::path& path);

// An npm package name: an optional "@scope/", then a name; each part lower-case letters,
// digits, "-", "." and "_", not starting with "-", "." or "_"; at most 214 characters.
bool is_valid_package_name(std::string_view name);

// Absolute against the current folder, "." dropped, each ".." removing the component before
// it; the file system is not asked.
std::filesystem::path normalize_path_lexically(const std::filesystem::path& path);

// Whether `path` lies inside `folder`, component by component, both normalised.
bool path_lies_within(const std::filesystem::path& path, const std::filesystem::path& folder);

// Works out the kind, the package and the scope; asks the package manager where its global
// packages are. A package name that is not an npm name is refused before any tool runs.
Result<InstallPlacement> place_running_copy(platform::Context& context,
                                            const std::filesystem::path& path);

// Whether the metadata of the path can be read, links followed.
bool path_exists(const std::filesystem::path& path);

// The launcher `harbrix` that the package manager placed in its launcher folder, else the first
// one in the folders of PATH.
std::optional<std::filesystem::path> find_installed_launcher(platform::Context& context,
                                                             InstallMethod method);

// The launcher's answer to --version: the leading run of digits and "." of its first line, when
// that reads as a version. It is given 10 seconds.
std::optional<std::string> probe_launcher_version(platform::Context& context,
                                                  const std::filesystem::path& launcher);

// The version part of a launcher's --version output, as probe_launcher_version reads it.
std::optional<std::string> version_of_first_line(std::string_view output);

}  // namespace harbrix::update
