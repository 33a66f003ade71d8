#pragma once
// `billing profile`: what one company's invoices print about the client, and a partial change
// of up to six of its particulars.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Profile;
namespace profile {
struct Update;
}  // namespace profile
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_profile(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Profile& args);
Status run_billing_profile_update(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::profile::Update& args);

}  // namespace harbrix
