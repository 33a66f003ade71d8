/*
 * Declares two leaves that set or clear a deletion lock, one for an environment and one for an
 * application within it. Both use the same generation option and the same `--unlock` flag, so the
 * direction of the change is a field in the record and not a separate subcommand. The parsed
 * record goes to run_deletion_lock_environment or run_deletion_lock_service.
 */
#include "cli/tree/deletion_lock.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/deletion_lock/deletion_lock.hpp"

namespace harbrix::cli {
namespace {

constexpr const char* kGenerationHelp = "The environment generation the lock is recorded against";
constexpr const char* kUnlockHelp = "Clear the lock instead of arming it";

// The range has a lower bound of 0 and no upper bound given: 0 and 7 pass, -1 is refused. Being
// required matters because both records start generation at 0, which would otherwise be
// indistinguishable from a generation the user typed.
Arg generation_option() {
    return option("generation", "generation")
        .value_name("GENERATION")
        .kind(signed_integer_kind(0, std::nullopt))
        .required()
        .help(kGenerationHelp);
}

}  // namespace

void declare_deletion_lock(Command& top) {
    Declare<DeletionLock> command(top);
    using deletion_lock::Environment;
    using deletion_lock::Service;
    auto choice = command.subcommands(SubcommandRule::Required);

    // Without the flag, unlock keeps its false default and the lock is armed: `environment E
    // --generation 7` arms it, and the same line with `--unlock` clears it.
    choice.add<Environment>("environment")
        .about("Arm the lock that stops this environment being deleted; `--unlock` clears it again")
        .arg(&Environment::environment, positional("environment")
                                            .value_name("ENVIRONMENT")
                                            .required()
                                            .help("The environment whose lock changes"))
        .arg(&Environment::generation, generation_option())
        .arg(&Environment::unlock, flag("unlock", "unlock").help(kUnlockHelp))
        .runs<run_deletion_lock_environment>();

    // Positionals are filled in the order they are declared, so the environment comes first and
    // the workload second. Swapping these two arg calls would put each value in the other's field,
    // and both are plain strings, so the types would not catch it.
    choice.add<Service>("service")
        .about(
            "The same lock for one application, addressed by its workload uuid because a type "
            "slug cannot tell two applications of one type apart")
        .arg(&Service::environment, positional("environment")
                                        .value_name("ENVIRONMENT")
                                        .required()
                                        .help("The environment the application runs in"))
        .arg(&Service::workload, positional("workload")
                                     .value_name("WORKLOAD")
                                     .required()
                                     .help("The application whose lock changes"))
        .arg(&Service::generation, generation_option())
        .arg(&Service::unlock, flag("unlock", "unlock").help(kUnlockHelp))
        .runs<run_deletion_lock_service>();
}

const TopLevelCommand kDeletionLockCommand{"deletion-lock", "The client's own deletion lock on an environment, or on one application inside it",
                                   SubcommandRule::Required, true, true, declare_deletion_lock};

}  // namespace harbrix::cli
