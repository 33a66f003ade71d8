#pragma once
// `harbrix deletion-lock`: arms or clears the client's own deletion lock on an environment or on
// one application in it. Both changes are writes, bound to the generation the lock is recorded
// against. declare_deletion_lock declares its subcommands; the top-level table then sets its
// about text and settings.

#include <cstdint>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace deletion_lock {

struct Environment {
    std::string environment;
    std::int64_t generation = 0;
    bool unlock = false;
};

// An application is named by its workload uuid: a type slug cannot tell two applications of one
// type apart.
struct Service {
    std::string environment;
    std::string workload;
    std::int64_t generation = 0;
    bool unlock = false;
};

}  // namespace deletion_lock

struct DeletionLock {};

void declare_deletion_lock(Command& command);
extern const TopLevelCommand kDeletionLockCommand;

}  // namespace harbrix::cli
