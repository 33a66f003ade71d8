#pragma once
// `billing rate`: the operator's price windows (start one, end one) and list-price changes
// (preview one, schedule one after previewing it, cancel a scheduled one). None resolves a
// company: a window's company is `--company` alone, sent in the body.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command::rate {
struct Start;
struct Preview;
struct Change;
struct Cancel;
struct End;
}  // namespace harbrix::cli::billing_command::rate

namespace harbrix {

namespace billing_rate_args = cli::billing_command::rate;

Status run_billing_rate_start(platform::Context& context, const GlobalOptions& globals,
                              const billing_rate_args::Start& args);
Status run_billing_rate_end(platform::Context& context, const GlobalOptions& globals,
                            const billing_rate_args::End& args);
Status run_billing_rate_preview(platform::Context& context, const GlobalOptions& globals,
                                const billing_rate_args::Preview& args);
Status run_billing_rate_change(platform::Context& context, const GlobalOptions& globals,
                               const billing_rate_args::Change& args);
Status run_billing_rate_cancel(platform::Context& context, const GlobalOptions& globals,
                               const billing_rate_args::Cancel& args);

}  // namespace harbrix
