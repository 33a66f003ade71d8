/*
 * Reads and writes whole files in binary mode, so that what a test compares is the exact bytes;
 * the fixture helpers only build a path and go through the same read.
 */
#include "support/test_files.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <fstream>
#include <sstream>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string sha256_hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string, which cannot be taken for a real one: SHA-256 fills
    // 32 bytes, so 64 characters.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string read_fixture(const std::filesystem::path& relative) { return read_file(tests_source_dir() / relative); }

std::string golden(const std::string& name) { return read_fixture(std::filesystem::path("unit/model/golden") / name); }

}  // namespace harbrix::testing
