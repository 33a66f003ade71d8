#pragma once
// The operator's price book on the platform as a whole: the price windows, the VAT windows and
// the start of a VAT window, and the discount codes (listed, issued from a request file, ended,
// and redeemed by a company).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Rates;
struct TaxRates;
struct Discounts;
namespace tax_rate {
struct Start;
}  // namespace tax_rate
namespace discount {
struct Issue;
struct End;
struct Redeem;
}  // namespace discount
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_rates(platform::Context& context, const GlobalOptions& globals,
                         const cli::billing_command::Rates& args);
Status run_billing_tax_rates(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::TaxRates& args);
Status run_billing_tax_rate_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::tax_rate::Start& args);
Status run_billing_discounts(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::Discounts& args);
Status run_billing_discount_issue(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::discount::Issue& args);
Status run_billing_discount_end(platform::Context& context, const GlobalOptions& globals,
                                const cli::billing_command::discount::End& args);
Status run_billing_discount_redeem(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::discount::Redeem& args);

}  // namespace harbrix
