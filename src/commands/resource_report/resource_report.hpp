#pragma once
// `harbrix resource-report`: an environment's measured usage through the company or the audited
// operator endpoint, and the operator's clusters and a cluster's usage; each report printed, or
// with --out its CSV export saved into a new private file.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::resource_report {
struct Environment;
struct Clusters;
struct Cluster;
struct OperatorEnvironment;
}  // namespace harbrix::cli::resource_report

namespace harbrix {

Status run_resource_report_environment(platform::Context& context, const GlobalOptions& globals,
                                       const cli::resource_report::Environment& args);
Status run_resource_report_operator_environment(platform::Context& context, const GlobalOptions& globals,
                                                const cli::resource_report::OperatorEnvironment& args);
Status run_resource_report_clusters(platform::Context& context, const GlobalOptions& globals,
                                    const cli::resource_report::Clusters& args);
Status run_resource_report_cluster(platform::Context& context, const GlobalOptions& globals,
                                   const cli::resource_report::Cluster& args);

}  // namespace harbrix
