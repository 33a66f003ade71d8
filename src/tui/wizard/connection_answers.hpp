#pragma once
// What the connection setup wizard hands back: the old host's address and login from its first
// step and the limits from its second. The password stays in its one wiping buffer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/secret_buffer.hpp"
#include "tui/wizard/address.hpp"
#include "tui/wizard/limits.hpp"

namespace harbrix::tui {

// How the user signs in to the old host, numbered as the platform's credential types.
enum class CredentialKind : std::uint8_t {
    Password = 0,
    PrivateKey = 1,    // an existing key file
    GeneratedKey = 2,  // the platform makes a key pair
};

// The connection type choice's "find it for me", and a kind the address does not name.
inline constexpr std::uint8_t kFindConnectionKind = kOldHostKindUnnamed;

struct AddressLoginAnswers {
    OldHostLimits limits;
    std::string address_text;
    // Connection kinds (kOldHostKind*) to try, in order.
    std::vector<std::uint8_t> candidate_kinds;
    std::string username;
    // Empty unless the user signs in with a password.
    SecretBuffer password;
    std::optional<std::string> start_path;
    // Only for an existing key file, as typed (trimmed).
    std::optional<std::string> key_path;
    OldHostName host;
    std::optional<std::uint16_t> port;
    std::uint8_t allow_ftp = 0;
    CredentialKind credential_kind = CredentialKind::Password;
    std::uint8_t connection_type = kFindConnectionKind;
};

}  // namespace harbrix::tui
