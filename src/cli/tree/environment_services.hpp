#pragma once
// `harbrix environment`, the service family: the service reads and writes, engine tuning, the
// environment's tools and its live or test mode. Every direction a service write takes is a
// required option, so leaving one out never starts, stops, locks or unlocks anything.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

struct ServiceAddReview {
    std::string environment;
    std::string service_type;
    std::optional<std::string> name;
    std::optional<std::int64_t> replicas;
};
struct ServiceRetirement {
    std::string environment;
    std::string service_type;
};
struct ServiceAdd {
    std::string environment;
    std::string service_type;
    std::string name;
    std::optional<std::int64_t> replicas;  // absent: one, as the handler applies it
};
struct ServiceRuntime {
    std::string environment;
    std::string service_type;
    OnOffSwitch running = OnOffSwitch::Off;
};
struct ServiceProtect {
    std::string environment;
    std::string service_type;
    OnOffSwitch locked = OnOffSwitch::Off;
};
struct ServiceRetire {
    std::string environment;
    std::string service_type;
    std::string digest;
    std::optional<std::string> confirmation;
    std::optional<DataDisposition> data_disposition;
};

namespace tuning {
struct Preview {
    std::string environment;
};
struct Restore {
    std::string environment;
    std::int64_t generation = 0;
};
}  // namespace tuning

namespace tools {
struct Verify {
    std::string environment;
    std::string tool;
};
struct Select {
    std::string environment;
    std::string tool;
    OnOffSwitch enabled = OnOffSwitch::Off;
};
}  // namespace tools

namespace mode {
struct Review {
    std::string environment;
    std::string to;  // "live" or "test"
};
struct Set {
    std::string environment;
    std::string to;
    // "test_copy_is_current" or "refreshed_from_source"; going live without one is refused
    // by the handler.
    std::optional<std::string> data_handover;
};
}  // namespace mode

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_services(Command& environment);

}  // namespace harbrix::cli
