#pragma once
// `harbrix environment runtime-versions` and `runtime-version-grants list|grant|revoke`: the
// version lines the platform offers this company, and the exceptional grants of a line.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct RuntimeVersions;
namespace runtime_version_grants {
struct List;
struct Grant;
struct Revoke;
}  // namespace runtime_version_grants
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_runtime_versions(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::RuntimeVersions& args);
// The grants as pretty JSON, the same text with and without --json.
Status run_runtime_grants_list(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::runtime_version_grants::List& args);
// The request file is read only once the grant is confirmed: a dry run never opens it.
Status run_runtime_grant(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::runtime_version_grants::Grant& args);
Status run_runtime_grant_revoke(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::runtime_version_grants::Revoke& args);

}  // namespace harbrix
