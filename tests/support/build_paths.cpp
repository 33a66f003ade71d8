/*
 * Parses `name=path` lines into a map and hands out the known names as one struct. Whatever fails
 * on the way ends in give_up, so a caller of build_paths() gets either a complete set or no return
 * at all.
 */
#include "support/build_paths.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace harbrix::testing {
namespace build_paths_file {

[[noreturn]] void give_up(const std::string& what) {
    std::fprintf(stderr, "test build paths: %s\n", what.c_str());
    std::exit(2);
}

BuildPaths read_paths() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) give_up("cannot tell where this program is: " + error.message());
    const std::filesystem::path file = program.parent_path() / "build_paths.txt";
    std::ifstream in(file);
    if (!in) give_up("cannot read " + file.string() + " (configure the test tree again)");
    std::map<std::string, std::filesystem::path> entries;
    for (std::string line; std::getline(in, line);) {
        // Only the first `=` splits, so a path may hold one itself: `probes=/a=b` gives `probes`
        // the path `/a=b`. A line without `=` is skipped, and of two lines with the same name the
        // later one wins.
        const auto equals = line.find('=');
        if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    const auto entry = [&](const std::string& name) {
        const auto found = entries.find(name);
        if (found == entries.end() || found->second.empty()) give_up(file.string() + " names no " + name);
        return found->second;
    };
    return BuildPaths{
        .harbrix = entry("harbrix"),
        .probes = entry("probes"),
        .tests_source = entry("tests_source"),
        .batch_manifest = entry("batch_manifest"),
        .batch_binaries = entry("batch_binaries"),
        .forge_findings = entry("forge_findings"),
    };
}

}  // namespace build_paths_file

const BuildPaths& build_paths() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const BuildPaths paths = build_paths_file::read_paths();
    return paths;
}

}  // namespace harbrix::testing
