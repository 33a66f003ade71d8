// Volume migrations (a claim or a mounted binding moved, with the review of what would move),
// the decisions that retire or roll one back, and storage moves with the reviews of both parts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "model/storage/storage_move.hpp"
#include "model/storage/volume_migration_review.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace storage_migrations_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A JSON object kept as text, so that migration() and review() can splice it in as the destination
// class. Both use it, so an edit here changes the migration inside the review as well as the
// review itself.
constexpr std::string_view kClass = R"({"backendName": "ceph-rbd-ssd", "backendType": "ceph",
    "clusterName": "jnb1", "clusterUuid": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "description": "SSD",
    "enabled": true, "kubernetesName": "ceph-ssd", "name": "SSD, replicated", "reportsUsedBytes": true,
    "restricted": false, "uuid": "6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b", "volumeTypes": ["application-files"]})";

// The snapshot describes the same class as kClass: kubernetesName and storageClassUuid repeat its
// kubernetesName and uuid.
constexpr std::string_view kSnapshot = R"({"allowVolumeExpansion": true, "configurationSha256": "3f79bb7b435b05321651daefd374cd21",
    "encrypted": true, "encryptionKmsId": "kms-jnb1-1", "kubernetesName": "ceph-ssd",
    "kubernetesUid": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "provisioner": "rbd.csi.ceph.com",
    "reclaimPolicy": "Retain", "storageClassUuid": "6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b",
    "volumeBindingMode": "WaitForFirstConsumer"})";

// A migration part of the way through: two steps are complete, the phase is verifying, and
// verifiedAt and promotedAt are still null. The source class is null while the destination class
// is filled, so the same kind of record is read in both states. The text is used alone in the
// decision body and nested in review().
std::string migration() {
    return R"({"capturedAt": "2026-12-16T09:00:00Z", "completedSteps": ["captured", "copied"],
        "desiredGeneration": 12, "destinationClaimName": "app-files-v2",
        "destinationStorageClass": )" + std::string(kClass) + R"(, "destinationStorageClassSnapshot": )" +
           std::string(kSnapshot) + R"(, "failureDetail": null, "open": true, "phase": "verifying",
        "promotedAt": null, "retentionExpiresAt": null, "reviewedGeneration": 11,
        "sourceClaimName": "app-files", "sourceStorageClass": null, "status": "running",
        "uuid": "2b3c4d5e-6f70-4819-a2b3-c4d5e6f7a8b9", "verifiedAt": null})";
}

// Builds the largest body of this file, with the migration nested inside it, and is also the
// starting point for review_change. The sizes agree across units: a destinationSizeMib of 20480
// times 1048576 is the destinationBytes value 21474836480. The staging area requires 11811160064
// bytes, the same as the source uses.
std::string review() {
    return R"({"blockedReason": null,
        "capacity": {"destinationBytes": 21474836480, "fits": true, "headroomBytes": 8589934592, "measured": true,
                     "purchaseAdmitsReplacement": true, "purchaseStorageMib": 40960, "reason": "fits with headroom",
                     "requiredStorageMib": 20480, "sourceFreeBytes": 9663676416, "sourceUsedBytes": 11811160064,
                     "stagingFreeBytes": 53687091200, "stagingNodePressure": false, "stagingRequiredBytes": 11811160064},
        "clusterKey": "jnb1", "consumers": ["web", "worker"], "desiredGeneration": 12,
        "destinationAccessMode": "ReadWriteMany", "destinationClaimName": "app-files-v2", "destinationSizeMib": 20480,
        "destinationStorageClass": )" + std::string(kClass) + R"(,
        "destinationStorageClassSnapshot": )" + std::string(kSnapshot) + R"(,
        "destinationVolumeUuid": "4d5e6f70-8192-4a3b-b4c5-d6e7f8a9b0c1", "environmentName": "Shop",
        "environmentUuid": "3f0c9a52-7d41-4e8b-9c2a-5b6d7e8f9a01", "interruption": "Writers pause for about a minute.",
        "inventoryDigest": "sha256:ab12",
        "members": [{"databaseName": null, "databaseUuid": null, "name": "web", "paths": ["/var/www/html"],
                     "type": "application", "typeName": "Application", "workloadUuid": "5e6f7081-92a3-4b4c-85d6-e7f8a9b0c1d2"}],
        "migration": )" + migration() + R"(, "retained": ["app-files"], "sourceAccessMode": "ReadWriteOnce",
        "sourceClaimName": "app-files", "sourceSizeMib": 10240, "sourceStorageClass": null,
        "storageMigration": {"destinationBindingUuid": "b1", "destinationBucketUuid": "b2", "destinationClaimName": "c1",
                             "destinationFormat": "rclone_crypt", "destinationMaterialAssociation": "bound",
                             "mountPath": "/var/www/html/uploads", "sourceBindingUuid": "b3", "sourceBucketUuid": "b4",
                             "sourceClaimName": "c2", "sourceFormat": "native"}})";
}

