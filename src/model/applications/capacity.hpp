#pragma once
// How close one application runs to its limits: the measured signals and the platform's decision
// on them, a rung on the ladder from healthy to stopped by the memory limit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/builds.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingApplicationRedLineDecisionRung : std::uint8_t {
    healthy,
    unmeasured,
    warn,
    throttle,
    memory,
    oom,
};
constexpr auto wire_words(HostingApplicationRedLineDecisionRung) {
    return json::words("healthy", "unmeasured", "warn", "throttle", "memory", "oom");
}

// A container issue is one of the runtime failures the application commands print.
using HostingContainerIssueState = RuntimeFailureReason;

// `owner` says who acts next; `nextAction` is what the user can do when it is the client.
struct HostingContainerIssueData {
    std::string container;
    std::optional<std::int64_t> lastExitCode;
    std::string message;
    std::optional<std::string> nextAction;
    HostingFailureExplanationOwner owner = HostingFailureExplanationOwner::platform;
    std::optional<std::string> process;
    std::int64_t restartCount = 0;
    HostingContainerIssueState state = HostingContainerIssueState::out_of_memory;
    friend bool operator==(const HostingContainerIssueData&, const HostingContainerIssueData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingContainerIssueData, (),
                      (container, lastExitCode, message, nextAction, owner, process, restartCount,
                       state))

struct HostingApplicationRedLineDecisionData {
    std::string reason;
    std::string recommendation;
    HostingApplicationRedLineDecisionRung rung = HostingApplicationRedLineDecisionRung::healthy;
    friend bool operator==(const HostingApplicationRedLineDecisionData&,
                           const HostingApplicationRedLineDecisionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRedLineDecisionData, (), (reason, recommendation, rung))

// No `containerIssues` means container health was not measured; an empty list means every
// container is ready. The ratios are kept as the platform scales them.
struct HostingApplicationRedLineSignalsData {
    std::string application;
    std::optional<std::vector<HostingContainerIssueData>> containerIssues;
    double cpuCommittedRatio = 0;
    std::optional<double> cpuThrottledRatio;
    std::string environment;
    double memoryCommittedRatio = 0;
    std::int64_t memoryLimitMib = 0;
    std::optional<std::int64_t> memoryUsedMib;
    std::optional<std::int64_t> oomKills;
    std::string tenant;
    std::vector<std::string> unmeasured;
    friend bool operator==(const HostingApplicationRedLineSignalsData&,
                           const HostingApplicationRedLineSignalsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRedLineSignalsData, (),
                      (application, containerIssues, cpuCommittedRatio, cpuThrottledRatio,
                       environment, memoryCommittedRatio, memoryLimitMib, memoryUsedMib, oomKills,
                       tenant, unmeasured))

struct HostingApplicationRedLineFindingData {
    HostingApplicationRedLineDecisionData decision;
    HostingApplicationRedLineSignalsData signals;
    friend bool operator==(const HostingApplicationRedLineFindingData&,
                           const HostingApplicationRedLineFindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRedLineFindingData, (), (decision, signals))

}  // namespace harbrix::api
