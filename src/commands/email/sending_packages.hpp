#pragma once
// The monthly sending blocks the catalogue offers the company, priced as the price book
// states them now.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct SendingPackages;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_sending_packages(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::SendingPackages& args);

}  // namespace harbrix
