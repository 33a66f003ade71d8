#pragma once
// The stored credential of one profile: a small private JSON document, replaced atomically.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

inline constexpr std::size_t kCredentialFileLimit = 65536;

struct Credentials {
    static constexpr bool json_quiet = true;
    std::string apiUrl;
    std::string clientId;
    // Empty for a one-time session that cannot be renewed.
    std::string refreshToken;
    std::string accessToken;
    // When the access token expires, in Unix seconds.
    std::uint64_t expiresAt = 0;
    std::optional<std::string> company;
};
BOOST_DESCRIBE_STRUCT(Credentials, (), (apiUrl, clientId, refreshToken, accessToken, expiresAt, company))

// Nothing when the file does not exist.
Result<std::optional<Credentials>> read_credential_file(const std::string& path);

// Writes a private temporary sibling and moves it into place; the temporary file never
// outlives a failure.
Status write_credential_file(const std::string& path, const Credentials& credentials);

// A file that does not exist counts as removed.
Status remove_credential_file(const std::string& path);

// What dead runs left of the credential at `path` (its temporaries: a renewal killed after
// writing the rotated pair and before its move leaves it there), removed: the whole credentials
// they held, for a sign-out to revoke as it revokes the profile's own, and the failure of a
// removal refused (that file stays).
struct CredentialLeftovers {
    std::vector<Credentials> held;
    Status removed;
};
CredentialLeftovers remove_credential_leftovers(const std::string& path);

// The failure remove_credential_file() is sure to meet, asked before a request that must not be
// sent for nothing (a revocation): a file or folder marked immutable or append-only, or a file
// that is a mount point, with the removal's own words.
Status check_credential_removable(const std::string& path);

// The document as it is stored: two-space indent, members in declared order, `company` left
// out when there is none. Nothing when it cannot be written as JSON text.
std::optional<std::string> serialize_credentials(const Credentials& credentials);

Result<std::optional<Credentials>> load_profile_credentials(std::string_view profile,
                                                            const platform::Environment& env);

}  // namespace harbrix
