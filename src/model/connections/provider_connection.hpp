#pragma once
// Connections to an old host: the platform's record of one, and the bodies that store, replace
// and rotate one. The record never carries the old host's secret, only whether a login is
// stored; the secret (`credential`) travels in the request bodies alone, so those are secret
// records: no answer is built from them and a failed reading never quotes what it found.
// Times are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/provider_words.hpp"

namespace harbrix::api {

// A connection without a `name` is single-use. `publicKey` is the public half of a key the
// platform generated; the private half stays with the platform.
struct HostingProviderConnectionData {
    std::optional<std::string> certificateHost;
    std::int64_t connections = 0;
    std::string createdAt;
    ProviderCredentialType credentialType{};
    std::int64_t credentialVersion = 0;
    std::optional<std::string> draftExpiresAt;
    bool encrypted = false;
    bool hasCredential = false;
    std::string host;
    std::int64_t hostImports = 0;
    ProviderConnectionKind kind{};
    std::optional<std::string> lastCheckedAt;
    std::optional<ProviderFailureReason> lastFailureReason;
    std::optional<std::string> lastVerifiedAt;
    std::optional<std::string> name;
    std::optional<std::string> pinnedHostKey;
    std::int64_t port = 0;
    std::optional<std::string> publicKey;
    std::optional<std::int64_t> requestsPerSecond;
    CredentialMode retention{};
    std::optional<std::int64_t> retryWaitSeconds;
    std::optional<std::string> revokedAt;
    std::optional<std::string> speedLimit;
    std::optional<std::string> sshConnectionUuid;
    std::string startPath;
    ProviderConnectionStatus status{};
    std::string updatedAt;
    std::string username;
    std::string uuid;
    friend bool operator==(const HostingProviderConnectionData&,
                           const HostingProviderConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProviderConnectionData, (),
                      (certificateHost, connections, createdAt, credentialType, credentialVersion,
                       draftExpiresAt, encrypted, hasCredential, host, hostImports, kind, lastCheckedAt,
                       lastFailureReason, lastVerifiedAt, name, pinnedHostKey, port, publicKey,
                       requestsPerSecond, retention, retryWaitSeconds, revokedAt, speedLimit,
                       sshConnectionUuid, startPath, status, updatedAt, username, uuid))

// The definition of a connection as the store and update bodies send it: five members always;
// every other member left out, null or a value, and sent in that state (null on a limit asks
// for no limit), except `connections`, `hostImports` and `retention`, which are sent only with a
// value: null counts as left out.
struct StoreHostingProviderConnectionRequest {
    static constexpr bool json_secret = true;
    json::Tristate<std::string> certificateHost;
    std::optional<std::int64_t> connections;
    json::Tristate<std::string> credential;
    ProviderCredentialType credentialType{};
    std::string host;
    std::optional<std::int64_t> hostImports;
    ProviderConnectionKind kind{};
    json::Tristate<std::string> name;
    std::int64_t port = 0;
    json::Tristate<std::int64_t> requestsPerSecond;
    std::optional<CredentialMode> retention;
    json::Tristate<std::int64_t> retryWaitSeconds;
    json::Tristate<std::string> speedLimit;
    json::Tristate<json::Uuid> sshConnectionUuid;
    json::Tristate<std::string> startPath;
    std::string username;
    friend bool operator==(const StoreHostingProviderConnectionRequest&,
                           const StoreHostingProviderConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingProviderConnectionRequest, (),
                      (certificateHost, connections, credential, credentialType, host, hostImports, kind,
                       name, port, requestsPerSecond, retention, retryWaitSeconds, speedLimit,
                       sshConnectionUuid, startPath, username))

// The whole definition again, by the same rules as the store body.
struct UpdateHostingProviderConnectionRequest : StoreHostingProviderConnectionRequest {
    friend bool operator==(const UpdateHostingProviderConnectionRequest&,
                           const UpdateHostingProviderConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingProviderConnectionRequest, (StoreHostingProviderConnectionRequest), ())

// `{}` without a new secret. Its array form may be empty.
struct RotateHostingProviderConnectionRequest {
    static constexpr bool json_secret = true;
    json::Defaulted<std::optional<std::string>> credential;
    friend bool operator==(const RotateHostingProviderConnectionRequest&,
                           const RotateHostingProviderConnectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RotateHostingProviderConnectionRequest, (), (credential))

// A single-use connection given inside a delete preview instead of a saved one. Its text
// members and both limits keep null apart from absence, and a null is sent on.
struct PreviewHostingFileImportDeletesRequestOneOff {
    static constexpr bool json_quiet = true;
    json::Tristate<std::string> certificateHost;
    std::optional<std::int64_t> connections;
    json::Tristate<std::string> credential;
    ProviderCredentialType credentialType{};
    std::string host;
    std::optional<std::int64_t> hostImports;
    ProviderConnectionKind kind{};
    std::int64_t port = 0;
    json::Tristate<std::int64_t> requestsPerSecond;
    json::Tristate<std::int64_t> retryWaitSeconds;
    json::Tristate<std::string> speedLimit;
    json::Tristate<std::string> startPath;
    std::string username;
    friend bool operator==(const PreviewHostingFileImportDeletesRequestOneOff&,
                           const PreviewHostingFileImportDeletesRequestOneOff&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewHostingFileImportDeletesRequestOneOff, (),
                      (certificateHost, connections, credential, credentialType, host, hostImports, kind,
                       port, requestsPerSecond, retryWaitSeconds, speedLimit, startPath, username))

// The request documents the user writes, read by the answers' rules.
Result<StoreHostingProviderConnectionRequest> parse_store_hosting_provider_connection_request(
    std::string_view text);
Result<UpdateHostingProviderConnectionRequest> parse_update_hosting_provider_connection_request(
    std::string_view text);
Result<RotateHostingProviderConnectionRequest> parse_rotate_hosting_provider_connection_request(
    std::string_view text);
Result<PreviewHostingFileImportDeletesRequestOneOff> convert_value_to_preview_hosting_file_import_deletes_request_one_off(
    const json::Json& value);

}  // namespace harbrix::api
