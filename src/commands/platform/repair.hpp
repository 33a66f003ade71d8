#pragma once
// `platform deletion inventory`, `approve`, `teardown` and `accept-unverified`: what deleting a
// cancelled environment removes, and the operator's decisions on that deletion, each a
// reviewed repair write (commands/platform/reviewed_repair.hpp).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::deletion {
struct Inventory;
struct DeletionApproveArgs;
struct Teardown;
struct AcceptUnverified;
}  // namespace harbrix::cli::platform_command::deletion

namespace harbrix {

Status run_platform_deletion_inventory(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::deletion::Inventory& args);
Status run_platform_deletion_approve(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::deletion::DeletionApproveArgs& args);
Status run_platform_deletion_teardown(platform::Context& context, const GlobalOptions& globals,
                                      const cli::platform_command::deletion::Teardown& args);
Status run_platform_deletion_accept_unverified(platform::Context& context, const GlobalOptions& globals,
                                               const cli::platform_command::deletion::AcceptUnverified& args);

}  // namespace harbrix
