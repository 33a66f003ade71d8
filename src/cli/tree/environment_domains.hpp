#pragma once
// `harbrix environment`, the domain family: redirects, the names the environment serves, the
// backup retention, a one-off database export and a backup taken from another host.

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

struct Redirects {
    std::string environment;
};
// The target and mode words, and the destination a fixed target needs, are the handler's.
struct RedirectSetArgs {
    std::string environment;
    std::string domain;
    std::string target;
    std::string mode;
    std::optional<std::string> destination;
};
struct RedirectRemoveArgs {
    std::string environment;
    std::string redirect;
};
struct DomainAddArgs {
    std::string environment;
    std::string hostname;
    std::string application;
    std::optional<OnOffSwitch> intended;
};

// One name of the environment. Shared by domain-verify, domain-check-routing, domain-intended
// and domain-primary, which the chosen leaf tells apart.
struct DomainAction {
    std::string environment;
    std::string domain;
    friend bool operator==(const DomainAction&, const DomainAction&) = default;
};

struct DomainRemoveArgs {
    std::string environment;
    std::string domain;
    std::optional<OnOffSwitch> fall_back_to_generated;  // absent: the platform falls back
};
struct Retention {
    std::string environment;
};
struct RetentionSet {
    std::string environment;
    std::int64_t extra_days = 0;
    std::string effective_at;
    std::string agreement;
    std::optional<std::string> package;
};
struct DatabaseExportCreate {
    std::string environment;
    std::string database;
};
struct DatabaseBackup {
    std::string environment;
    std::string connection;
    bool download_only = false;
    ScheduleFlags schedule;
};

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_domains(Command& environment);

}  // namespace harbrix::cli
