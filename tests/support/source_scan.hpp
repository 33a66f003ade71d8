#pragma once
// The program's own sources, for tests that hold a rule over every file of them.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace harbrix::testing {

// The program's src/ folder, the include root of every source.
std::filesystem::path program_sources();

// Hands each .cpp and .hpp file under src/ that `skip` does not pass over to `scan`, with its
// path relative to src/ and its text, and gathers what the scans found. A src/ folder that
// cannot be found is a failure of the test, not a clean pass.
std::vector<std::string> scan_sources(
    const std::function<bool(const std::filesystem::path& relative)>& skip,
    const std::function<std::vector<std::string>(const std::filesystem::path& relative, const std::string& text)>&
        scan);

// Every file the build compiles several to a unit, with the target it belongs to, as the
// configuration of this test tree listed them.
std::vector<std::pair<std::string, std::filesystem::path>> batched_sources();

// For each target batched_sources() names, the executables and shared libraries that link it.
std::map<std::string, std::set<std::string>> batched_binaries();

// Follows the quoted and bracketed includes that resolve under the include root (or beside the
// including file) and reports, per file, the first chain of includes that reaches a header
// `wanted` picks out by its name as written. Any other header outside the root (the standard
// library's, another library's) ends the walk there.
class IncludeWalk {
public:
    IncludeWalk(std::filesystem::path root, std::function<bool(const std::string& name)> wanted);

    // "a.hpp -> b.hpp -> unistd.h", or nothing when the file reaches no wanted header.
    std::optional<std::string> chain(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> resolve(const std::string& name, const std::filesystem::path& from) const;

    std::filesystem::path root_;
    std::function<bool(const std::string& name)> wanted_;
    std::map<std::filesystem::path, std::optional<std::string>> memo_;
    std::set<std::filesystem::path> walking_;
    int cuts_ = 0;
};

}  // namespace harbrix::testing
