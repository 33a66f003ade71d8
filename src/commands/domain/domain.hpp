#pragma once
// `harbrix domain`: the names a company holds. Every subcommand builds the client and settles
// the company first. The writes read nothing before they are sent; release and reserve answer
// with a page of names, from which the changed one is picked.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::domain {
struct List;
struct Show;
struct Challenge;
struct Release;
struct Reserve;
struct Verify;
}  // namespace harbrix::cli::domain

namespace harbrix {

Status run_domain_list(platform::Context& context, const GlobalOptions& globals,
                       const cli::domain::List& args);
Status run_domain_show(platform::Context& context, const GlobalOptions& globals,
                       const cli::domain::Show& args);
Status run_domain_challenge(platform::Context& context, const GlobalOptions& globals,
                            const cli::domain::Challenge& args);
Status run_domain_release(platform::Context& context, const GlobalOptions& globals,
                          const cli::domain::Release& args);
Status run_domain_reserve(platform::Context& context, const GlobalOptions& globals,
                          const cli::domain::Reserve& args);
Status run_domain_verify(platform::Context& context, const GlobalOptions& globals,
                         const cli::domain::Verify& args);

}  // namespace harbrix
