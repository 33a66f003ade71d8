/*
 * Groups the answer into one record, HostingUpdateSurfaceData, which holds the candidate, the
 * capabilities and the pause by value. The two enums give the candidate its reason and its tag
 * decision as closed sets, and a `wire_words` overload beside each supplies their text. Equality
 * runs down through the nested records, so two surfaces match only when every part does. The
 * records enforce no agreement between their parts; that rests with the code that fills them.
 */
#pragma once
// An application's update surface: whether a push to its bound ref builds it, whether the caller
// may change that, the last observation of the tracked ref with the platform's reason for it,
// and whether promotion is supported. Show, pause and resume all answer with it. Times are the
// API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "model/applications/update_pause.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class HostingUpdateCandidateReason : std::uint8_t {
    candidate,
    not_bound,
    not_opted_in,
    paused,
    no_observation,
    observation_names_no_revision,
    observation_follows_another_ref,
    nothing_serving,
    already_serving,
    no_offered_version,
    versions_unreadable,
    no_versions_published,
    tags_are_not_versions,
    version_list_truncated,
    version_rule_refused,
};
// The words stand in enumerator order, and position is the only link between them: `paused` has
// the value 3 and takes the fourth word. Insert or move an entry in both lists at once. The
// unnamed parameter serves only to pick the overload by type.
constexpr auto wire_words(HostingUpdateCandidateReason) {
    return json::words("candidate", "not_bound", "not_opted_in", "paused", "no_observation",
                       "observation_names_no_revision", "observation_follows_another_ref",
                       "nothing_serving", "already_serving", "no_offered_version",
                       "versions_unreadable", "no_versions_published", "tags_are_not_versions",
                       "version_list_truncated", "version_rule_refused");
}

enum class HostingUpdateCandidateTagDecision : std::uint8_t {
    adopted,
    already_recorded,
    not_tracked,
    moved,
    backwards,
    major_bump,
    prerelease,
    not_comparable,
};
constexpr auto wire_words(HostingUpdateCandidateTagDecision) {
    return json::words("adopted", "already_recorded", "not_tracked", "moved", "backwards",
                       "major_bump", "prerelease", "not_comparable");
}

// No `observedAt`: the tracked ref was never observed.
struct HostingUpdateCandidateData {
    std::string applicationUuid;
    std::optional<std::string> observedAt;
    std::optional<std::string> offeredRevision;
    // A record built without setting this already reads as `candidate`, which is also the enum's
    // zero value.
    HostingUpdateCandidateReason reason = HostingUpdateCandidateReason::candidate;
    std::optional<std::string> servingRevision;
    // Check that it is held before reading it: empty is distinct from `adopted`, the enum's zero
    // value.
    std::optional<HostingUpdateCandidateTagDecision> tagDecision;
    std::optional<std::string> trackedRef;
    friend bool operator==(const HostingUpdateCandidateData&, const HostingUpdateCandidateData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingUpdateCandidateData, (),
                      (applicationUuid, observedAt, offeredRevision, reason, servingRevision,
                       tagDecision, trackedRef))

struct HostingUpdateSurfaceCapabilitiesData {
    bool promotionSupported = false;
    std::optional<std::string> unsupportedReason;
    friend bool operator==(const HostingUpdateSurfaceCapabilitiesData&,
                           const HostingUpdateSurfaceCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingUpdateSurfaceCapabilitiesData, (), (promotionSupported, unsupportedReason))

struct HostingUpdateSurfaceData {
    // The candidate carries an `applicationUuid` of its own; equality compares both.
    std::string applicationUuid;
    bool canManage = false;
    HostingUpdateCandidateData candidate;
    HostingUpdateSurfaceCapabilitiesData capabilities;
    std::string explanation;
    HostingUpdatePauseData pause;
    friend bool operator==(const HostingUpdateSurfaceData&, const HostingUpdateSurfaceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingUpdateSurfaceData, (),
                      (applicationUuid, canManage, candidate, capabilities, explanation, pause))

}  // namespace harbrix::api
