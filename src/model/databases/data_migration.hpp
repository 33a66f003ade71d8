/*
 * Models the review as a tree of plain value records with HostingDatabaseDataMigrationReviewData
 * at the root. Each record pairs its members with a BOOST_DESCRIBE_STRUCT list that makes them
 * visible to generic code, and has a memberwise equality. Nothing here computes or cross-checks a
 * value: room, sizes and identities are held as given, and agreement between related members is
 * not enforced. An empty optional means the value was not given, which differs from an empty
 * string or zero.
 */
#pragma once
// The review of the database part of an operator's storage move: which database workload and
// claim move from which storage class to which, whether the destination has room, which
// databases and applications are concerned, and which claims of peer instances move with it.
// It arrives only inside the storage move's answer; the API's words and UIDs stay text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/databases/databases.hpp"
#include "model/storage/storage_class.hpp"
#include "model/storage/volume_migration.hpp"

namespace harbrix::api {

// Words and enumerators pair up by position: ReadWriteOnce is 0 and takes the first word,
// ReadWriteMany is 1 and takes the second. A new mode must be added at the same place in both
// lists.
enum class VolumeAccessMode : std::uint8_t { ReadWriteOnce, ReadWriteMany };
// The unnamed parameter only selects the overload by type, so the whole word list comes back
// whichever mode is passed.
constexpr auto wire_words(VolumeAccessMode) {
    return json::words("ReadWriteOnce", "ReadWriteMany");
}

// Units are mixed: the destination size is in GiB, the storage amounts in MiB. A
// destinationSizeGib of 10 equals 10240 MiB, so convert before comparing the two.
struct HostingDatabaseDataMigrationCapacityData {
    std::int64_t destinationClaimCount = 0;
    std::int64_t destinationSizeGib = 0;
    std::int64_t existingStorageMib = 0;
    // Held as a separate answer, not derived from the amounts beside it; it starts false, so a
    // default-made record does not claim that there is room.
    bool fits = false;
    std::int64_t migrationStorageMib = 0;
    std::int64_t purchaseStorageMib = 0;
    std::string reason;
    std::int64_t requiredStorageMib = 0;
    friend bool operator==(const HostingDatabaseDataMigrationCapacityData&,
                           const HostingDatabaseDataMigrationCapacityData&) = default;
};
// A member added to the struct but left out of this list still compiles and still counts in the
// equality, yet code that walks the description will not see it.
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationCapacityData, (),
                      (destinationClaimCount, destinationSizeGib, existingStorageMib, fits,
                       migrationStorageMib, purchaseStorageMib, reason, requiredStorageMib))

struct HostingDatabaseDataMigrationApplicationData {
    // The environment's name and UUID are separate optionals, so one being set does not prove that
    // the other is.
    std::optional<std::string> environmentName;
    std::optional<std::string> environmentUuid;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingDatabaseDataMigrationApplicationData&,
                           const HostingDatabaseDataMigrationApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationApplicationData, (),
                      (environmentName, environmentUuid, name, uuid))

struct HostingDatabaseDataMigrationDatabaseIdentityData {
    std::vector<HostingDatabaseDataMigrationApplicationData> applications;  // that use it
    std::optional<std::string> configurationKey;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingDatabaseDataMigrationDatabaseIdentityData&,
                           const HostingDatabaseDataMigrationDatabaseIdentityData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationDatabaseIdentityData, (),
                      (applications, configurationKey, name, uuid))

