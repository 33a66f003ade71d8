#pragma once
// `harbrix environment`, the site family: the site users and the sign-in rule, the HTTP cache,
// the credential rotations, the WordPress object cache and the mail relay test.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

struct SiteUsersArgs {
    std::string environment;
};
struct SiteAccess {
    std::string environment;
};
struct SiteAccessSetArgs {
    std::string environment;
    OnOffSwitch sign_in = OnOffSwitch::Off;
    std::optional<std::string> audience;  // absent keeps the current audience
};
struct CacheSetArgs {
    std::string environment;
    std::string template_ = "application_headers";  // --template, any text
};

// One rotation's state (`status`) or its start (`rotate`). Shared by purge-tokens,
// backup-password and tool-credentials, which the chosen leaf tells apart.
struct CredentialRotationArgs {
    std::string environment;
    CredentialRotationAction action = CredentialRotationAction::Status;
    friend bool operator==(const CredentialRotationArgs&, const CredentialRotationArgs&) = default;
};
struct RedisCredentialRotationArgs {
    std::string environment;
    std::string workload;
    CredentialRotationAction action = CredentialRotationAction::Status;
};

struct ObjectCacheArgs {
    std::string environment;
};
struct ObjectCacheSetArgs {
    std::string environment;
    OnOffSwitch enabled = OnOffSwitch::Off;
    std::int64_t generation = 0;
};
struct MailRelayTestArgs {
    std::string environment;
    std::string to;  // used for this test only, never stored
};

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_site(Command& environment);

}  // namespace harbrix::cli
