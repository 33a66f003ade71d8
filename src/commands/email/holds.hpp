#pragma once
// `harbrix email hold`: what stops the company's outbound mail. `list` reads every hold;
// `create` holds the whole service or one mailbox; `release` lets held mail go.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::hold {
struct List;
struct Create;
struct Release;
}  // namespace harbrix::cli::email::hold

namespace harbrix {

Status run_email_hold_list(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::hold::List& args);
Status run_email_hold_create(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::hold::Create& args);
Status run_email_hold_release(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::hold::Release& args);

}  // namespace harbrix
