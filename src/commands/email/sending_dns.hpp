#pragma once
// The sender DNS check: the records a sender domain publishes against those the sending relay
// expects, for a managed sender or against the user's own expectations document. It changes
// nothing, so it passes no write gate although both checks are POSTs.

#include <string>
#include <vector>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct SendingDns;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_sending_dns(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::SendingDns& args);

}  // namespace harbrix
