#pragma once
// `harbrix email pool`: the operators' pool of dedicated sending address pairs. It acts in no
// company: `list` and `ownership` read, `register`, `retire` and `release-completion` change it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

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

}  // namespace harbrix
