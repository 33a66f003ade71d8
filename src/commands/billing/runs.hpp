#pragma once
// `billing run` (show, build, issue) and `billing invoices`: one company's priced month, the
// pricing of it from the purchase ledger, the issue of its document at the revision just read,
// and the first page of the documents issued to the company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Run;
struct Invoices;
namespace run {
struct Build;
struct Issue;
}  // namespace run
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_run(platform::Context& context, const GlobalOptions& globals,
                       const cli::billing_command::Run& args);
Status run_billing_run_build(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::run::Build& args);
Status run_billing_run_issue(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::run::Issue& args);
Status run_billing_invoices(platform::Context& context, const GlobalOptions& globals,
                            const cli::billing_command::Invoices& args);

}  // namespace harbrix
