#pragma once
// `harbrix environment`, the exports family: the retained sources an export can be made from,
// the recorded exports with their download and early removal, the repeating database backups,
// and the review-then-confirm import of a backup from another host.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment::exports {

struct Sources {
    std::string environment;
};
struct Refresh {
    std::string environment;
};
struct Create {
    std::string environment;
    std::string source;  // the opaque id `export-sources` printed
};
struct Index {
    std::string environment;
};
struct Download {
    std::string environment;
    std::string export_;  // <EXPORT>
};
struct Remove {
    std::string environment;
    std::string export_;
};
struct BackupSchedules {
    std::string environment;
};
struct BackupScheduleStop {
    std::string environment;
    std::string schedule;
};
// The confirming line is the reviewing one with --confirmation added.
struct Import {
    std::string environment;
    std::string export_;
    std::string application;
};
struct ImportConfirm {
    std::string environment;
    std::string export_;
    std::string application;
    std::string confirmation;  // the review's digest, carried back unchanged
};

}  // namespace harbrix::cli::environment::exports

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_exports(Command& environment);

}  // namespace harbrix::cli
