#pragma once
// The human texts of an application recovery (a restore, reset or URL repair). Texts from the
// record are values of their rows; each text ends without a line feed.

#include <string>

#include "model/applications/recovery.hpp"
#include "output/text.hpp"

namespace harbrix {

// Three to five lines: action, status and phase; the write attempts; the four flags; the
// version moved to when there is one; the failure when there is one.
Text render_application_recovery_status(const api::HostingApplicationRecoveryData& recovery);
// Two or three lines: the summary, the failure when there is one, and the recovery's uuid.
Text render_application_recovery(const api::HostingApplicationRecoveryData& recovery);

}  // namespace harbrix
