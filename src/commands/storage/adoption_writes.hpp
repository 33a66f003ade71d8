#pragma once
// The writes of `harbrix storage adoption BUCKET`: start, confirm, cancel and resume an
// adoption, record repair evidence, and restore one retained object or dispose of a whole
// retained namespace. Each is described, gated, and sent at most once. Nothing is checked
// against the adoption's phase here: the platform decides whether a write fits.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct AdoptionArgs;
namespace adoption {
struct Start;
struct Confirm;
struct Restore;
struct Dispose;
struct Repair;
}  // namespace adoption
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// Refused before anything else, a dry run included, unless both consequences are acknowledged.
Status run_storage_adoption_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::object_storage::adoption::Start& args);
// Sends the digest exactly as it was reviewed.
Status run_storage_adoption_confirm(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Confirm& args);
Status run_storage_adoption_cancel(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args);
Status run_storage_adoption_resume(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args);
Status run_storage_adoption_restore(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Restore& args);
// Deletes the namespace and its objects for good; the deletion is confirmed in the body only
// once --confirm has let the write through.
Status run_storage_adoption_dispose(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Dispose& args);
Status run_storage_adoption_repair(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::adoption::Repair& args);

}  // namespace harbrix
