#pragma once
// An operator steers one runtime version line through its admission states, announces the notice
// before its retirement, records the retirement and moves the affected applications off it in
// bounded batches. The answers' times are the API's text; the notice's end is a date-time,
// checked before the request is sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingRuntimeVersionLifecycleData {
    std::optional<std::string> decidedAt;
    std::string description;
    bool enabled = false;
    std::string label;
    std::string line;
    std::optional<std::string> noticeUntil;
    std::string type;
    friend bool operator==(const HostingRuntimeVersionLifecycleData&,
                           const HostingRuntimeVersionLifecycleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionLifecycleData, (),
                      (decidedAt, description, enabled, label, line, noticeUntil, type))

// An application an evacuation would move; `blockedReason` says why it cannot move yet.
struct HostingRuntimeVersionEvacuationApplicationData {
    std::optional<std::string> blockedReason;
    std::string environmentUuid;
    std::optional<std::string> heldUntil;
    std::string name;
    std::string workloadUuid;
    friend bool operator==(const HostingRuntimeVersionEvacuationApplicationData&,
                           const HostingRuntimeVersionEvacuationApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionEvacuationApplicationData, (),
                      (blockedReason, environmentUuid, heldUntil, name, workloadUuid))

struct HostingRuntimeVersionEvacuationPlanData {
    std::vector<HostingRuntimeVersionEvacuationApplicationData> applications;
    bool executable = false;
    std::string line;
    std::optional<std::string> target;
    std::string type;
    friend bool operator==(const HostingRuntimeVersionEvacuationPlanData&,
                           const HostingRuntimeVersionEvacuationPlanData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionEvacuationPlanData, (),
                      (applications, executable, line, target, type))

struct HostingRuntimeVersionEvacuationResultData {
    std::string line;
    std::vector<std::string> moved;
    std::int64_t remaining = 0;
    bool stopped = false;
    std::string target;
    std::string type;
    friend bool operator==(const HostingRuntimeVersionEvacuationResultData&,
                           const HostingRuntimeVersionEvacuationResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRuntimeVersionEvacuationResultData, (),
                      (line, moved, remaining, stopped, target, type))

enum class ChangeHostingRuntimeVersionStateState : std::uint8_t {
    live,
    experimental,
    deprecated,
    closing,
    forced,
};
constexpr auto wire_words(ChangeHostingRuntimeVersionStateState) {
    return json::words("live", "experimental", "deprecated", "closing", "forced");
}

// The note is sent as the file gave it: left out, null, or text.
struct ChangeHostingRuntimeVersionStateRequest {
    json::Tristate<std::string> note;
    ChangeHostingRuntimeVersionStateState state = ChangeHostingRuntimeVersionStateState::live;
    friend bool operator==(const ChangeHostingRuntimeVersionStateRequest&,
                           const ChangeHostingRuntimeVersionStateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ChangeHostingRuntimeVersionStateRequest, (), (note, state))

struct AnnounceHostingRuntimeVersionNoticeRequest {
    std::string note;
    json::DateTime until;
    friend bool operator==(const AnnounceHostingRuntimeVersionNoticeRequest&,
                           const AnnounceHostingRuntimeVersionNoticeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AnnounceHostingRuntimeVersionNoticeRequest, (), (note, until))

struct RetireHostingRuntimeVersionRequest {
    std::string reason;
    friend bool operator==(const RetireHostingRuntimeVersionRequest&,
                           const RetireHostingRuntimeVersionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RetireHostingRuntimeVersionRequest, (), (reason))

struct EvacuateHostingRuntimeVersionRequest {
    json::Tristate<std::int64_t> limit;  // applications in this batch at most; null sent as null
    std::string reason;
    friend bool operator==(const EvacuateHostingRuntimeVersionRequest&,
                           const EvacuateHostingRuntimeVersionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(EvacuateHostingRuntimeVersionRequest, (), (limit, reason))

// Each request from its request file's whole bytes, and the body sent for it.
Result<ChangeHostingRuntimeVersionStateRequest> parse_change_hosting_runtime_version_state_request(
    std::string_view body);
Result<AnnounceHostingRuntimeVersionNoticeRequest> parse_announce_hosting_runtime_version_notice_request(
    std::string_view body);
Result<RetireHostingRuntimeVersionRequest> parse_retire_hosting_runtime_version_request(std::string_view body);
Result<EvacuateHostingRuntimeVersionRequest> parse_evacuate_hosting_runtime_version_request(
    std::string_view body);

}  // namespace harbrix::api
