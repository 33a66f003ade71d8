#pragma once
// The collection writes: the company's own method setup and revocation, and the operator's
// releases of a collection lock and a reversal hold, the record of a returned receipt, receipts
// received outside the provider and the reconciliation of uncertain attempts. Each checks its
// arguments after the company and before the write gate, and describes itself in one line.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command::collection {
struct ReleaseLock;
struct ReleaseReversalHold;
struct RefundReceipt;
struct Setup;
struct Revoke;
struct Receipt;
namespace reconcile {
struct Charged;
struct NotCharged;
}  // namespace reconcile
}  // namespace harbrix::cli::billing_command::collection

namespace harbrix {

Status run_billing_collection_release_lock(platform::Context& context, const GlobalOptions& globals,
                                           const cli::billing_command::collection::ReleaseLock& args);
Status run_billing_collection_release_reversal_hold(
    platform::Context& context, const GlobalOptions& globals,
    const cli::billing_command::collection::ReleaseReversalHold& args);
Status run_billing_collection_refund_receipt(platform::Context& context, const GlobalOptions& globals,
                                             const cli::billing_command::collection::RefundReceipt& args);
// The provider's signed form that completes the setup in the browser is dropped as soon as the
// answer is read: it is never printed, in text or JSON.
Status run_billing_collection_setup(platform::Context& context, const GlobalOptions& globals,
                                    const cli::billing_command::collection::Setup& args);
Status run_billing_collection_revoke(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::collection::Revoke& args);
Status run_billing_collection_receipt(platform::Context& context, const GlobalOptions& globals,
                                      const cli::billing_command::collection::Receipt& args);
Status run_billing_collection_reconcile_charged(platform::Context& context, const GlobalOptions& globals,
                                                const cli::billing_command::collection::reconcile::Charged& args);
Status run_billing_collection_reconcile_not_charged(
    platform::Context& context, const GlobalOptions& globals,
    const cli::billing_command::collection::reconcile::NotCharged& args);

}  // namespace harbrix
