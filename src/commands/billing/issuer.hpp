#pragma once
// `billing issuer`: the platform's own identity as the issuer of billing documents. Operator
// operations on the platform as a whole: no company is consulted.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Issuer;
namespace issuer {
struct Update;
struct Activate;
}  // namespace issuer
}  // namespace harbrix::cli::billing_command

namespace harbrix {

Status run_billing_issuer(platform::Context& context, const GlobalOptions& globals,
                          const cli::billing_command::Issuer& args);
Status run_billing_issuer_update(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::issuer::Update& args);
Status run_billing_issuer_activate(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::issuer::Activate& args);

}  // namespace harbrix