// A volume claim with the volume bound to it.
struct HostingMigrationClaimBindingData {
    std::string claimName;
    // Kubernetes gives a re-created object a new UID, so the UID tells this claim from a later one
    // of the same name; the volume's UID does the same.
    std::string claimUid;
    std::string csiDriver;
    std::string volumeHandle;
    std::string volumeName;
    std::string volumeUid;
    friend bool operator==(const HostingMigrationClaimBindingData&,
                           const HostingMigrationClaimBindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingMigrationClaimBindingData, (),
                      (claimName, claimUid, csiDriver, volumeHandle, volumeName, volumeUid))

// One further claim of a peer instance that moves with the source claim.
struct HostingDatabaseDataMigrationPeerBindingData {
    std::string canonicalClaimName;
    std::optional<std::string> canonicalClaimUid;
    std::optional<HostingMigrationClaimBindingData> destination;  // none: not bound there yet
    // Independent of `destination`: either can be empty while the other is set, so test each
    // before use.
    std::optional<std::string> destinationControllerUid;
    std::string destinationInstanceName;
    HostingMigrationClaimBindingData source;
    std::string sourceInstanceName;
    friend bool operator==(const HostingDatabaseDataMigrationPeerBindingData&,
                           const HostingDatabaseDataMigrationPeerBindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationPeerBindingData, (),
                      (canonicalClaimName, canonicalClaimUid, destination, destinationControllerUid,
                       destinationInstanceName, source, sourceInstanceName))

struct HostingDatabaseDataMigrationPeerBindingsData {
    // The list sits inside a record of its own, giving the shape {"bindings": [...]}; replacing
    // this type with a bare vector would change that shape.
    std::vector<HostingDatabaseDataMigrationPeerBindingData> bindings;
    friend bool operator==(const HostingDatabaseDataMigrationPeerBindingsData&,
                           const HostingDatabaseDataMigrationPeerBindingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationPeerBindingsData, (), (bindings))

// The migration members (`migrationUuid`, `migrationPhase`, `migrationStatus`, `backupName`,
// `restoreName`) are given once a migration has been recorded.
struct HostingDatabaseDataMigrationReviewData {
    // Not optional, so a review without peer claims is expressed by an empty `bindings` list
    // inside it.
    HostingDatabaseDataMigrationPeerBindingsData additionalClaimBindings;
    // Held apart from the `applications` list inside each entry of `databases`; nothing here keeps
    // the two in step.
    std::vector<HostingDatabaseDataMigrationApplicationData> affectedApplications;
    std::optional<std::string> backupName;
    // Separate from the `reason` in `capacity`, which is plain text and can be empty but not
    // absent.
    std::optional<std::string> blockedReason;
    HostingDatabaseDataMigrationCapacityData capacity;
    std::string clusterKey;
    std::vector<HostingDatabaseDataMigrationDatabaseIdentityData> databases;
    std::int64_t desiredGeneration = 0;
    // The capacity record has a member of the same name; the type does not force the two to be
    // equal.
    std::int64_t destinationSizeGib = 0;
    HostingStorageClassData destinationStorageClass;
    HostingVolumeMigrationStorageClassSnapshotData destinationStorageClassSnapshot;
    // MariaDB is merely the initial value of a default-made review, not a sign that the engine was
    // given.
    WorkloadType engine = WorkloadType::mariadb;
    std::string environmentName;
    std::string environmentUuid;
    std::string interruption;
    std::string inventoryDigest;
    std::optional<std::string> migrationPhase;
    std::optional<std::string> migrationStatus;
    std::optional<std::string> migrationUuid;
    std::int64_t originalInstanceCount = 0;
    std::optional<std::string> restoreName;
    std::vector<std::string> retained;
    VolumeAccessMode sourceAccessMode = VolumeAccessMode::ReadWriteOnce;
    std::string sourceClaimName;
    std::string sourceClaimUid;
    std::string sourceControllerName;
    std::string sourceControllerUid;
    std::optional<std::string> sourceCsiClusterId;
    std::optional<std::string> sourceCsiDriver;
    std::optional<std::string> sourceInstanceName;
    std::string sourceNamespaceUid;
    std::string sourceProvisioner;
    std::string sourcePvName;
    std::string sourcePvUid;
    std::int64_t sourceSizeGib = 0;
    HostingStorageClassData sourceStorageClass;
    // An empty value and timeline 0 are different states, so test for presence, not for zero.
    std::optional<std::int64_t> sourceTimelineId;
    std::optional<std::string> sourceVolumeHandle;
    std::string workloadName;
    std::string workloadUuid;
    // Compares nested records and lists too, with list order counting: the same databases in
    // another order make two reviews unequal. A member type without an equality would leave this
    // operator deleted.
    friend bool operator==(const HostingDatabaseDataMigrationReviewData&,
                           const HostingDatabaseDataMigrationReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseDataMigrationReviewData, (),
                      (additionalClaimBindings, affectedApplications, backupName, blockedReason,
                       capacity, clusterKey, databases, desiredGeneration, destinationSizeGib,
                       destinationStorageClass, destinationStorageClassSnapshot, engine,
                       environmentName, environmentUuid, interruption, inventoryDigest,
                       migrationPhase, migrationStatus, migrationUuid, originalInstanceCount,
                       restoreName, retained, sourceAccessMode, sourceClaimName, sourceClaimUid,
                       sourceControllerName, sourceControllerUid, sourceCsiClusterId,
                       sourceCsiDriver, sourceInstanceName, sourceNamespaceUid, sourceProvisioner,
                       sourcePvName, sourcePvUid, sourceSizeGib, sourceStorageClass,
                       sourceTimelineId, sourceVolumeHandle, workloadName, workloadUuid))

}  // namespace harbrix::api
