#pragma once
// The text that `application deploy` answers with: the release it made the running one.

#include <string>

#include "model/applications/releases.hpp"
#include "output/text.hpp"

namespace harbrix {

// "  release {}  {}  running yes|no", whether it waits for the current change, then its
// explanation and what its release task printed.
Text render_deployed_release(const api::HostingReleaseData& release);

}  // namespace harbrix
