#pragma once
// `harbrix realm`: the steps that move an application's sign-in to the platform's Kestrin
// identity, the retry of an environment's realm, and the platform actor's attestation of the
// Kestrin authority behind a company. Each is one gated write answered with a message.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::realm {
struct Prepare;
struct Activate;
struct Retire;
struct Retry;
struct Attest;
}  // namespace harbrix::cli::realm

namespace harbrix {

Status run_realm_prepare(platform::Context& context, const GlobalOptions& globals, const cli::realm::Prepare& args);
Status run_realm_activate(platform::Context& context, const GlobalOptions& globals, const cli::realm::Activate& args);
Status run_realm_retire(platform::Context& context, const GlobalOptions& globals, const cli::realm::Retire& args);
Status run_realm_retry(platform::Context& context, const GlobalOptions& globals, const cli::realm::Retry& args);
Status run_realm_attest(platform::Context& context, const GlobalOptions& globals, const cli::realm::Attest& args);

}  // namespace harbrix
