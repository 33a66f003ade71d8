#pragma once
// One hostname's ownership claim from the operator side: the claim as it stands
// (`platform domain show`), the move of the name to another company (`transfer`), and the
// attestation that its ownership is confirmed and the withdrawal of that attestation
// (`attest`, `revoke`).

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::domain {
struct Show;
struct Attest;
struct Revoke;
struct Transfer;
}  // namespace harbrix::cli::platform_command::domain

namespace harbrix {

Status run_platform_domain_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::domain::Show& args);
Status run_platform_domain_transfer(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::domain::Transfer& args);
Status run_platform_domain_attest(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::domain::Attest& args);
Status run_platform_domain_revoke(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::domain::Revoke& args);

}  // namespace harbrix
