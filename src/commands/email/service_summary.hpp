#pragma once
// `harbrix email show` and `email names`: the company's mail service and the names attached to
// it, both from the one summary read.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct Show;
struct Names;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_show(platform::Context& context, const GlobalOptions& globals,
                      const cli::email::Show& args);
Status run_email_names(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Names& args);

}  // namespace harbrix
