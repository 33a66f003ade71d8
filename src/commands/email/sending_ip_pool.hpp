#pragma once
// `harbrix email pool`: the operators' pool of dedicated sending address pairs. It acts in no
// company: `list` and `ownership` read, `register`, `retire` and `release-completion` change it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/answer.hpp"
#include "platform/io.hpp"
#include "write/outcome.hpp"

namespace harbrix::api {
struct HostingEmailSendingIpPoolPairData;
}  // namespace harbrix::api

namespace harbrix::cli::email::pool {
struct List;
struct Ownership;
struct Register;
struct Retire;
struct ReleaseCompletion;
}  // namespace harbrix::cli::email::pool

namespace harbrix {

Status run_email_pool_list(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::pool::List& args);
Status run_email_pool_ownership(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::pool::Ownership& args);
Status run_email_pool_register(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::pool::Register& args);
Status run_email_pool_retire(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::pool::Retire& args);
Status run_email_pool_release_completion(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::pool::ReleaseCompletion& args);

// The outcome of registering or retiring a pair: the pair's two lines under the description.
Status print_sending_ip_pool_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingEmailSendingIpPoolPairData>& outcome);

}  // namespace harbrix
