/*
 * Works out which package manager the running copy belongs to and whether an update may be run for
 * it. locate_running_copy picks the path; place_running_copy classifies it, derives the package
 * name and compares the path with the folders the manager reports. Only a copy found inside such a
 * folder gets a command; the other placements carry a note for the user instead. Separately,
 * find_installed_launcher looks for a launcher on disk and probe_launcher_version runs it to learn
 * its version. Nothing here performs an install.
 */
#include "commands/update/installed.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>

#include "cli/inputs.hpp"
#include "commands/update/manager.hpp"
#include "commands/update/query.hpp"
#include "commands/update/registry.hpp"
#include "core/utf8.hpp"
#include "json/read_record.hpp"
#include "platform/files.hpp"

namespace harbrix::update {
namespace update_installed {
namespace {

// A package manifest: only its name is read.
struct Manifest {
    // Optional because a manifest may lack a name; an absent one compares unequal to the package
    // name and so is no match.
    std::optional<std::string> name;
};
// Boost.Describe exposes only the members listed here, so a field added to the struct must be
// named here too before reflection can see it.
BOOST_DESCRIBE_STRUCT(Manifest, (), (name))

constexpr std::size_t kManifestFolders = 6;
constexpr std::uint64_t kManifestBytes = 8 * 1024 * 1024;
constexpr std::chrono::milliseconds kProbeLimit{10000};
// The launcher's answer is one line; a pipe's worth is plenty.
constexpr std::size_t kProbeAnswerBytes = 65536;
constexpr std::string_view kLauncherName = "harbrix";

// A manifest that is missing, unreadable or unparsable counts as "not this program" rather than as
// an error, so the walk in classify_install_path can go on to the parent folder.
bool names_this_program(const std::filesystem::path& manifest) {
    platform::FileRead read =
        platform::read_regular_file(manifest, kManifestBytes, platform::Links::Follow);
    if (read.status != platform::FileReadStatus::Read)
        return false;
    Result<Manifest> parsed = json::parse_json_body<Manifest>(read.bytes);
    return parsed && parsed->name == kDefaultPackage;
}

// The path's components without the empty one a trailing "/" leaves.
std::vector<std::string> components_of(const std::filesystem::path& path) {
    // The root stays a component of its own: "/usr/lib/" gives "/", "usr", "lib".
    std::vector<std::string> parts;
    for (const auto& part : path) {
        if (!part.empty())
            parts.push_back(part.string());
    }
    return parts;
}

// Judges a whole unscoped name or one half of a scoped one. Refusing a leading '-' keeps the name
// from being read as an option, and since '/' is not in the allowed set, "@a/b/c" fails on its
// second half, "b/c". Upper-case letters are refused as well.
bool is_valid_name_part(std::string_view part) {
    if (part.empty() || part.front() == '-' || part.front() == '.' || part.front() == '_')
        return false;
    for (char c : part) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

// Serves the kinds that have no global folder to compare with. The scope says Global in that sense
// only, so the missing command, not the scope, tells a caller that there is no update to run.
InstallPlacement fixed_placement(InstallMethod kind, std::string package, std::string_view note) {
    return InstallPlacement{std::move(package), kind, InstallScope::Global, std::nullopt,
                            std::string(note)};
}

// The folders the kind's global packages may lie in, as its package manager and HOME say.
std::vector<std::filesystem::path> global_candidates(platform::Context& context,
                                                     InstallMethod kind) {
    // A query without an answer adds nothing. The difference between an empty list and one that
    // merely fails to match matters to place_running_copy: the first becomes Unproved, the second
    // Local.
    std::vector<std::filesystem::path> candidates;
    switch (kind) {
        case InstallMethod::Npm:
            if (auto root = query_tool_output(context, "npm", {"root", "-g"}))
                candidates.emplace_back(*root);
            break;
        case InstallMethod::Pnpm:
            if (auto root = query_tool_output(context, "pnpm", {"root", "-g"}))
                candidates.emplace_back(*root);
            break;
        case InstallMethod::Yarn:
            // Yarn names the folder above its global node_modules. That is close enough, because
            // path_lies_within accepts a path at any depth below the candidate.
            if (auto root = query_tool_output(context, "yarn", {"global", "dir"}))
                candidates.emplace_back(*root);
            break;
        case InstallMethod::Bun: {
            if (auto bin = query_tool_output(context, "bun", {"pm", "bin", "-g"})) {
                const std::filesystem::path folder(*bin);
                // The ".." is left in and resolved later by path_lies_within: from
                // /home/u/.bun/bin this becomes /home/u/.bun/install/global/node_modules.
                candidates.push_back(folder / ".." / "install" / "global" / "node_modules");
                candidates.push_back(folder);
            }
            // Adds the layout under the home folder whether or not bun answered. With HOME set the
            // list is therefore never empty, and a bun copy outside these folders is placed as
            // Local.
            const std::optional<std::string> home = context.env.get("HOME");
            if (home && !home->empty()) {
                const std::filesystem::path bun = std::filesystem::path(*home) / ".bun";
                candidates.push_back(bun / "install" / "global" / "node_modules");
                candidates.push_back(bun / "bin");
            }
            break;
        }
        // place_running_copy has already returned for these three by the time it asks for
        // candidates.
        case InstallMethod::Npx:
        case InstallMethod::Development:
        case InstallMethod::Unknown:
            break;
    }
    return candidates;
}

// The project a local install belongs to: the path's components before its first
// "node_modules", as display text.
std::string project_display_text(const std::filesystem::path& path) {
    std::filesystem::path project;
    bool found = false;
    for (const auto& part : path) {
        if (part == "node_modules") {
            found = true;
            break;
        }
        project /= part;
    }
    // Falls back to vague wording when there is no folder worth naming: no node_modules at all,
    // nothing before it as in "node_modules/x", or just the root as in "/node_modules/x".
    if (!found || project.empty() || project.parent_path() == project ||
        !project.has_relative_path()) {
        return "a project";
    }
    return cli::path_display_text(project);
}

}  // namespace
}  // namespace update_installed

// HARBRIX_ENTRY wins over the executable when it names an existing path; an empty value or one
// that leads nowhere is ignored. The executable has to be resolvable in either case, because that
// step comes first and its failure ends the call.
Result<std::filesystem::path> locate_running_copy(const platform::Context& context) {
    auto running = platform::running_program_path();
    if (const auto* problem = std::get_if<std::string>(&running)) {
        return make_unusable_failure(failure_format(
            "the running executable could not be resolved, so this copy cannot be placed: {}", *problem));
    }
    std::filesystem::path executable = std::move(std::get<std::filesystem::path>(running));
    if (const std::optional<std::string> entry = context.env.get("HARBRIX_ENTRY")) {
        if (!entry->empty() && path_exists(*entry))
            return std::filesystem::path(*entry);
    }
    return executable;
}

// Looks at the path's text first and reads manifests from disk only when no marker matches.
InstallMethod classify_install_path(const std::filesystem::path& path) {
    using namespace update_installed;
    // Backslashes are folded in this copy so that the markers, written with "/", match either
    // separator; the walk further down uses the path as given.
    std::string text = path.string();
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    // The order decides, since the first marker found wins. The npm marker is last because the
    // other managers' layouts can contain the same package folder: a path with both "/.pnpm/" and
    // that folder has to come out as Pnpm.
    constexpr std::array<std::pair<std::string_view, InstallMethod>, 5> kMarkers{{
        {"/_npx/", InstallMethod::Npx},
        {"/.pnpm/", InstallMethod::Pnpm},
        {"/.bun/", InstallMethod::Bun},
        {"/yarn/", InstallMethod::Yarn},
        {"node_modules/@velmora/harbrix", InstallMethod::Npm},
    }};
    for (const auto& [marker, method] : kMarkers) {
        if (text.find(marker) != std::string::npos)
            return method;
    }
    // Climbs through at most six folders, starting with the file's own. For
    // /src/app/build/bin/harbrix it tries /src/app/build/bin, /src/app/build and then /src/app,
    // where a manifest with this program's name marks a source checkout.
    std::filesystem::path folder = path.parent_path();
    for (std::size_t tried = 0; tried < kManifestFolders && !folder.empty(); ++tried) {
        if (names_this_program(folder / "package.json"))
            return InstallMethod::Development;
        std::filesystem::path parent = folder.parent_path();
        // The root is its own parent, so without this test the remaining tries would be spent on
        // the same folder.
        if (parent == folder)
            break;
        folder = std::move(parent);
    }
    return InstallMethod::Unknown;
}

// Reads the name that follows the last node_modules, because with nested ones the innermost holds
// the package itself: /p/node_modules/a/node_modules/@s/b/bin gives "@s/b", not "a".
std::string package_name_from_path(const std::filesystem::path& path) {
    using namespace update_installed;
    const std::vector<std::string> parts = components_of(path);
    // The size stands for "no node_modules seen"; it fails the bounds test below and leads to the
    // default package name.
    std::size_t last = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "node_modules")
            last = i;
    }
    if (last + 1 < parts.size()) {
        const std::string& next = parts[last + 1];
        // front() needs no check for emptiness, because components_of drops empty components. A
        // scope with nothing after it falls through to the default name.
        if (next.front() != '@')
            return next;
        if (last + 2 < parts.size())
            return next + "/" + parts[last + 2];
    }
    return std::string(kDefaultPackage);
}

