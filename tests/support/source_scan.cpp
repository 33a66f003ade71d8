#include "support/source_scan.hpp"

#include <gtest/gtest.h>

#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {

namespace fs = std::filesystem;

std::vector<std::string> scan_sources(
    const std::function<bool(const fs::path& relative)>& skip,
    const std::function<std::vector<std::string>(const fs::path& relative, const std::string& text)>& scan) {
    const fs::path sources = fs::weakly_canonical(tests_source_dir() / ".." / "src");
    std::vector<std::string> found;
    if (!fs::is_directory(sources / "commands") || !fs::is_directory(sources / "platform")) {
        ADD_FAILURE() << "no program sources at " << sources;
        return found;
    }
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".hpp")) continue;
        const fs::path relative = fs::relative(file, sources);
        if (skip(relative)) continue;
        for (std::string& line : scan(relative, read_file(file))) found.push_back(std::move(line));
    }
    return found;
}

}  // namespace harbrix::testing
