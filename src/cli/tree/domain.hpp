#pragma once
// `harbrix domain`: the domain names a company holds. A held name is addressed by its uuid; a
// name to reserve by --hostname. declare_domain declares its subcommands; the top-level table then
// sets its about text and settings.

#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace domain {

struct List {};

struct Show {
    std::string uuid;
};

struct Challenge {
    std::string uuid;
};

struct Release {
    std::string uuid;
};

// Kept as typed: the handler lower-cases it before sending.
struct Reserve {
    std::string hostname;
};

struct Verify {
    std::string uuid;
};

}  // namespace domain

struct Domain {};

void declare_domain(Command& command);
extern const TopLevelCommand kDomainCommand;

}  // namespace harbrix::cli
