/*
 * Reads the program's source tree and the build's lists for tests that check rules over them. The
 * scan walks the tree and passes each chosen file's text to the caller's function, while two small
 * readers parse word pairs from files the build wrote. IncludeWalk searches depth first: chain()
 * lists a file's includes, resolves each to a path and calls itself on it, remembering the answers
 * that are final.
 */
#include "support/source_scan.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "support/build_paths.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {

namespace fs = std::filesystem;

namespace {

// Lines are matched one by one without preprocessing, so an include under an #if that is off
// counts too. One behind "//" does not, since the '#' must come first on its line.
std::vector<std::string> includes_of(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (line.find("include") != std::string::npos && std::regex_search(line, match, include)) {
            names.push_back(match[1].str());
        }
    }
    return names;
}

}  // namespace

// weakly_canonical removes the ".." and accepts a path that does not exist, so a missing folder
// gets as far as the check in scan_sources.
fs::path program_sources() { return fs::weakly_canonical(tests_source_dir() / ".." / "src"); }

std::vector<std::string> scan_sources(
    const std::function<bool(const fs::path& relative)>& skip,
    const std::function<std::vector<std::string>(const fs::path& relative, const std::string& text)>& scan) {
    const fs::path sources = program_sources();
    std::vector<std::string> found;
    // Two folders known to be there tell the real tree from a wrong or empty one, over which every
    // rule would hold.
    if (!fs::is_directory(sources / "commands") || !fs::is_directory(sources / "platform")) {
        ADD_FAILURE() << "no program sources at " << sources;
        return found;
    }
    // The iterator's order is unspecified, so the findings come in no fixed order.
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".hpp")) continue;
        const fs::path relative = fs::relative(file, sources);
        if (skip(relative)) continue;
        for (std::string& line : scan(relative, read_file(file))) found.push_back(std::move(line));
    }
    return found;
}

std::vector<std::pair<std::string, fs::path>> batched_sources() {
    const fs::path project = tests_source_dir() / "..";
    std::ifstream in(build_paths().batch_manifest);
    std::vector<std::pair<std::string, fs::path>> batched;
    // Words are split at white space, so neither name may contain any. The paths are made
    // canonical so that they compare equal to others made so.
    for (std::string target, file; in >> target >> file;) batched.emplace_back(target, fs::weakly_canonical(project / file));
    return batched;
}

std::map<std::string, std::set<std::string>> batched_binaries() {
    std::ifstream in(build_paths().batch_binaries);
    std::map<std::string, std::set<std::string>> binaries;
    // The binary comes first on its line and the map turns the pair round: "app core" and "tool
    // core" give core -> {app, tool}.
    for (std::string binary, target; in >> binary >> target;) binaries[target].insert(binary);
    return binaries;
}

IncludeWalk::IncludeWalk(fs::path root, std::function<bool(const std::string& name)> wanted)
    : root_(std::move(root)), wanted_(std::move(wanted)) {}

std::optional<std::string> IncludeWalk::chain(const fs::path& file) {
    // One spelling for each file, so that every route to it meets the same entries in `memo_` and
    // `walking_`.
    const fs::path key = fs::weakly_canonical(file);
    if (auto known = memo_.find(key); known != memo_.end()) return known->second;
    // A file already on the current path adds nothing new here; but a file that found nothing
    // only because the walk was cut there may still reach a wanted header through it, so that
    // answer is not kept.
    if (!walking_.insert(key).second) {
        ++cuts_;
        return std::nullopt;
    }
    const int cuts_before = cuts_;
    std::optional<std::string> found;
    for (const std::string& name : includes_of(key)) {
        const std::optional<fs::path> next = resolve(name, key);
        if (!next) {
            // `wanted_` is asked just about names that resolve to no file here; a header found in
            // the tree is followed instead.
            if (wanted_(name)) {
                found = name;
                break;
            }
            continue;
        }
        if (std::optional<std::string> rest = chain(*next)) {
            found = name + " -> " + *rest;
            break;
        }
    }
    // `walking_` holds the current path alone, so a file reached again by another branch is not
    // taken for a cycle.
    walking_.erase(key);
    // Say a.hpp includes b.hpp and then unistd.h, and b.hpp includes a.hpp. From a.hpp, the walk
    // of b.hpp is cut at a.hpp and finds nothing; `cuts_` has grown, so that is not kept. Asked
    // later, b.hpp gives "a.hpp -> unistd.h".
    if (found || cuts_ == cuts_before) memo_[key] = found;
    return found;
}

std::optional<fs::path> IncludeWalk::resolve(const std::string& name, const fs::path& from) const {
    // The including file's folder goes before the root, for quoted and bracketed names alike.
    for (const fs::path& base : {from.parent_path(), root_}) {
        if (fs::is_regular_file(base / name)) return base / name;
    }
    return std::nullopt;
}

}  // namespace harbrix::testing
