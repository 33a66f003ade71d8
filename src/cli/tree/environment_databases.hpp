#pragma once
// `harbrix environment`, the site-user and database family: one person's sign-in assignment,
// the routed domains, the attached databases and the environment-owned database identities.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

// `site-user <ENVIRONMENT> <act>`: the environment is written before the act, and each act's
// record carries it.
struct SiteUser {
    std::string environment;
};

namespace site_user {
struct Invite {
    std::string environment;
    std::string email;
};
struct Resend {
    std::string environment;
    std::string assignment;
};
struct Refresh {
    std::string environment;
    std::string assignment;
};
struct Remove {
    std::string environment;
    std::string assignment;
};
}  // namespace site_user

struct Domains {
    std::string environment;
};
struct Databases {
    std::string environment;
};
struct DatabaseShowArgs {
    std::string environment;
    std::string database;
};

namespace database {
struct Review {
    std::string environment;
    std::string database;
};
struct Create {
    std::string environment;
    std::string key;
    std::string engine;
    std::optional<std::string> bind;  // comma-separated, split by the handler
    std::optional<std::string> extensions;
};
struct Bind {
    std::string environment;
    std::string database;
    std::optional<std::string> bind;
    bool clear_bindings = false;
};
struct Retire {
    std::string environment;
    std::string database;
    std::optional<std::string> digest;
    std::optional<std::string> generation;  // text until the handler reads it
};
}  // namespace database

struct DatabaseReveal {
    std::string environment;
    std::string database;
};

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_databases(Command& environment);

}  // namespace harbrix::cli