// This review comes from a golden file and is pasted as it stands into the storage move below, so
// the file must hold a single JSON value.
std::string database_review() { return golden::text("database_data_migration_review_pretty.json"); }

// One part of a storage move, with only the part's name varying. The name goes between quotation
// marks without escaping, so it must hold no quote or backslash.
std::string step(std::string_view part) {
    return R"({"detail": "Ready to confirm.", "digest": "sha256:cd34", "migrationUuid": null, "part": ")" +
           std::string(part) + R"(", "phase": null, "state": "reviewed"})";
}

// Goes from the inside out: the review alone, then the records that wrap a review or a migration,
// and last the moves that pair a files part with a database part.
TEST(StorageMigrationRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingVolumeMigrationReviewData>(review());
    expect_reads_and_writes_back<PlatformVolumeMigrationData>(
        R"({"message": "Review only.", "migrationUuid": null, "mode": "dry-run", "review": )" + review() + "}");
    expect_reads_and_writes_back<PlatformVolumeMigrationDecisionData>(
        R"({"accepted": true, "digest": "sha256:ef56", "message": "Retired.", "migration": )" + migration() +
        R"(, "mode": "confirm"})");
    // The move holds a step for each part and, as separate members, a review for each part. The
    // two reviews are different record types, so they cannot be swapped.
    expect_reads_and_writes_back<PlatformStorageMoveData>(
        "{\"database\": " + step("database") + ", \"databaseReview\": " + database_review() +
        ", \"files\": " + step("files") + ", \"filesReview\": " + review() +
        R"(, "message": "Both parts reviewed.", "mode": "dry-run"})");
    // `parts` lists files before database, the reverse of the member order in this body. The order
    // inside a list is data and has to survive the round trip.
    expect_reads_and_writes_back<PlatformStorageMoveRetirementData>(
        "{\"accepted\": false, \"database\": " + step("database") + ", \"files\": " + step("files") +
        R"(, "message": "Nothing retained yet.", "mode": "dry-run", "parts": ["files", "database"]})");
}

// The review with one member replaced, or left out when the value is empty.
std::string review_change(std::string_view change) {
    // The first `=` ends the member path, so the value may hold further equals signs. Each change
    // needs one, even when nothing follows it.
    const auto colon = change.find('=');
    // Every call parses its own copy, so one row's change cannot reach the next. The copy must
    // also outlive `target`, which points into it.
    json::Json body = json::Json::parse(review());
    const std::string member(change.substr(0, colon));
    const std::string_view value = change.substr(colon + 1);
    json::Json* target = &body;
    std::string name = member;
    // A dot in the member path leads one level down: `capacity.stagingNodePressure` selects the
    // `capacity` object and then the name `stagingNodePressure`. Only the part before `=` is
    // searched, so a dot in the value is not taken for a path.
    if (const auto dot = member.find('.'); dot != std::string::npos) {
        target = &body[member.substr(0, dot)];
        name = member.substr(dot + 1);
    }
    // An empty value removes the member and `null` sets it to JSON null. The table needs both,
    // because `capacity=` and `capacity=null` are refused with different messages.
    if (value.empty()) {
        target->erase(name);
    } else {
        (*target)[name] = json::Json::parse(value);
    }
    // The changed tree is turned back into text, so the typed reader parses it as it would any
    // other body.
    return read_outcome<HostingVolumeMigrationReviewData>(body.dump());
}

// Places the given JSON text as filesReview in a move that is otherwise complete. databaseReview
// is left out, which is allowed, so a refusal can only come from the files review.
std::string move_with_files_review(std::string_view files_review) {
    return read_outcome<PlatformStorageMoveData>("{\"database\": " + step("database") + ", \"files\": " + step("files") +
                                                 ", \"filesReview\": " + std::string(files_review) +
                                                 R"(, "message": "m", "mode": "confirm"})");
}

