#pragma once
// How the environment's gated writes print their outcome: the plain envelope with the
// environment as `result`, and the kind-tagged ones of redirect writes and credential
// rotations.

#include <string_view>

#include "core/result.hpp"
#include "model/hosting/credential_rotation.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/redirects.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Text: the description and the returned environment's status block.
Status print_environment_create_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingEnvironmentData>& outcome);
// The same, the description laid out of its own lines with the values the API gave in them; the
// outcome carries what a pipe gets of it.
Status print_environment_create_write_outcome(platform::Context& context, OutputMode mode,
                                              const WriteOutcome<api::HostingEnvironmentData>& outcome,
                                              const Text& description);

// Kind "domain-write", the whole redirect page as `result`; the text of a send ends "Done.".
Status print_redirect_write_outcome(platform::Context& context, OutputMode mode,
                                    const WriteOutcome<api::HostingDomainRedirectPageData>& outcome);

// The kind is the caller's; the text of a send ends with the answer's message.
Status print_credential_rotation_write_outcome(
    platform::Context& context, OutputMode mode, std::string_view kind,
    WriteOutcome<api::HostingCredentialRotationData> outcome);

}  // namespace harbrix
