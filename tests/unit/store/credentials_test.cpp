/*
 * Checks how a profile's credentials become JSON text and how that text is written to disk, read
 * back and removed. The tests share one sample value and change copies of it, and each disk test
 * works in its own temporary folder. Serialisation is pinned byte for byte first, so the disk test
 * can use the serialiser's result as the expected file content.
 */
#include "store/credentials.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_harbrix.hpp"

namespace harbrix {
namespace credentials_test {
namespace {

using testing::TempDir;

// The access token holds quotes and a backslash so that escaping is exercised; the last field,
// company, starts out unset.
Credentials sample() {
    return Credentials{"https://api.example.com/api/v1", "cli", "refresh-1", "access \"1\"\\", 1800000000,
                       std::nullopt};
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CredentialFile, StoredBytesAreExact) {
    Credentials credentials = sample();
    EXPECT_EQ(serialize_credentials(credentials),
              "{\n"
              "  \"apiUrl\": \"https://api.example.com/api/v1\",\n"
              "  \"clientId\": \"cli\",\n"
              "  \"refreshToken\": \"refresh-1\",\n"
              "  \"accessToken\": \"access \\\"1\\\"\\\\\",\n"
              "  \"expiresAt\": 1800000000\n"
              "}");
    credentials.company = "acme";
    // An emptied refresh token is still written as "", whereas the unset company above left its
    // member out altogether.
    credentials.refreshToken.clear();
    EXPECT_EQ(serialize_credentials(credentials),
              "{\n"
              "  \"apiUrl\": \"https://api.example.com/api/v1\",\n"
              "  \"clientId\": \"cli\",\n"
              "  \"refreshToken\": \"\",\n"
              "  \"accessToken\": \"access \\\"1\\\"\\\\\",\n"
              "  \"expiresAt\": 1800000000,\n"
              "  \"company\": \"acme\"\n"
              "}");
}

TEST(CredentialFile, WrittenPrivatelyReadBackAndRemoved) {
    TempDir config;
    const std::string path = config.str() + "/work.json";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the write has to replace it.
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0600);
    Credentials credentials = sample();
    credentials.company = "acme";
    platform::StringOutputStream notes;
    ASSERT_TRUE(write_credential_file(path, credentials, notes));
    EXPECT_EQ(notes.data(), "");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(read_text(path), *serialize_credentials(credentials));
    auto read = read_credential_file(path);
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->accessToken, credentials.accessToken);
    EXPECT_EQ((*read)->company, credentials.company);
    // One entry means only work.json is there, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path()), {}), 1);

    ASSERT_TRUE(remove_credential_file(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(remove_credential_file(path));  // already gone counts as removed
}

TEST(CredentialFile, FailedWriteLeavesNoTemporaryBehind) {
    TempDir config;
    const std::string path = config.str() + "/work.json";
    // A directory standing at the target path makes the write fail.
    std::filesystem::create_directory(path);
    ::chmod(path.c_str(), 0700);
    platform::StringOutputStream notes;
    auto written = write_credential_file(path, sample(), notes);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().exit_kind, ExitKind::Unusable);
    // The one entry is that directory; a leftover temporary would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path()), {}), 1)
        << written.failure().message;
}

}  // namespace
}  // namespace credentials_test
}  // namespace harbrix