// Rows ending in `ok` mark which members may be absent or null, beside the refusals. An optional
// record is still checked in full once present, as `migration.open` shows. A format may be a
// string or an object with the variant as its only key; a number gives the parser's own "expected
// value". Faults come in reading order: the empty migration is refused for completedSteps before
// the unknown mode `rollback` is reached, and `confirmed` is refused before the null review after
// it.
const FailureCase failures[] = {
    {"migration=", review_change, "ok"},
    {"storageMigration=null", review_change, "ok"},
    {"capacity=null", review_change, "invalid type: null, expected struct HostingVolumeMigrationCapacityData"},
    {"capacity=", review_change, "missing field `capacity`"},
    {"capacity.stagingNodePressure=", review_change, "ok"},
    {"capacity.stagingRequiredBytes=", review_change, "missing field `stagingRequiredBytes`"},
    {"destinationStorageClass.restricted=", review_change, "missing field `restricted`"},
    {"members=[]", review_change, "ok"},
    {"members=null", review_change, "invalid type: null, expected a sequence"},
    {"storageMigration.sourceFormat=\"NATIVE\"", review_change, "unknown variant `NATIVE`, expected `native` or `rclone_crypt`"},
    {"storageMigration.sourceFormat={\"rclone_crypt\":null}", review_change, "ok"},
    {"storageMigration.sourceFormat=1", review_change, "expected value"},
    {"migration.open=\"true\"", review_change, "invalid type: string \"true\", expected a boolean"},
    {R"({"message":"m","mode":"confirmed","review":null})", read_outcome<PlatformVolumeMigrationData>, "unknown variant `confirmed`, expected `dry-run` or `confirm`"},
    {R"({"message":"m","mode":"confirm","review":null})", read_outcome<PlatformVolumeMigrationData>, "invalid type: null, expected struct HostingVolumeMigrationReviewData"},
    {R"({"accepted":true,"digest":"d","message":"m","migration":null,"mode":"confirm"})",
     read_outcome<api::PlatformVolumeMigrationDecisionData>, "invalid type: null, expected struct HostingVolumeMigrationData"},
    {R"({"accepted":true,"digest":"d","message":"m","migration":{},"mode":"rollback"})",
     read_outcome<api::PlatformVolumeMigrationDecisionData>, "missing field `completedSteps`"},
    {R"({"part":"files","state":"done"})", read_outcome<HostingStorageMoveStepData>, "ok"},
    {R"([null,null,null,"files",null,"done"])", read_outcome<HostingStorageMoveStepData>, "ok"},
    {R"([null,null,null,"files",null])", read_outcome<HostingStorageMoveStepData>, "invalid length 5, expected struct HostingStorageMoveStepData with 6 elements"},
    {R"({"part":"files"})", read_outcome<HostingStorageMoveStepData>, "missing field `state`"},
    {"null", move_with_files_review, "ok"},
    {R"({"capacity":null})", move_with_files_review, "invalid type: null, expected struct HostingVolumeMigrationCapacityData"},
    {R"({"database":{"part":"d","state":"s"},"files":null,"message":"m","mode":"confirm"})", read_outcome<PlatformStorageMoveData>, "invalid type: null, expected struct HostingStorageMoveStepData"},
    {R"({"database":{"part":"d","state":"s"},"files":{"part":"f","state":"s"},"mode":"confirm"})", read_outcome<PlatformStorageMoveData>, "missing field `message`"},
    {R"({"database":{"part":"d","state":"s"},"files":{"part":"f","state":"s"},"message":"m"})", read_outcome<PlatformStorageMoveData>, "missing field `mode`"},
};

TEST(StorageMigrationRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
    // This case is built here because a table row holds fixed text, while this body is review()
    // with one member removed.
    json::Json without_digest = json::Json::parse(review());
    without_digest.erase("inventoryDigest");
    // The message of the nested review comes through the move unchanged, with no path to say where
    // the member was missing.
    EXPECT_EQ(move_with_files_review(without_digest.dump()), "missing field `inventoryDigest`");
}

}  // namespace storage_migrations_test
}  // namespace
}  // namespace harbrix
