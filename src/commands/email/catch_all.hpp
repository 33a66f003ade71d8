#pragma once
// A name's catch-all rule: where mail for a local part without mailbox or alias goes. `show`
// reads it; `set` forwards such mail to a list of addresses; `clear` refuses it again.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::catch_all {
struct Show;
struct Set;
struct Clear;
}  // namespace harbrix::cli::email::catch_all

namespace harbrix {

Status run_email_catch_all_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::catch_all::Show& args);
Status run_email_catch_all_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::catch_all::Set& args);
Status run_email_catch_all_clear(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::catch_all::Clear& args);

}  // namespace harbrix
