#pragma once
// The evidence that a DNS provider no longer holds a zone's records (`platform domain
// purge-attest`) and the withdrawal of that evidence (`platform domain purge-revoke`). Both
// answer with the attestation as the platform now sees it.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::domain {
struct PurgeAttestArgs;
struct PurgeRevokeArgs;
}  // namespace harbrix::cli::platform_command::domain

namespace harbrix {

Status run_platform_domain_purge_attest(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::domain::PurgeAttestArgs& args);
Status run_platform_domain_purge_revoke(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::domain::PurgeRevokeArgs& args);

}  // namespace harbrix
