#pragma once
// `harbrix registry-connections`: the container registries a company's images are pulled from.
// No argument carries the credential: it comes from standard input or from
// HARBRIX_REGISTRY_CREDENTIAL, which the handler reads.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// Everything optional: under `update` a flag left out keeps the stored value, and what `add`
// needs is the handler's to check.
struct RegistryDefinitionArgs {
    std::optional<std::string> name;
    std::optional<std::string> provider;
    std::optional<std::string> host;
    std::optional<std::string> username;
    std::optional<std::string> repository_scope;
    bool credential_stdin = false;
    std::optional<std::string> auth_realm;
    std::optional<std::string> auth_service;
    bool confirm_auth_relationship = false;
    std::optional<std::string> expires_at;
};

void define_registry_definition_args(Declare<RegistryDefinitionArgs>& command);

namespace registry_connections {

struct List {};
struct Show {
    std::string connection;
};
struct Add {
    RegistryDefinitionArgs definition;
};
struct Update {
    std::string connection;
    RegistryDefinitionArgs definition;
};
struct Check {
    std::string connection;
    std::optional<std::string> repository;
    std::optional<std::string> reference;
};
struct Rotate {
    std::string connection;
    bool credential_stdin = false;
    std::optional<std::string> expires_at;
};
struct Revoke {
    std::string connection;
};
struct Remove {
    std::string connection;
};

}  // namespace registry_connections

struct RegistryConnections {};

void declare_registry_connections(Command& command);
extern const TopLevelCommand kRegistryConnectionsCommand;

}  // namespace harbrix::cli
