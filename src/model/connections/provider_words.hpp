#pragma once
// The words of connections to an old host (the hosting provider a company moves away from):
// why work against it failed, how it signs in, its state and whether its login is kept; its
// protocol is the shared ProviderConnectionKind. File imports, provider connections and their
// checks share them. The commands index tables of their own by a word's position, so the order
// is fixed.

#include <cstdint>

#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

enum class ProviderFailureReason : std::uint8_t {
    wrong_credentials,
    host_unreachable,
    connection_limited,
    host_key_changed,
    certificate_invalid,
    path_not_found,
    not_enough_space,
    private_address_refused,
    unknown,
    too_many_deletes,
    not_enough_privileges,
};
constexpr auto wire_words(ProviderFailureReason) {
    return json::words("wrong-credentials", "host-unreachable", "connection-limited", "host-key-changed",
                       "certificate-invalid", "path-not-found", "not-enough-space", "private-address-refused",
                       "unknown", "too-many-deletes", "not-enough-privileges");
}

// `generated_key`: the platform makes the key and answers with its public half.
enum class ProviderCredentialType : std::uint8_t { password, private_key, generated_key };
constexpr auto wire_words(ProviderCredentialType) {
    return json::words("password", "private-key", "generated-key");
}

enum class ProviderConnectionStatus : std::uint8_t { draft, checking, verified, failed, revoked };
constexpr auto wire_words(ProviderConnectionStatus) {
    return json::words("draft", "checking", "verified", "failed", "revoked");
}

// Whether the login is kept for reuse or used once.
enum class CredentialMode : std::uint8_t { saved, single_use };
constexpr auto wire_words(CredentialMode) { return json::words("saved", "single-use"); }

}  // namespace harbrix::api
