#pragma once
// `harbrix environment`, the lifecycle family: creating an environment, setting one up from a
// document, applying its recorded state again, scaling it, and its portable pattern.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

// The slice an environment is cut at, as the flags spell it: millicores and MiB. The five are
// given together or not at all; the handler that reads the slice enforces that.
struct EnvironmentSliceArgs {
    std::optional<std::int64_t> cpu_request;
    std::optional<std::int64_t> cpu_limit;
    std::optional<std::int64_t> memory_request;
    std::optional<std::int64_t> memory_limit;
    std::optional<std::int64_t> storage_limit;
};

struct CreateEnvironmentArgs {
    std::string name;
    std::optional<std::string> slug;
    std::optional<std::string> package;
    std::optional<std::string> client;
    std::string environment_mode = "live";  // "live" or "test"
    EnvironmentSliceArgs slice;
};

// Either an existing environment (`--environment`) or a name to create or adopt (`--name`).
struct EnvironmentSetupArgs {
    std::string file;
    std::optional<std::string> environment;
    std::optional<std::string> name;
    std::optional<std::string> slug;
    std::optional<std::string> package;
    std::optional<std::string> source_dir;
    std::optional<std::string> source_archive;
    bool switch_mode = false;
    std::uint64_t timeout = 1800;  // seconds, for the whole command
    EnvironmentSliceArgs slice;
};

struct EnvironmentReconcileArgs {
    std::string uuid;
};

// Neither --cpu nor --memory is the handler's to refuse.
struct ScaleEnvironmentArgs {
    std::string uuid;
    std::optional<std::int64_t> cpu;     // millicores
    std::optional<std::int64_t> memory;  // MiB
};

namespace portable {
struct Export {
    std::string environment;
    std::optional<std::string> selection;
    std::optional<std::string> out;
};
struct Preview {
    std::string environment;
    std::string file;
    std::optional<std::string> bindings;
};
struct Prepare {
    std::string environment;
    std::string file;
    std::optional<std::string> bindings;
};
struct Confirm {
    std::string environment;
    std::string file;
    std::optional<std::string> bindings;
};
}  // namespace portable

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_lifecycle(Command& environment);

}  // namespace harbrix::cli
