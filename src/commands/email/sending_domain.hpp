#pragma once
// One verified company domain as a sender on the company's sending relay: read, register and
// withdraw it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::sending_domain {
struct Show;
struct Add;
struct Remove;
}  // namespace harbrix::cli::email::sending_domain

namespace harbrix {

Status run_email_sending_domain_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sending_domain::Show& args);
Status run_email_sending_domain_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sending_domain::Add& args);
Status run_email_sending_domain_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::email::sending_domain::Remove& args);

}  // namespace harbrix
