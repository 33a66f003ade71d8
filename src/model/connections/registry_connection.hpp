#pragma once
// Container-registry accounts the company stores so that its applications can pull private
// images, and the answer of a check of one. The stored credential is never part of them: they
// say only whether one is stored, its version and its expiry. `provider` and `status` keep
// whatever word the platform answers. Times are the API's text, except `checkedAt` of a check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// Without `lastVerifiedRepository` the connection counts as never verified.
struct HostingRegistryConnectionData {
    std::optional<std::string> authRealm;
    std::optional<std::string> authService;
    std::string createdAt;
    std::int64_t credentialVersion = 0;
    std::optional<std::string> expiresAt;
    bool hasCredential = false;
    std::string host;
    std::optional<std::string> lastCheckedAt;
    std::optional<std::string> lastFailureCode;
    std::optional<std::string> lastVerifiedAt;
    std::optional<std::string> lastVerifiedReference;
    std::optional<std::string> lastVerifiedRepository;
    std::string name;
    std::string provider;
    std::string repositoryScope;
    std::optional<std::string> revokedAt;
    std::string status;
    std::string updatedAt;
    std::string username;
    std::string uuid;
    friend bool operator==(const HostingRegistryConnectionData&, const HostingRegistryConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRegistryConnectionData, (),
                      (authRealm, authService, createdAt, credentialVersion, expiresAt, hasCredential, host,
                       lastCheckedAt, lastFailureCode, lastVerifiedAt, lastVerifiedReference,
                       lastVerifiedRepository, name, provider, repositoryScope, revokedAt, status, updatedAt,
                       username, uuid))

struct HostingRegistryAffectedApplicationData {
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingRegistryAffectedApplicationData&,
                           const HostingRegistryAffectedApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRegistryAffectedApplicationData, (), (name, uuid))

// One reference resolved with the stored credential, and the applications using the connection.
struct HostingRegistryCheckData {
    std::vector<HostingRegistryAffectedApplicationData> affectedApplications;
    json::DateTime checkedAt;
    std::string digest;
    std::string reference;
    std::string repository;
    friend bool operator==(const HostingRegistryCheckData&, const HostingRegistryCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRegistryCheckData, (), (affectedApplications, checkedAt, digest, reference, repository))

}  // namespace harbrix::api
