#pragma once
// Whole files read back as bytes (what a command saved, or a fixture the tests compare with), and
// files a test lays out before a run.

#include <filesystem>
#include <string>
#include <string_view>

namespace harbrix::testing {

// The file's bytes as they stand (empty when it cannot be opened).
std::string read_file(const std::filesystem::path& path);

// Writes `bytes` as the whole file, making its parent folders first.
void write_file(const std::filesystem::path& path, const std::string& bytes);

// The SHA-256 of the bytes, in lowercase hexadecimal (as sha256sum prints it).
std::string sha256_hex(std::string_view bytes);

// A fixture under the tests' source folder, named relative to it.
std::string read_fixture(const std::filesystem::path& relative);

// A golden document of the record tests (tests/unit/model/golden/<name>).
std::string golden(const std::string& name);

}  // namespace harbrix::testing
