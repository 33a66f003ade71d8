#pragma once
// The program's own sources, for tests that hold a rule over every file of them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace harbrix::testing {

// Hands each .cpp and .hpp file under src/ that `skip` does not pass over to `scan`, with its
// path relative to src/ and its text, and gathers what the scans found. A src/ folder that
// cannot be found is a failure of the test, not a clean pass.
std::vector<std::string> scan_sources(
    const std::function<bool(const std::filesystem::path& relative)>& skip,
    const std::function<std::vector<std::string>(const std::filesystem::path& relative, const std::string& text)>&
        scan);

}  // namespace harbrix::testing
