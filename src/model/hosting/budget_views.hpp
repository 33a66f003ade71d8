#pragma once
// Two reviews the platform works out for one environment: the budget view, which sets what was
// bought against what each member reserves and measurably uses, and the review of a change
// between live and test. CPU is in millicores, memory in MiB.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/environment_standing.hpp"
#include "model/hosting/resources.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class BudgetMemberKind : std::uint8_t { shared_pod, application, database };
constexpr auto wire_words(BudgetMemberKind) {
    return json::words("shared-pod", "application", "database");
}

enum class RightSizingOutcome : std::uint8_t { smaller, keep, larger, unmeasured };
constexpr auto wire_words(RightSizingOutcome) {
    return json::words("smaller", "keep", "larger", "unmeasured");
}

// Use over the view's window: the peak and the 95th percentile.
struct HostingMeasuredUseData {
    std::int64_t cpuMaxMillicores = 0;
    std::int64_t cpuP95Millicores = 0;
    std::int64_t measuredHours = 0;
    std::int64_t memoryMaxMib = 0;
    std::int64_t memoryP95Mib = 0;
    friend bool operator==(const HostingMeasuredUseData&, const HostingMeasuredUseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMeasuredUseData, (),
                      (cpuMaxMillicores, cpuP95Millicores, measuredHours, memoryMaxMib, memoryP95Mib))

// The figures are empty when the platform suggests no size (nothing measured, or keep as is).
struct HostingRightSizingSuggestionData {
    std::optional<std::int64_t> cpuRequestMillicores;
    std::optional<std::int64_t> memoryMib;
    RightSizingOutcome outcome = RightSizingOutcome::keep;
    std::string reason;
    friend bool operator==(const HostingRightSizingSuggestionData&,
                           const HostingRightSizingSuggestionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRightSizingSuggestionData, (),
                      (cpuRequestMillicores, memoryMib, outcome, reason))

struct HostingEnvironmentBudgetMemberData {
    BudgetMemberKind kind = BudgetMemberKind::application;
    std::string name;
    std::int64_t replicas = 0;
    HostingResourceData reserved;
    HostingRightSizingSuggestionData suggestion;
    std::optional<HostingMeasuredUseData> used;  // empty when nothing was measured
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingEnvironmentBudgetMemberData&,
                           const HostingEnvironmentBudgetMemberData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentBudgetMemberData, (),
                      (kind, name, replicas, reserved, suggestion, used, workloadUuid))

struct HostingEnvironmentBudgetViewData {
    std::vector<HostingEnvironmentBudgetMemberData> members;
    HostingResourceData purchase;
    std::int64_t windowDays = 0;
    friend bool operator==(const HostingEnvironmentBudgetViewData&,
                           const HostingEnvironmentBudgetViewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentBudgetViewData, (), (members, purchase, windowDays))

// One area a mode change alters, in the API's own words.
struct HostingEnvironmentModeChangeData {
    std::string after;
    std::string area;
    std::string before;
    friend bool operator==(const HostingEnvironmentModeChangeData&,
                           const HostingEnvironmentModeChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentModeChangeData, (), (after, area, before))

struct HostingEnvironmentModeReviewData {
    std::vector<std::string> addresses;
    std::optional<std::string> blockedReason;  // empty when nothing blocks the change
    std::vector<HostingEnvironmentModeChangeData> changes;
    EnvironmentMode currentMode = EnvironmentMode::live;
    bool dataHandoverRequired = false;  // going live needs a statement about the data
    std::int64_t desiredGeneration = 0;
    EnvironmentMode targetMode = EnvironmentMode::live;
    std::vector<std::string> warnings;
    friend bool operator==(const HostingEnvironmentModeReviewData&,
                           const HostingEnvironmentModeReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentModeReviewData, (),
                      (addresses, blockedReason, changes, currentMode, dataHandoverRequired,
                       desiredGeneration, targetMode, warnings))

// How a tested copy relates to the original site when it goes live.
enum class DataHandover : std::uint8_t { test_copy_is_current, refreshed_from_source };
constexpr auto wire_words(DataHandover) {
    return json::words("test_copy_is_current", "refreshed_from_source");
}

// A mode switch, made against the generation a review reported; the handover only going live.
struct UpdateHostingEnvironmentModeRequest {
    std::optional<DataHandover> dataHandover;
    std::int64_t desiredGeneration = 0;
    EnvironmentMode mode = EnvironmentMode::live;
    friend bool operator==(const UpdateHostingEnvironmentModeRequest&,
                           const UpdateHostingEnvironmentModeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentModeRequest, (), (dataHandover, desiredGeneration, mode))

}  // namespace harbrix::api
