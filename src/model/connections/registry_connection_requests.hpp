#pragma once
// The request bodies of the registry-connection writes and of the check. The registry
// credential travels only in these bodies; the answers never carry it back.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// The registry kinds a connection may name, in the order the command line lists them.
enum class RegistryProvider : std::uint8_t { docker_hub, ghcr, gitlab, quay, acr, ecr, gar, custom };
constexpr auto wire_words(RegistryProvider) {
    return json::words("docker-hub", "ghcr", "gitlab", "quay", "acr", "ecr", "gar", "custom");
}

// Every member is always written; what is not known is null.
struct StoreHostingRegistryConnectionRequest {
    static constexpr bool json_secret = true;
    json::Nullable<std::string> authRealm;
    json::Nullable<std::string> authService;
    bool confirmAuthRelationship = true;
    std::string credential;
    json::Nullable<json::DateTime> expiresAt;
    std::string host;
    std::string name;
    RegistryProvider provider = RegistryProvider::docker_hub;
    std::string repositoryScope;
    std::string username;
};
BOOST_DESCRIBE_STRUCT(StoreHostingRegistryConnectionRequest, (),
                      (authRealm, authService, confirmAuthRelationship, credential, expiresAt, host, name,
                       provider, repositoryScope, username))

// The whole definition restated; `credential` is left out when the stored one stays.
struct UpdateHostingRegistryConnectionRequest {
    static constexpr bool json_secret = true;
    json::Nullable<std::string> authRealm;
    json::Nullable<std::string> authService;
    bool confirmAuthRelationship = true;
    std::optional<std::string> credential;
    json::Nullable<json::DateTime> expiresAt;
    std::string host;
    std::string name;
    RegistryProvider provider = RegistryProvider::docker_hub;
    std::string repositoryScope;
    std::string username;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingRegistryConnectionRequest, (),
                      (authRealm, authService, confirmAuthRelationship, credential, expiresAt, host, name,
                       provider, repositoryScope, username))

// A rotation never carries the stored expiry over: without a new one it sends null.
struct RotateHostingRegistryConnectionRequest {
    static constexpr bool json_secret = true;
    std::string credential;
    json::Nullable<json::DateTime> expiresAt;
};
BOOST_DESCRIBE_STRUCT(RotateHostingRegistryConnectionRequest, (), (credential, expiresAt))

struct CheckHostingRegistryConnectionRequest {
    std::string reference;
    std::string repository;
};
BOOST_DESCRIBE_STRUCT(CheckHostingRegistryConnectionRequest, (), (reference, repository))

}  // namespace harbrix::api
