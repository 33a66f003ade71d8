#pragma once
// An environment's cancellation: the answer of every cancellation operation, with the review of
// what cancelling affects, and the request that asks for a cancellation. Identifiers, digests,
// state words and dates in answers stay the text the API sent; the platform decides what they
// mean.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One application that deletion destroys.
struct HostingCancellationTargetData {
    std::vector<std::string> domainHostnames;
    std::optional<std::string> hostname;
    std::string name;
    std::string typeName;
    std::string workloadUuid;
    friend bool operator==(const HostingCancellationTargetData&,
                           const HostingCancellationTargetData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationTargetData, (),
                      (domainHostnames, hostname, name, typeName, workloadUuid))

// One lock that blocks the environment's deletion.
struct HostingDeletionBlockerData {
    std::string kind;
    std::optional<std::string> lockedAt;
    std::optional<std::string> lockedByName;
    std::string name;
    std::string unlockTarget;
    friend bool operator==(const HostingDeletionBlockerData&,
                           const HostingDeletionBlockerData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeletionBlockerData, (),
                      (kind, lockedAt, lockedByName, name, unlockTarget))

struct HostingCancellationDatabaseData {
    std::string application;
    std::string databaseName;
    std::string server;
    std::string userName;
    friend bool operator==(const HostingCancellationDatabaseData&,
                           const HostingCancellationDatabaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationDatabaseData, (),
                      (application, databaseName, server, userName))

struct HostingCancellationVolumeData {
    std::string name;
    std::int64_t sizeMib = 0;
    std::string typeName;
    friend bool operator==(const HostingCancellationVolumeData&,
                           const HostingCancellationVolumeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationVolumeData, (), (name, sizeMib, typeName))

// Everything that cancelling the environment affects; `inventoryDigest` witnesses this scope
// when a deletion is re-confirmed.
struct HostingCancellationReviewData {
    std::int64_t accessUserCount = 0;
    std::vector<HostingCancellationTargetData> applications;
    std::vector<HostingDeletionBlockerData> blockers;
    std::string clusterName;
    std::string dataRecoverableUntil;
    std::vector<HostingCancellationDatabaseData> databases;
    std::vector<std::string> domains;
    std::string earliestServiceEndsAt;
    std::string environmentName;
    std::string environmentSlug;
    std::string environmentUuid;
    std::string exportInstructions;
    std::string exportRoute;
    std::string inventoryDigest;
    std::string latestServiceEndsAt;
    std::string namespace_;
    std::optional<std::string> restorePointCheckedAt;
    std::optional<std::string> restorePointObservedAt;
    RestorePointState restorePointState{};
    std::int64_t retentionDays = 0;
    std::string serviceEndsAt;
    std::vector<HostingCancellationVolumeData> volumes;
    friend bool operator==(const HostingCancellationReviewData&,
                           const HostingCancellationReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationReviewData, (),
                      (accessUserCount, applications, blockers, clusterName, dataRecoverableUntil,
                       databases, domains, earliestServiceEndsAt, environmentName, environmentSlug,
                       environmentUuid, exportInstructions, exportRoute, inventoryDigest,
                       latestServiceEndsAt, namespace_, restorePointCheckedAt,
                       restorePointObservedAt, restorePointState, retentionDays, serviceEndsAt,
                       volumes))

struct HostingCancellationStepData {
    bool completed = false;
    std::optional<std::string> completedAt;
    std::optional<std::string> detail;
    std::string label;
    std::string step;
    friend bool operator==(const HostingCancellationStepData&,
                           const HostingCancellationStepData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationStepData, (), (completed, completedAt, detail, label, step))

// What the signed-in account may do now, one member per command; purging has none.
struct HostingCancellationCapabilitiesData {
    bool deleteNow = false;
    bool reconfirm = false;
    bool request = false;
    bool view = false;
    bool withdraw = false;
    friend bool operator==(const HostingCancellationCapabilitiesData&,
                           const HostingCancellationCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationCapabilitiesData, (),
                      (deleteNow, reconfirm, request, view, withdraw))

// The cancellation recorded for an environment (if any), its steps and its review. The write
// commands send `cancellationUuid`, `reviewGeneration` and the review's `inventoryDigest` back.
struct HostingCancellationData {
    std::optional<std::string> backupPolicy;
    std::optional<std::string> cancellationUuid;
    HostingCancellationCapabilitiesData capabilities;
    std::optional<std::string> closedAt;
    std::optional<std::string> deletionApprovedAt;
    std::optional<std::string> deletionApprovedBy;
    std::optional<std::string> deletionExportDecision;
    std::optional<std::string> deletionInventoryDigest;
    std::optional<bool> deletionRetainBackups;
    std::optional<bool> deletionRetainTenantSecrets;
    std::optional<std::string> effectiveAt;
    std::string environmentUuid;
    bool irreversible = false;
    std::optional<std::string> reason;
    std::optional<std::string> refusal;
    std::optional<std::string> requestedAt;
    std::optional<std::string> requestedBy;
    HostingCancellationReviewData review;
    std::optional<std::int64_t> reviewGeneration;
    bool serviceEnded = false;
    std::optional<std::string> status;
    std::optional<std::string> statusDescription;
    std::optional<std::string> statusName;
    std::vector<HostingCancellationStepData> steps;
    std::optional<std::string> suspendedAt;
    bool withdrawable = false;
    friend bool operator==(const HostingCancellationData&, const HostingCancellationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCancellationData, (),
                      (backupPolicy, cancellationUuid, capabilities, closedAt, deletionApprovedAt,
                       deletionApprovedBy, deletionExportDecision, deletionInventoryDigest,
                       deletionRetainBackups, deletionRetainTenantSecrets, effectiveAt,
                       environmentUuid, irreversible, reason, refusal, requestedAt, requestedBy,
                       review, reviewGeneration, serviceEnded, status, statusDescription,
                       statusName, steps, suspendedAt, withdrawable))

enum class DeletionTiming : std::uint8_t { at_service_end, now };
constexpr auto wire_words(DeletionTiming) { return json::words("at-service-end", "now"); }

enum class FinalCopyOrder : std::uint8_t { best_effort, stop_on_failure };
constexpr auto wire_words(FinalCopyOrder) { return json::words("best-effort", "stop-on-failure"); }

// Asks for an environment's cancellation against the generation its review was rendered for.
// `effectiveAt` is checked as an RFC 3339 date-time before anything is sent.
struct CreateHostingCancellationRequest {
    bool accepted = false;
    std::optional<bool> deletionAcknowledged;
    json::Tristate<DeletionTiming> deletionTiming;
    json::Defaulted<std::optional<json::DateTime>> effectiveAt;
    json::Tristate<FinalCopyOrder> finalCopyOrder;
    std::optional<bool> liveStorageDisposalAcknowledged;
    std::string reason;
    std::int64_t reviewGeneration = 0;
    friend bool operator==(const CreateHostingCancellationRequest&,
                           const CreateHostingCancellationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingCancellationRequest, (),
                      (accepted, deletionAcknowledged, deletionTiming, effectiveAt, finalCopyOrder,
                       liveStorageDisposalAcknowledged, reason, reviewGeneration))

// Takes the request a command assembled as a JSON value; a value the request cannot hold is
// refused here, so nothing reaches the API.
Result<CreateHostingCancellationRequest> convert_value_to_create_hosting_cancellation_request(
    json::Json value);

// The body of delete-now and purge: the deletion acknowledged against the generation the review
// was rendered for.
struct CancellationEscalationRequest {
    bool deletionAcknowledged = true;
    std::int64_t reviewGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(CancellationEscalationRequest, (), (deletionAcknowledged, reviewGeneration))

// The body of reconfirm: the review's digest witnesses the scope being restated.
struct CancellationReconfirmRequest {
    bool deletionAcknowledged = true;
    std::string inventoryDigest;
    std::int64_t reviewGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(CancellationReconfirmRequest, (),
                      (deletionAcknowledged, inventoryDigest, reviewGeneration))

}  // namespace harbrix::api
