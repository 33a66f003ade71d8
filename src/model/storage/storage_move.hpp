#pragma once
// An operator's storage move: an environment's files and database data taken onto another
// registered storage class of its cluster, each part advanced with its own reviewed digest, and
// the retirement of the sources the move retained. Parts, phases and states are the platform's
// words, kept as free text.

#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/databases/data_migration.hpp"
#include "model/operator/write_mode.hpp"
#include "model/storage/volume_migration_review.hpp"

namespace harbrix::api {

struct HostingStorageMoveStepData {
    std::optional<std::string> detail;  // worded for people
    std::optional<std::string> digest;  // none: the part has nothing to confirm
    std::optional<std::string> migrationUuid;  // once a migration carries the part
    std::string part;
    std::optional<std::string> phase;
    std::string state;
    friend bool operator==(const HostingStorageMoveStepData&, const HostingStorageMoveStepData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingStorageMoveStepData, (),
                      (detail, digest, migrationUuid, part, phase, state))

struct PlatformStorageMoveData {
    HostingStorageMoveStepData database;
    std::optional<HostingDatabaseDataMigrationReviewData> databaseReview;
    HostingStorageMoveStepData files;
    std::optional<HostingVolumeMigrationReviewData> filesReview;
    std::string message;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    friend bool operator==(const PlatformStorageMoveData&, const PlatformStorageMoveData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageMoveData, (),
                      (database, databaseReview, files, filesReview, message, mode))

struct PlatformStorageMoveRetirementData {
    bool accepted = false;
    HostingStorageMoveStepData database;
    HostingStorageMoveStepData files;
    std::string message;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::vector<std::string> parts;
    friend bool operator==(const PlatformStorageMoveRetirementData&,
                           const PlatformStorageMoveRetirementData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformStorageMoveRetirementData, (),
                      (accepted, database, files, message, mode, parts))

}  // namespace harbrix::api
