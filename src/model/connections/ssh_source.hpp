#pragma once
// Git-over-SSH sources of application code. The platform generates the deploy key and discovers
// the Git server's host key when a source is added; nothing is fetched until the user confirms
// that host key. Only public keys and fingerprints appear here, never a secret. Times are the
// API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// The host key is pinned once the user confirms it; the public key is the deploy key the user
// installs on the Git host. `refKind` keeps whatever word the platform answers.
struct HostingSshSourceConnectionData {
    std::optional<std::string> accessFailureReason;
    std::optional<std::string> accessVerifiedAt;
    std::string createdAt;
    std::string host;
    std::optional<std::string> hostKeyConfirmedAt;
    std::string hostKeyFingerprint;
    std::string hostKeyPublic;
    std::string hostKeyType;
    std::string keyFingerprint;
    std::string name;
    std::int64_t port = 0;
    std::string publicKey;
    std::string ref;
    std::string refKind;
    std::string repositoryUrl;
    std::optional<std::string> revokedAt;
    std::string uuid;
    friend bool operator==(const HostingSshSourceConnectionData&,
                           const HostingSshSourceConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSshSourceConnectionData, (),
                      (accessFailureReason, accessVerifiedAt, createdAt, host, hostKeyConfirmedAt,
                       hostKeyFingerprint, hostKeyPublic, hostKeyType, keyFingerprint, name, port,
                       publicKey, ref, refKind, repositoryUrl, revokedAt, uuid))

// A host key found on the Git server: a candidate for the user to compare, never trusted by
// itself.
struct HostingSshHostKeyCandidateData {
    std::string fingerprint;
    std::string host;
    std::string hostKeyPublic;
    std::string hostKeyType;
    std::int64_t port = 0;
    friend bool operator==(const HostingSshHostKeyCandidateData&,
                           const HostingSshHostKeyCandidateData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSshHostKeyCandidateData, (),
                      (fingerprint, host, hostKeyPublic, hostKeyType, port))

// The answer to adding a source: the source and the host key discovered for it.
struct HostingSshSourceCreatedData {
    HostingSshSourceConnectionData connection;
    HostingSshHostKeyCandidateData hostKey;
    friend bool operator==(const HostingSshSourceCreatedData&,
                           const HostingSshSourceCreatedData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSshSourceCreatedData, (), (connection, hostKey))

}  // namespace harbrix::api
