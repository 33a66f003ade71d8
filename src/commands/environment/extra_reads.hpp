#pragma once
// `harbrix environment object-cache`, `references`, `storage-usage` and `outbound-rules
// show|set`: small reads of an environment, and the one write of its outbound firewall.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct ObjectCacheArgs;
struct ReferencesArgs;
struct StorageUsageArgs;
namespace outbound_rules {
struct Show;
struct Set;
}  // namespace outbound_rules
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_object_cache(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::ObjectCacheArgs& args);
Status run_references(platform::Context& context, const GlobalOptions& globals,
                      const cli::environment::ReferencesArgs& args);
Status run_storage_usage(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::StorageUsageArgs& args);
// The record as pretty JSON, the same text with and without --json.
Status run_outbound_rules_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::outbound_rules::Show& args);
// Replaces the requested rules against the generation read just before.
Status run_outbound_rules_set(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::outbound_rules::Set& args);

}  // namespace harbrix
