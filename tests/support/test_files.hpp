#pragma once
// Whole files read back as bytes: what a command saved, or a fixture the tests compare with.

#include <filesystem>
#include <string>

namespace harbrix::testing {

// The file's bytes as they stand (empty when it cannot be opened).
std::string read_file(const std::filesystem::path& path);

// A fixture under the tests' source folder, named relative to it.
std::string read_fixture(const std::filesystem::path& relative);

// A golden document of the record tests (tests/unit/model/golden/<name>).
std::string golden(const std::string& name);

}  // namespace harbrix::testing
