#include "commands/application/recovery_text.hpp"

#include <vector>

#include <fmt/format.h>

#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_application_recovery_status(const api::HostingApplicationRecoveryData& recovery) {
    std::vector<std::string> lines{
        fmt::format("  {} {}  phase {}", inline_value(recovery.actionName), inline_value(recovery.statusName),
                    inline_value(recovery.phaseName)),
        fmt::format("  attempt {}{}  steps {}", recovery.writeAttempt,
                    recovery.writeRetryRequested ? " (retry requested)" : "", recovery.completedSteps.size()),
        fmt::format("  open {}  running {}  holding writers {}  can cancel {}", recovery.isOpen, recovery.isRunning,
                    recovery.holdsWriters, recovery.canCancel),
    };
    if (recovery.targetVersion) {
        lines.push_back(fmt::format("  target {}, installed {}", inline_value(*recovery.targetVersion),
                                    inline_value(recovery.installedVersion.value_or("unknown"))));
    }
    if (recovery.failure) lines.push_back(fmt::format("  failure: {}", *recovery.failure));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_application_recovery(const api::HostingApplicationRecoveryData& recovery) {
    std::string text =
        fmt::format("  {} {}  phase {}{}", inline_value(recovery.actionName), inline_value(recovery.statusName),
                    inline_value(recovery.phaseName), recovery.holdsWriters ? "  holding writers" : "");
    if (recovery.failure) text += fmt::format("\n  failure: {}", *recovery.failure);
    text += fmt::format("\n  recovery {}", inline_value(recovery.uuid));
    return text;
}

}  // namespace harbrix
