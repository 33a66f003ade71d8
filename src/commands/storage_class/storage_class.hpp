#pragma once
// `harbrix storage-class`: the operators' catalogue of storage classes. Every subcommand builds
// its client before it looks at its arguments, so a missing credential is what a user without
// one hears, whatever else is wrong; none reads a company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::storage_class {
struct List;
struct Add;
struct Set;
struct Enabled;
struct VolumeTypes;
struct Default;
struct Observation;
}  // namespace harbrix::cli::storage_class

namespace harbrix {

Status run_storage_class_list(platform::Context& context, const GlobalOptions& globals,
                              const cli::storage_class::List& args);
Status run_storage_class_add(platform::Context& context, const GlobalOptions& globals,
                             const cli::storage_class::Add& args);
Status run_storage_class_set(platform::Context& context, const GlobalOptions& globals,
                             const cli::storage_class::Set& args);
Status run_storage_class_enabled(platform::Context& context, const GlobalOptions& globals,
                                 const cli::storage_class::Enabled& args);
Status run_storage_class_volume_types(platform::Context& context, const GlobalOptions& globals,
                                      const cli::storage_class::VolumeTypes& args);
Status run_storage_class_default(platform::Context& context, const GlobalOptions& globals,
                                 const cli::storage_class::Default& args);
Status run_storage_class_observation(platform::Context& context, const GlobalOptions& globals,
                                     const cli::storage_class::Observation& args);

}  // namespace harbrix
