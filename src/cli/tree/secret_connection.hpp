#pragma once
// `harbrix secret-connection`: an environment's connections to a customer's own secret manager:
// the reads, the reachability check and the writes. The machine identity's client secret comes
// only from a private file or standard input. declare_secret_connection declares its
// subcommands; the top-level table then sets its about text and settings.

#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace secret_connection {

struct List {
    std::string environment;
};
struct Show {
    std::string environment;
    std::string connection;
};
struct Preview {
    std::string environment;
    std::string connection;
};
struct Test {
    std::string environment;
    std::string connection;
};
// The provider kind and the endpoint are sent as typed; the parser takes any.
struct Add {
    std::string environment;
    ConnectionTargetFlags target;
    ClientIdentityFlags identity;
};
struct Link {
    std::string environment;
    std::string connection;
    LinkFlags link;
};
struct Unlink {
    std::string environment;
    std::string connection;
    std::string reference;
};
struct Sync {
    std::string environment;
    std::string connection;
};
struct Rotate {
    std::string environment;
    std::string connection;
    ClientIdentityFlags identity;
};
struct Revoke {
    std::string environment;
    std::string connection;
};
struct Remove {
    std::string environment;
    std::string connection;
};

}  // namespace secret_connection

struct SecretConnection {};

// One declaration serves add and rotate, so neither offers a way of presenting the identity
// that the other does not.
void define_client_identity_flags(Declare<ClientIdentityFlags>& command);

void declare_secret_connection(Command& command);
extern const TopLevelCommand kSecretConnectionCommand;

}  // namespace harbrix::cli
