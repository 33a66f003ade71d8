#pragma once
// `harbrix provider-connections`: the company's connections to old hosts and the checks run
// against them. A connection's request document can hold a password or key, so it comes only
// from a private file or standard input, never from an argument.

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {

// Where the JSON request document comes from; neither means a guided setup (add) or a
// generated key pair (rotate).
struct ProviderRequestArgs {
    std::optional<std::filesystem::path> file;
    bool stdin_ = false;  // --stdin
};

void define_provider_request_args(Declare<ProviderRequestArgs>& command);

struct ProviderAddArgs {
    ProviderRequestArgs request;
    LimitArgs limits;
    std::optional<Uuid> environment;
    bool no_input = false;
};

namespace provider_connections {

struct List {
    std::optional<std::string> retention;  // "saved" (the handler's default) or "single-use"
};
struct Show {
    std::string connection;
};
struct Add {
    ProviderAddArgs connection;
};
struct Update {
    std::string connection;
    ProviderRequestArgs request;
    LimitArgs limits;
};
struct Check {
    std::string connection;
    Uuid environment;
    std::optional<std::string> site_folder;
    bool wait = false;
    std::uint64_t timeout = 1800;  // seconds
};
struct CheckShow {
    std::string check;
};
struct Rotate {
    std::string connection;
    ProviderRequestArgs request;
};
struct Revoke {
    std::string connection;
};
struct Remove {
    std::string connection;
};

}  // namespace provider_connections

struct ProviderConnections {};

void declare_provider_connections(Command& command);
extern const TopLevelCommand kProviderConnectionsCommand;

}  // namespace harbrix::cli
