#pragma once
// `harbrix resource-report`: measured resource usage of an environment or a cluster, as text or
// JSON, or its CSV export saved to a new private file.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

// What the three reading subcommands share. `uuid` names an environment, or under `cluster` a
// cluster; the window defaults to 24h in the handler, not here.
struct ResourceReportArgs {
    std::string uuid;
    std::optional<std::string> range;  // "24h", "7d" or "30d"
    std::optional<std::string> end;
    std::optional<std::filesystem::path> out;
};

void define_resource_report_args(Declare<ResourceReportArgs>& command);

namespace resource_report {

struct Environment {
    ResourceReportArgs report;
};
struct Clusters {};
struct Cluster {
    ResourceReportArgs report;
    std::optional<std::string> group;
    std::optional<std::int64_t> page;
    // Only parsed here; the handler allows 10, 25 or 50.
    std::optional<std::int64_t> per_page;
};
struct OperatorEnvironment {
    ResourceReportArgs report;
};

}  // namespace resource_report

struct ResourceReport {};

void declare_resource_report(Command& command);
extern const TopLevelCommand kResourceReportCommand;

}  // namespace harbrix::cli
