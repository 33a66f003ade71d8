#pragma once
// `harbrix realm`: an environment's deployment realm and the Kestrin identity it depends on.
// Every subcommand is a write. declare_realm declares its subcommands; the top-level table then
// sets its about text and settings.

#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace realm {

struct Prepare {
    std::string environment;
    std::string workload;
};

struct Activate {
    std::string environment;
    std::string workload;
    std::string release;
};

struct Retire {
    std::string environment;
    std::string workload;
    std::string release;
};

struct Retry {
    std::string environment;
};

// Addressed to the platform, not to a company: the company is a positional, never --company.
struct Attest {
    std::string hosting_company;
    std::string kestrin_company;
    std::string owning_user;
};

}  // namespace realm

struct Realm {};

void declare_realm(Command& command);
extern const TopLevelCommand kRealmCommand;

}  // namespace harbrix::cli
