#pragma once
// Where an application's source can come from besides an upload: a repository the company has
// selected, and a Git-over-SSH source. A deployment carries the ones bound and the selections it
// could be bound to. Times are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// How a selection follows its `tag`: that tag exactly, or the newest tag of its line.
enum class HostingRepositorySelectionTagRule : std::uint8_t { exact, line };
constexpr auto wire_words(HostingRepositorySelectionTagRule) { return json::words("exact", "line"); }

struct HostingRepositorySelectionData {
    std::optional<std::string> branch;
    std::string configPath;
    std::string defaultBranch;
    std::optional<std::string> lastCommitSha;
    std::optional<std::string> lastFetchedAt;
    std::string name;
    std::string owner;
    bool private_ = false;
    std::int64_t repositoryId = 0;
    std::optional<std::string> tag;
    std::optional<HostingRepositorySelectionTagRule> tagRule;
    std::string uuid;
    friend bool operator==(const HostingRepositorySelectionData&,
                           const HostingRepositorySelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositorySelectionData, (),
                      (branch, configPath, defaultBranch, lastCommitSha, lastFetchedAt, name, owner,
                       private_, repositoryId, tag, tagRule, uuid))

// The host key is pinned once the user confirms it; the public key is the deploy key the user
// installs on the Git host. Neither is a secret.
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

// A host key found on the Git server when a source is added: a candidate for a person to
// compare, never trusted by itself.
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
