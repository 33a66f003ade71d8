/*
 * Two renderings of the same recovery record: the longer one answers a status look, a retry, a
 * cancel and a finished wait, the shorter one a URL repair confirmation. Both build indented lines
 * and add the optional ones only when the record holds the value.
 */
#include "commands/application/recovery_text.hpp"

#include <vector>

#include <fmt/format.h>

namespace harbrix {

Text render_application_recovery_status(const api::HostingApplicationRecoveryData& recovery) {
    std::vector<Text> lines{
        text::format("  {} {}  phase {}", recovery.actionName, recovery.statusName, recovery.phaseName),
        text::format("  attempt {}{}  steps {}", recovery.writeAttempt,
                     recovery.writeRetryRequested ? " (retry requested)" : "", recovery.completedSteps.size()),
        text::format("  open {}  running {}  holding writers {}  can cancel {}", recovery.isOpen, recovery.isRunning,
                     recovery.holdsWriters, recovery.canCancel),
    };
    if (recovery.targetVersion) {
        // The installed version is shown only beside a target, and reads "unknown" when the record
        // has none.
        lines.push_back(text::format("  target {}, installed {}", *recovery.targetVersion,
                                     recovery.installedVersion.value_or("unknown")));
    }
    if (recovery.failure) lines.push_back(text::format("  failure: {}", *recovery.failure));
    return text::join(lines, "\n");
}

Text render_application_recovery(const api::HostingApplicationRecoveryData& recovery) {
    // The writers flag appears here only when it is set, while the longer text prints it either
    // way.
    Text text = text::format("  {} {}  phase {}{}", recovery.actionName, recovery.statusName, recovery.phaseName,
                             recovery.holdsWriters ? "  holding writers" : "");
    if (recovery.failure) text += text::format("\n  failure: {}", *recovery.failure);
    text += text::format("\n  recovery {}", recovery.uuid);
    return text;
}

}  // namespace harbrix
