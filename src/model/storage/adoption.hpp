#pragma once
// The two long-running operations on a bucket. Adoption moves a bucket into a new physical
// namespace: client requests are held while its contents are captured and frozen into a digest,
// the company confirms the capture, and the previous namespace is retained, from which single
// objects can be restored or which can be disposed of as a whole. Key rotation re-encrypts a
// bucket's objects under a new key. Words the API uses for phases and states are kept as free
// text, except the rotation's closed set of phases; instants are kept as the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/storage/rotation_phase.hpp"

namespace harbrix::api {

struct HostingStorageAdoptionCaptureData {
    std::int64_t bytes = 0;
    std::optional<std::string> digest;  // none until the contents are frozen
    std::int64_t objectCount = 0;
    friend bool operator==(const HostingStorageAdoptionCaptureData&,
                           const HostingStorageAdoptionCaptureData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionCaptureData, (), (bytes, digest, objectCount))

// A retained object copied back into the bucket, only while it still has `etag` and never over
// an existing key.
struct HostingStorageAdoptionRestoreData {
    std::string bucket;
    std::string destinationKey;
    std::string etag;
    std::string sourceKey;
    friend bool operator==(const HostingStorageAdoptionRestoreData&,
                           const HostingStorageAdoptionRestoreData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionRestoreData, (), (bucket, destinationKey, etag, sourceKey))

struct HostingStorageAdoptionDisposalData {
    std::int64_t bindingGeneration = 0;  // of the retained namespace
    std::string bucket;  // the retained namespace
    std::string operationId;
    std::int64_t removed = 0;  // objects
    std::string state;
    friend bool operator==(const HostingStorageAdoptionDisposalData&,
                           const HostingStorageAdoptionDisposalData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionDisposalData, (),
                      (bindingGeneration, bucket, operationId, removed, state))

// Confirming the capture sends `bindingGeneration`, `operationId` and the digest back.
struct HostingStorageAdoptionData {
    std::int64_t bindingGeneration = 0;
    std::string bucket;
    HostingStorageAdoptionCaptureData capture;
    std::optional<std::string> confirmedAt;
    std::optional<std::string> confirmedDigest;
    std::optional<HostingStorageAdoptionDisposalData> disposal;
    std::int64_t epoch = 0;
    bool hold = false;  // client requests to the bucket are held
    std::optional<std::string> operationId;
    std::string phase;
    std::optional<std::string> reason;
    std::optional<std::string> requestedAction;
    std::optional<HostingStorageAdoptionRestoreData> restore;
    std::optional<bool> retainedSourceMayBeUnencrypted;
    std::optional<std::string> sourceEncryption;
    std::string state;
    std::optional<std::string> targetEncryption;
    std::string updatedAt;
    friend bool operator==(const HostingStorageAdoptionData&, const HostingStorageAdoptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionData, (),
                      (bindingGeneration, bucket, capture, confirmedAt, confirmedDigest, disposal,
                       epoch, hold, operationId, phase, reason, requestedAction, restore,
                       retainedSourceMayBeUnencrypted, sourceEncryption, state, targetEncryption,
                       updatedAt))

struct HostingStorageGatewayObjectData {
    std::string etag;
    std::string key;
    std::int64_t size = 0;
    std::string state;  // in the namespace
    friend bool operator==(const HostingStorageGatewayObjectData&,
                           const HostingStorageGatewayObjectData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageGatewayObjectData, (), (etag, key, size, state))

// One page of the captured objects, or of a retained namespace's objects.
struct HostingStorageAdoptionPageData {
    std::int64_t bindingGeneration = 0;
    std::string bucket;
    std::string captureDigest;
    std::optional<std::string> nextMarker;  // asks for the next page
    std::vector<HostingStorageGatewayObjectData> objects;
    std::string operationId;
    bool truncated = false;
    friend bool operator==(const HostingStorageAdoptionPageData&,
                           const HostingStorageAdoptionPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionPageData, (),
                      (bindingGeneration, bucket, captureDigest, nextMarker, objects, operationId,
                       truncated))

struct HostingStorageAdoptionRecoveryData {
    std::optional<std::int64_t> bindingGeneration;
    std::string bucket;
    std::optional<std::string> decisionKind;  // none: no decision recorded
    std::optional<std::int64_t> epoch;
    std::optional<std::string> evidenceDigest;
    std::optional<std::string> operationId;
    std::string state;
    friend bool operator==(const HostingStorageAdoptionRecoveryData&,
                           const HostingStorageAdoptionRecoveryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionRecoveryData, (),
                      (bindingGeneration, bucket, decisionKind, epoch, evidenceDigest, operationId,
                       state))

struct HostingStorageGatewayRetainedData {
    std::int64_t captureBytes = 0;
    std::string captureDigest;
    std::int64_t captureObjectCount = 0;
    std::int64_t epoch = 0;
    std::int64_t generation = 0;
    std::optional<std::string> objectEncryption;
    std::string operationId;  // the operation that retained it
    std::string state;
    friend bool operator==(const HostingStorageGatewayRetainedData&,
                           const HostingStorageGatewayRetainedData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageGatewayRetainedData, (),
                      (captureBytes, captureDigest, captureObjectCount, epoch, generation,
                       objectEncryption, operationId, state))

struct HostingStorageAdoptionRetainedData {
    std::string bucket;
    std::vector<HostingStorageGatewayRetainedData> retained;
    friend bool operator==(const HostingStorageAdoptionRetainedData&,
                           const HostingStorageAdoptionRetainedData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageAdoptionRetainedData, (), (bucket, retained))

struct HostingStorageRotationData {
    std::optional<std::string> completedAt;  // none while it runs
    std::int64_t objectsRewritten = 0;
    std::optional<std::string> observedAt;
    StorageRotationPhase phase = StorageRotationPhase::preparing;
    std::int64_t retainedVersions = 0;  // still needing the previous key
    std::optional<std::int64_t> totalObjects;
    std::string uuid;
    friend bool operator==(const HostingStorageRotationData&, const HostingStorageRotationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageRotationData, (),
                      (completedAt, objectsRewritten, observedAt, phase, retainedVersions,
                       totalObjects, uuid))

struct HostingStorageRotationStatusData {
    std::optional<HostingStorageRotationData> rotation;  // none: the bucket has had none
    friend bool operator==(const HostingStorageRotationStatusData&,
                           const HostingStorageRotationStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageRotationStatusData, (), (rotation))

// The encryption a new namespace is given; no choice keeps the bucket's current mode.
enum class StorageTargetEncryption : std::uint8_t { none, sse_c };
constexpr auto wire_words(StorageTargetEncryption) { return json::words("none", "sse_c"); }

// The bodies of the adoption writes. A target encryption that is none is left out of the body,
// never sent as null.
struct StartHostingStorageAdoptionRequest {
    bool maintenanceConfirmed = true;
    bool retainedDataAcknowledged = true;
    std::optional<StorageTargetEncryption> targetEncryption;
    friend bool operator==(const StartHostingStorageAdoptionRequest&,
                           const StartHostingStorageAdoptionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StartHostingStorageAdoptionRequest, (),
                      (maintenanceConfirmed, retainedDataAcknowledged, targetEncryption))

// The capture exactly as it was reviewed.
struct ConfirmHostingStorageAdoptionRequest {
    std::int64_t bindingGeneration = 0;
    std::string captureDigest;
    std::string operationId;
    std::optional<StorageTargetEncryption> targetEncryption;
    friend bool operator==(const ConfirmHostingStorageAdoptionRequest&,
                           const ConfirmHostingStorageAdoptionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfirmHostingStorageAdoptionRequest, (),
                      (bindingGeneration, captureDigest, operationId, targetEncryption))

struct RestoreHostingStorageAdoptionRequest {
    std::string destinationKey;
    std::int64_t retainedGeneration = 0;
    std::string retainedOperationId;
    std::string sourceEtag;  // the copy is conditional on it
    std::string sourceKey;
    friend bool operator==(const RestoreHostingStorageAdoptionRequest&,
                           const RestoreHostingStorageAdoptionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RestoreHostingStorageAdoptionRequest, (),
                      (destinationKey, retainedGeneration, retainedOperationId, sourceEtag, sourceKey))

// Sent only once the write has been confirmed: the deletion cannot be undone.
struct DisposeHostingStorageAdoptionRetainedRequest {
    bool deletionConfirmed = true;
    std::int64_t retainedGeneration = 0;
    std::string retainedOperationId;
    friend bool operator==(const DisposeHostingStorageAdoptionRetainedRequest&,
                           const DisposeHostingStorageAdoptionRetainedRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(DisposeHostingStorageAdoptionRetainedRequest, (),
                      (deletionConfirmed, retainedGeneration, retainedOperationId))

struct RepairHostingStorageAdoptionRequest {
    std::string evidenceDigest;
    std::string operationId;
    friend bool operator==(const RepairHostingStorageAdoptionRequest&,
                           const RepairHostingStorageAdoptionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RepairHostingStorageAdoptionRequest, (), (evidenceDigest, operationId))

}  // namespace harbrix::api
