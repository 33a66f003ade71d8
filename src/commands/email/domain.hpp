#pragma once
// `harbrix email domain`: the names attached to the company's mail service. The first word is
// the verb: `add` attaches the name given by --hostname; `recheck`, `suspend`, `resume`,
// `remove` and `release` take the name's UUID as the second word. Every verb is a write.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct DomainArgs;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_domain(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::DomainArgs& args);

}  // namespace harbrix
