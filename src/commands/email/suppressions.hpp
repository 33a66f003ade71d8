#pragma once
// The company's sending suppressions: recipient addresses to which the managed sending relay
// accepts no new submission. `list` reads them; `add` suppresses one address on purpose;
// `remove` releases one.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email::suppressions {
struct List;
struct Add;
struct Remove;
}  // namespace harbrix::cli::email::suppressions

namespace harbrix {

Status run_email_suppressions_list(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::suppressions::List& args);
Status run_email_suppressions_add(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::suppressions::Add& args);
Status run_email_suppressions_remove(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::suppressions::Remove& args);

}  // namespace harbrix
