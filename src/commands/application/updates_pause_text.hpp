#pragma once
// The text answer of pausing or resuming an application's updates.

#include <string>

#include "model/applications/update_pause.hpp"
#include "output/text.hpp"

namespace harbrix {

// One line, following what the platform reports rather than what was asked.
Text render_updates_pause_text(const api::HostingUpdatePauseData& pause);

}  // namespace harbrix
