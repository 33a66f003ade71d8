#pragma once
// What the dns and domain command tests share: the text of a dry run, and a file written into a
// temporary folder for a command to read.

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

inline std::string dry_text(const std::string& description) {
    return "Would: " + description + "\nNothing was sent (--dry-run).\n";
}

inline std::string write_file(const TempDir& dir, const std::string& name,
                              const std::string& bytes) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

}  // namespace harbrix::testing
