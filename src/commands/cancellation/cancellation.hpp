#pragma once
// `harbrix cancellation`: the cancellation of one environment. `show` reads it with the
// platform's review; `request` asks for one, and the acts withdraw, escalate or re-confirm a
// recorded one. Every value sent comes from the command line unchanged: the platform checks the
// generation and digest it is given against its own review.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::cancellation {
struct Show;
struct Request;
struct Withdraw;
struct DeleteNow;
struct Purge;
struct Reconfirm;
}  // namespace harbrix::cli::cancellation

namespace harbrix {

Status run_cancellation_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::cancellation::Show& args);
Status run_cancellation_request(platform::Context& context, const GlobalOptions& globals,
                                const cli::cancellation::Request& args);
Status run_cancellation_withdraw(platform::Context& context, const GlobalOptions& globals,
                                 const cli::cancellation::Withdraw& args);
Status run_cancellation_delete_now(platform::Context& context, const GlobalOptions& globals,
                                   const cli::cancellation::DeleteNow& args);
Status run_cancellation_purge(platform::Context& context, const GlobalOptions& globals,
                              const cli::cancellation::Purge& args);
Status run_cancellation_reconfirm(platform::Context& context, const GlobalOptions& globals,
                                  const cli::cancellation::Reconfirm& args);

}  // namespace harbrix
