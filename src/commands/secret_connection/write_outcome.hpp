#pragma once
// How the secret-connection writes that answer with the connection print their outcome: the
// plain envelope with the connection as `result`, and the description above its text block.

#include "core/result.hpp"
#include "model/hosting/external_secrets.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

Status print_secret_connection_write_outcome(platform::Context& context, OutputMode mode,
                                             const WriteOutcome<api::HostingExternalSecretConnectionData>& outcome);

}  // namespace harbrix