bool is_valid_package_name(std::string_view name) {
    using namespace update_installed;
    // The limit of 214 is npm's own and covers the whole name, scope and slash included.
    if (name.empty() || name.size() > 214)
        return false;
    if (name.front() == '@') {
        const std::size_t slash = name.find('/');
        if (slash == std::string_view::npos)
            return false;
        // For "@s/b" the slash is at 2, so the halves are "s" and "b". "@/b" leaves an empty
        // scope, which is_valid_name_part refuses.
        return is_valid_name_part(name.substr(1, slash - 1)) &&
               is_valid_name_part(name.substr(slash + 1));
    }
    return is_valid_name_part(name);
}

// Works on the text alone apart from asking for the working folder, which a relative path is
// placed under. Links are not resolved and the path need not exist.
std::filesystem::path normalize_path_lexically(const std::filesystem::path& path) {
    std::filesystem::path absolute = path;
    if (!absolute.is_absolute()) {
        absolute = std::filesystem::path{platform::working_folder()} / path;
    }
    std::filesystem::path result = absolute.root_path();
    std::vector<std::string> kept;
    for (const auto& part : absolute.relative_path()) {
        if (part.empty() || part == ".")
            continue;
        // Steps back over the last kept component, so /a/b/../c becomes /a/c. At the root there is
        // nothing to drop and the ".." vanishes: /../a becomes /a.
        if (part == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(part.string());
    }
    for (const std::string& part : kept)
        result /= part;
    return result;
}

// Compares whole components after normalizing both sides, so /opt/lib2 is not within /opt/lib
// although the text begins alike. A folder counts as lying within itself.
bool path_lies_within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    using namespace update_installed;
    const std::vector<std::string> inner = components_of(normalize_path_lexically(path));
    const std::vector<std::string> outer = components_of(normalize_path_lexically(folder));
    // Must precede std::equal, which reads as many elements from `inner` as `outer` has.
    if (outer.size() > inner.size())
        return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

// Ends in one of three ways: a failure for an unusable name, a placement with a command, or a
// placement with a note only. The name is checked before the kind is considered, so a bad one
// fails even for kinds that would never be handed to a package manager.
Result<InstallPlacement> place_running_copy(platform::Context& context,
                                            const std::filesystem::path& path) {
    using namespace update_installed;
    const InstallMethod kind = classify_install_path(path);
    std::string package = package_name_from_path(path);
    // The name goes to a package manager as an argument: one that is not an npm name could
    // be an option of its own, or another registry's package.
    if (!is_valid_package_name(package)) {
        return make_unusable_failure(failure_format(
            "The package this copy was installed as, \"{}\", is not an npm package name, so "
            "harbrix will not hand it to a package manager.\n\nRun this by hand: npm i -g "
            "{}@latest",
            utf8::replace_invalid_bytes(package), kDefaultPackage));
    }
    // Three kinds are settled here without asking a package manager; the other four go on to the
    // folder comparison.
    switch (kind) {
        case InstallMethod::Npx:
            return fixed_placement(
                kind, std::move(package),
                "This copy was run through npx, which fetches a fresh copy on its own.");
        case InstallMethod::Development:
            return fixed_placement(
                kind, std::move(package),
                "This copy runs from a source checkout, so there is no installed "
                "package to update.");
        case InstallMethod::Unknown:
            return fixed_placement(
                kind, std::move(package),
                "This copy cannot be attributed to a package manager, so harbrix "
                "will not guess how to update it.");
        case InstallMethod::Npm:
        case InstallMethod::Pnpm:
        case InstallMethod::Yarn:
        case InstallMethod::Bun:
            break;
    }

    InstallPlacement placement{package, kind, InstallScope::Global, std::nullopt, {}};
    const std::vector<std::filesystem::path> candidates = global_candidates(context, kind);
    // One containing folder is proof enough, whichever candidate it is. This is the only branch
    // that sets a command, and it leaves the note empty.
    for (const std::filesystem::path& candidate : candidates) {
        if (path_lies_within(path, candidate)) {
            placement.command = build_install_command(kind, package, true);
            return placement;
        }
    }
    // The flag selects the global or the project form. From here on both are only quoted in notes,
    // and placement.command stays unset.
    const std::string global = format_command_line(build_install_command(kind, package, true));
    const std::string local = format_command_line(build_install_command(kind, package, false));
    // Known folders that do not contain the path point to a project's own copy. With no known
    // folder nothing has been shown either way, so that case goes on to Unproved.
    if (!candidates.empty()) {
        placement.scope = InstallScope::Local;
        placement.note = fmt::format(
            "This copy is a local install in {}, so the update belongs to that project's own "
            "dependency and is not run from here.\n\nRun this by hand in that project: {}",
            project_display_text(path), local);
        return placement;
    }
    placement.scope = InstallScope::Unproved;
    const std::string reason = kind == InstallMethod::Bun
                                   ? std::string("Bun's global directories are unknown")
                                   : fmt::format("{} did not say where its global packages are",
                                                 install_method_word(kind));
    placement.note = fmt::format(
        "This copy could not be placed with confidence: {}. harbrix will not guess whether this is "
        "a global install or a project's own, because the global command against a project's own "
        "would install a second copy rather than update the one in use. Update it the way your "
        "package manager updates it: `{}` for a global install, or `{}` inside the project for a "
        "local one.",
        reason, global, local);
    return placement;
}

// Accepts whatever kind of entry is found, so a true result does not prove that the path is a file
// or can be run.
bool path_exists(const std::filesystem::path& path) {
    return platform::path_kind(path, platform::Links::Follow).has_value();
}

// Asks the given manager for its launcher folder before looking through the search folders, so
// that another copy earlier on the search path does not hide the one this manager put in place.
std::optional<std::filesystem::path> find_installed_launcher(platform::Context& context,
                                                             InstallMethod method) {
    using namespace update_installed;
    std::optional<std::filesystem::path> folder;
    switch (method) {
        case InstallMethod::Npm:
            // npm's prefix holds its launchers in bin/ on this system.
            if (auto prefix = query_tool_output(context, "npm", {"prefix", "-g"})) {
                folder = std::filesystem::path(*prefix) / "bin";
            }
            break;
        case InstallMethod::Pnpm:
            if (auto bin = query_tool_output(context, "pnpm", {"bin", "-g"}))
                folder = *bin;
            break;
        case InstallMethod::Yarn:
            if (auto bin = query_tool_output(context, "yarn", {"global", "bin"}))
                folder = *bin;
            break;
        case InstallMethod::Bun:
            if (auto bin = query_tool_output(context, "bun", {"pm", "bin", "-g"}))
                folder = *bin;
            break;
        case InstallMethod::Npx:
        case InstallMethod::Development:
        case InstallMethod::Unknown:
            break;
    }
    // A folder without the launcher is not the final word; the search below still gets its turn.
    if (folder) {
        std::filesystem::path launcher = *folder / kLauncherName;
        if (path_exists(launcher))
            return launcher;
    }
    // Also the only source for npx, development and unknown copies. The first folder with an
    // existing launcher wins, so the order of search_folders matters.
    for (const std::filesystem::path& entry : search_folders(context)) {
        std::filesystem::path launcher = entry / kLauncherName;
        if (path_exists(launcher))
            return launcher;
    }
    return std::nullopt;
}

// Takes the leading digits and dots of the first line: "1.4.2 linux" and "1.4.2-beta" both give
// "1.4.2". Text in front of the number, as in "v1.4.2", leaves an empty run and no version is
// found there.
std::optional<std::string> version_of_first_line(std::string_view output) {
    if (output.empty())
        return std::nullopt;
    // `line` is a view into this string, so the decoded text has to stay alive until the version
    // is copied out.
    const std::string text = utf8::decode_lossy(output);
    std::string_view line = text;
    if (const std::size_t end = line.find('\n'); end != std::string_view::npos) {
        line = line.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    }
    line = utf8::trim_white_space(line);
    std::size_t run = 0;
    while (run < line.size() && ((line[run] >= '0' && line[run] <= '9') || line[run] == '.'))
        ++run;
    const std::string version(line.substr(0, run));
    // The scan also lets through runs such as "1..2" or a lone dot; parse_version_triple decides
    // whether the run is a version.
    if (!parse_version_triple(version))
        return std::nullopt;
    return version;
}

std::optional<std::string> probe_launcher_version(platform::Context& context,
                                                  const std::filesystem::path& launcher) {
    using namespace update_installed;
    // The launcher runs as the file it is, never through a shell; unlike the package managers'
    // queries it had no limit of its own, and a launcher that hangs must not hang the update.
    std::optional<ToolAnswer> answer =
        run_tool_within(context, launcher.string(), {"--version"}, kProbeLimit, kProbeAnswerBytes);
    // No answer and a non-zero exit both mean that the version is unknown. Output from a failed
    // run is not parsed, even if it begins with something like a version.
    if (!answer || answer->exit_code != 0)
        return std::nullopt;
    return version_of_first_line(answer->output);
}

}  // namespace harbrix::update
