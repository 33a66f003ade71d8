#pragma once
// Removing an application is reviewed first: what the removal touches and keeps, how the shared
// runtime's membership changes, and the generation the removal is then requested at. The
// removal itself carries its progress as the platform reports it; its times are the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/application_record.hpp"
#include "model/databases/database.hpp"
#include "model/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingApplicationRemovalData {
    std::optional<std::string> completedAt;
    std::vector<std::string> completedSteps;
    std::optional<std::string> failure;
    bool isOpen = false;
    std::optional<std::string> requestedAt;
    ProgressStatus status = ProgressStatus::pending;
    std::string statusName;
    std::string uuid;
    std::string workloadName;
    std::string workloadUuid;
    friend bool operator==(const HostingApplicationRemovalData&,
                           const HostingApplicationRemovalData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRemovalData, (),
                      (completedAt, completedSteps, failure, isOpen, requestedAt, status,
                       statusName, uuid, workloadName, workloadUuid))

// The removal is requested at `desiredGeneration`; `removal` is one already requested.
struct HostingApplicationRemovalReviewData {
    std::optional<std::string> blockedReason;
    std::vector<std::string> certificateHosts;
    std::vector<std::string> codePaths;
    std::optional<HostingDatabaseData> database;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    std::vector<std::string> hosts;
    std::string interruption;
    std::string inventoryDigest;
    std::string label;
    std::vector<HostingApplicationSummaryData> membershipAfter;
    std::vector<HostingApplicationSummaryData> membershipBefore;
    std::string name;
    std::optional<HostingApplicationRemovalData> removal;
    std::vector<std::string> retained;
    std::string type;
    std::string typeName;
    std::string workloadUuid;
    friend bool operator==(const HostingApplicationRemovalReviewData&,
                           const HostingApplicationRemovalReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRemovalReviewData, (),
                      (blockedReason, certificateHosts, codePaths, database, desiredGeneration,
                       environmentUuid, hosts, interruption, inventoryDigest, label,
                       membershipAfter, membershipBefore, name, removal, retained, type, typeName,
                       workloadUuid))

}  // namespace harbrix::api
