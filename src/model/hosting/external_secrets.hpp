#pragma once
// An environment's connections to external secret managers, as the secret-connection commands
// read them: each connection names the manager, the project and environment in it and the
// machine identity the platform reads with; each of its mappings supplies one declared secret
// from one key in one folder of the manager. Providers, capabilities and states are the
// platform's free texts, and times its own text, carried and printed as sent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// One mapping of a remote key onto a declared secret name. A new mapping resolves at the next
// refresh.
struct HostingExternalSecretReferenceData {
    std::optional<std::string> lastError;
    std::optional<std::string> lastErrorAt;
    std::optional<std::string> lastRevision;
    std::optional<std::string> lastSyncedAt;
    std::string name;
    std::string remoteKey;
    std::string remotePath;  // the folder in the manager that holds the key
    bool resolved = false;
    std::string uuid;
    friend bool operator==(const HostingExternalSecretReferenceData&,
                           const HostingExternalSecretReferenceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretReferenceData, (),
                      (lastError, lastErrorAt, lastRevision, lastSyncedAt, name, remoteKey,
                       remotePath, resolved, uuid))

// How the connection's refreshes have gone.
struct HostingExternalSecretStatusData {
    std::optional<std::string> lastAttemptAt;
    std::optional<std::string> lastError;
    std::optional<std::string> lastErrorAt;
    std::optional<std::string> lastRevision;
    std::optional<std::string> lastSuccessAt;
    std::string status;
    friend bool operator==(const HostingExternalSecretStatusData&,
                           const HostingExternalSecretStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretStatusData, (),
                      (lastAttemptAt, lastError, lastErrorAt, lastRevision, lastSuccessAt, status))

// Without a configured identity the connection serves no value; once revoked, no new one.
struct HostingExternalSecretConnectionData {
    std::string endpoint;
    std::string environment;  // the manager's own environment
    bool identityConfigured = false;
    std::string projectId;
    std::string provider;
    std::vector<HostingExternalSecretReferenceData> references;
    bool revoked = false;
    HostingExternalSecretStatusData status;
    std::string uuid;
    friend bool operator==(const HostingExternalSecretConnectionData&,
                           const HostingExternalSecretConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretConnectionData, (),
                      (endpoint, environment, identityConfigured, projectId, provider, references,
                       revoked, status, uuid))

// A process that a mapped name reaches.
struct HostingExternalSecretProcessData {
    std::string application;
    std::string process;
    std::string variable;
    friend bool operator==(const HostingExternalSecretProcessData&,
                           const HostingExternalSecretProcessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretProcessData, (), (application, process, variable))

// What a refresh would read and which processes it would reach.
struct HostingExternalSecretPreviewData {
    std::vector<HostingExternalSecretProcessData> processes;
    std::vector<HostingExternalSecretReferenceData> references;
    HostingExternalSecretStatusData status;
    friend bool operator==(const HostingExternalSecretPreviewData&,
                           const HostingExternalSecretPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretPreviewData, (), (processes, references, status))

// Whether the identity can reach the folder and read its keys; `message` says why not.
struct HostingExternalSecretTestData {
    std::optional<std::string> checkedAt;
    std::optional<std::string> message;
    bool reachable = false;
    std::string status;
    friend bool operator==(const HostingExternalSecretTestData&, const HostingExternalSecretTestData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretTestData, (), (checkedAt, message, reachable, status))

struct HostingExternalSecretRevocationData {
    std::vector<HostingExternalSecretProcessData> affectedProcesses;
    HostingExternalSecretConnectionData connection;
    bool loadedValuesRetained = false;
    friend bool operator==(const HostingExternalSecretRevocationData&,
                           const HostingExternalSecretRevocationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretRevocationData, (),
                      (affectedProcesses, connection, loadedValuesRetained))

struct HostingExternalSecretProviderCapabilityData {
    std::string capability;
    std::string description;
    std::string provider;
    bool supported = false;
    friend bool operator==(const HostingExternalSecretProviderCapabilityData&,
                           const HostingExternalSecretProviderCapabilityData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretProviderCapabilityData, (),
                      (capability, description, provider, supported))

// Every connection of the environment and the providers it may use.
struct HostingExternalSecretCollectionData {
    std::vector<HostingExternalSecretConnectionData> connections;
    std::vector<HostingExternalSecretProviderCapabilityData> providers;
    friend bool operator==(const HostingExternalSecretCollectionData&,
                           const HostingExternalSecretCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingExternalSecretCollectionData, (), (connections, providers))

}  // namespace harbrix::api
