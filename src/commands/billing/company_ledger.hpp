#pragma once
// The operator's writes about money already decided: the recorded payment states of a whole
// company (summary, unpaid preview, marking unpaid), held credit applied to or reversed from an
// invoice, and the provider's payouts and settlements recorded as evidence.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct PaymentSummary;
namespace payment_state {
struct Preview;
struct MarkUnpaid;
}  // namespace payment_state
namespace credit {
struct Apply;
struct Reverse;
}  // namespace credit
namespace provider::payout {
struct Record;
}  // namespace provider::payout
namespace provider::settlement {
struct Record;
}  // namespace provider::settlement
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_payment_summary(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::PaymentSummary& args);
// A preview changes nothing: it is sent whatever --dry-run and --confirm say.
Status run_billing_payment_state_preview(platform::Context& context, const GlobalOptions& globals,
                                         const cli::billing_command::payment_state::Preview& args);
Status run_billing_payment_state_mark_unpaid(platform::Context& context, const GlobalOptions& globals,
                                             const cli::billing_command::payment_state::MarkUnpaid& args);
Status run_billing_credit_apply(platform::Context& context, const GlobalOptions& globals,
                                const cli::billing_command::credit::Apply& args);
Status run_billing_credit_reverse(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::credit::Reverse& args);
Status run_billing_provider_payout_record(platform::Context& context, const GlobalOptions& globals,
                                          const cli::billing_command::provider::payout::Record& args);
Status run_billing_provider_settlement_record(platform::Context& context, const GlobalOptions& globals,
                                              const cli::billing_command::provider::settlement::Record& args);

}  // namespace harbrix
