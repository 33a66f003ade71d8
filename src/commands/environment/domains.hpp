/*
 * Declares the entry points that carry out the domain and redirect commands. The functions share
 * one shape: the platform context, the global options and the parsed arguments of the command go
 * in, and a Status comes back. The argument structs are merely forward declared, which is enough
 * for const references and keeps the command-line definitions out of the files that include this
 * header.
 */
#pragma once
// `harbrix environment domains`, `domain-add`, `domain-verify`, `domain-check-routing`,
// `domain-intended`, `domain-primary`, `domain-remove`, `redirects`, `redirect-set` and
// `redirect-remove`: the names an environment serves and the names it sends elsewhere.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
// These types are incomplete here, so code that builds one or reads its fields must include the
// header that defines it.
struct Domains;
struct DomainAddArgs;
// Shared by verify, check-routing, intended and primary, so a field added for one of them reaches
// the other three handlers as well.
struct DomainAction;
struct DomainRemoveArgs;
struct Redirects;
struct RedirectSetArgs;
struct RedirectRemoveArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_domains(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::Domains& args);
Status run_domain_add(platform::Context& context, const GlobalOptions& globals,
                      const cli::environment::DomainAddArgs& args);
Status run_domain_verify(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DomainAction& args);
Status run_domain_check_routing(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::DomainAction& args);
Status run_domain_intended(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DomainAction& args);
Status run_domain_primary(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::DomainAction& args);
Status run_domain_remove(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DomainRemoveArgs& args);
Status run_environment_redirects(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Redirects& args);
Status run_redirect_set(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::RedirectSetArgs& args);
Status run_redirect_remove(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::RedirectRemoveArgs& args);

}  // namespace harbrix
