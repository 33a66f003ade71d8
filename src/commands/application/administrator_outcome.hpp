#pragma once
// How the administrator password writes end. The password is part of the answer: printed once
// on standard output (in the text, or as `result` under --json) and nowhere else.

#include "core/result.hpp"
#include "model/applications/components.hpp"
#include "output/answer.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Tagged "app-write"; a sent outcome shows the sign-in address, user name and password, the
// notice, and that this is the only time it is shown.
Status print_administrator_credential_write_outcome(
    platform::Context& context, OutputMode mode,
    const WriteOutcome<api::HostingAdministratorCredentialData>& outcome);

}  // namespace harbrix
