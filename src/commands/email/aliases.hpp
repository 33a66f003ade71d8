#pragma once
// The four alias writes: create one, replace its destinations, withdraw it, or stop it
// forwarding to one mailbox. The API judges every value; the program only shapes them.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::alias {
struct Add;
struct Set;
struct Remove;
struct Unroute;
}  // namespace harbrix::cli::email::alias

namespace harbrix {

Status run_email_alias_add(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::alias::Add& args);
Status run_email_alias_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::alias::Set& args);
Status run_email_alias_remove(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::alias::Remove& args);
Status run_email_alias_unroute(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::alias::Unroute& args);

}  // namespace harbrix
