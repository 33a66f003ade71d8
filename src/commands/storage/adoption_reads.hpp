#pragma once
// The reads of `harbrix storage adoption BUCKET`: the adoption itself (no action, or `status`),
// a page of its frozen capture, the namespaces it retained and one page of one of them, and what
// a stuck adoption would need to finish. The bucket is sent as typed, encoded as one path
// segment, and named as typed in every failure.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct AdoptionArgs;
namespace adoption {
struct Captured;
struct RetainedObjects;
}  // namespace adoption
}  // namespace harbrix::cli::object_storage

namespace harbrix {

Status run_storage_adoption_status(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args);
// One page only: a truncated page names the marker to continue with.
Status run_storage_adoption_captured(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::adoption::Captured& args);
Status run_storage_adoption_retained(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::AdoptionArgs& args);
Status run_storage_adoption_retained_objects(platform::Context& context, const GlobalOptions& globals,
                                             const cli::object_storage::adoption::RetainedObjects& args);
Status run_storage_adoption_recovery(platform::Context& context, const GlobalOptions& globals,
                                     const cli::object_storage::AdoptionArgs& args);

}  // namespace harbrix
