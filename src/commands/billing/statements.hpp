#pragma once
// The operator's billing reads that print a statement or a list: one company's account
// statement and its recorded returns, the export packs requested on the platform, and the
// paid activation that turns an environment's free holding into a billed one.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Account;
struct Exports;
struct Refunds;
struct Activation;
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_account(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Account& args);
// Download links are dropped before anything is shown: a pack is fetched through its own
// command, never through a link copied out of a listing.
Status run_billing_exports(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Exports& args);
Status run_billing_refunds(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Refunds& args);
Status run_billing_activation(platform::Context& context, const GlobalOptions& globals,
                              const cli::billing_command::Activation& args);

}  // namespace harbrix
