#include "support/signed_in_profile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

namespace harbrix::testing {

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string write_signed_in_profile(const std::string& config_home, const StoredCredential& credential,
                                    const std::string& profile) {
    std::string document = "{\n  \"apiUrl\": \"" + credential.api_url +
                           "\",\n  \"clientId\": \"cli\",\n  \"refreshToken\": \"" +
                           credential.refresh_token + "\",\n  \"accessToken\": \"" +
                           credential.access_token +
                           "\",\n  \"expiresAt\": " + std::to_string(credential.expires_at);
    if (credential.company) document += ",\n  \"company\": \"" + *credential.company + "\"";
    document += "\n}";
    std::string path = config_home + "/" + profile + ".json";
    // The program refuses a credential that others may read.
    std::ofstream(path) << document;
    EXPECT_EQ(::chmod(path.c_str(), 0600), 0) << path;
    return path;
}

}  // namespace harbrix::testing
