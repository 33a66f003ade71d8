/*
 * Models a recovery as plain values. The top record owns its parts outright: an optional URL
 * repair, which holds its counts per column, and optional verified totals. Each enumeration has a
 * `wire_words` overload giving its JSON spellings, and each struct lists its members for
 * Boost.Describe so that generic code can walk them. The records check nothing across fields, so
 * flags, times and phase can disagree without any error here.
 */
#pragma once
// One recovery of one application: a restore, a reset or a WordPress URL repair, the phase it
// has reached, the writers it holds, the captures it made of the current data, its write
// attempts and, for a URL repair, the repair's details. No time is parsed: every member whose
// name ends in At holds the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class RecoveryAction : std::uint8_t { restore, reset, url_repair };
// The words follow the order of the enumerators: `url_repair` is third, and so is "url-repair". A
// hyphen cannot stand in a C++ name, so the two spellings differ. Add or move an enumerator and
// its word together.
constexpr auto wire_words(RecoveryAction) { return json::words("restore", "reset", "url-repair"); }

enum class HostingApplicationRecoveryPhase : std::uint8_t {
    review,
    writers_hold,
    recovery_capture,
    prepare,
    execute,
    verify,
    done,
};
// Seven words for seven enumerators, in the same order: `writers_hold` has the value 1 and its
// word is second, `done` has the value 6 and its word is last.
constexpr auto wire_words(HostingApplicationRecoveryPhase) {
    return json::words("review", "writers-hold", "recovery-capture", "prepare", "execute", "verify",
                       "done");
}

// The replacements a URL repair makes in one column of one table.
struct HostingWordpressUrlRepairCountData {
    std::string column;
    bool escaped = false;
    // Not optional, so a count nobody filled in looks the same as a measured zero.
    std::int64_t replacements = 0;
    std::string table;
    friend bool operator==(const HostingWordpressUrlRepairCountData&,
                           const HostingWordpressUrlRepairCountData&) = default;
};
// Boost.Describe sees just the members named here. A field added to the struct but left off this
// list would still count in the defaulted ==, yet code walking the description would miss it.
BOOST_DESCRIBE_STRUCT(HostingWordpressUrlRepairCountData, (), (column, escaped, replacements, table))

// `confirmation` is the text the user types back to confirm the repair.
struct HostingWordpressUrlRepairData {
    std::string confirmation;
    // Equality compares this by position, so the same counts in another order make two repairs
    // unequal.
    std::vector<HostingWordpressUrlRepairCountData> counts;
    std::int64_t desiredGeneration = 0;
    std::vector<std::string> omissions;
    // The two preview members are separate optionals, and nothing here ties them: check each one
    // before reading it.
    std::optional<std::string> previewJobUid;
    std::optional<std::string> previewedAt;
    std::optional<std::string> refreshJobUid;
    std::optional<std::string> refreshNonce;
    std::optional<std::string> refreshedAt;
    std::string sourceUrl;
    std::string targetUrl;
    friend bool operator==(const HostingWordpressUrlRepairData&,
                           const HostingWordpressUrlRepairData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWordpressUrlRepairData, (),
                      (confirmation, counts, desiredGeneration, omissions, previewJobUid,
                       previewedAt, refreshJobUid, refreshNonce, refreshedAt, sourceUrl, targetUrl))

struct HostingRecoveryVerifiedSummaryData {
    std::int64_t rows = 0;
    std::int64_t tables = 0;
    friend bool operator==(const HostingRecoveryVerifiedSummaryData&,
                           const HostingRecoveryVerifiedSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRecoveryVerifiedSummaryData, (), (rows, tables))

// `actionName`, `phaseName` and `statusName` are the words to show for the three enumerations.
struct HostingApplicationRecoveryData {
    // A default-built record reads as a pending restore in `review`, so these starting values
    // alone do not show that a real recovery was read.
    RecoveryAction action = RecoveryAction::restore;
    // Stored beside `action`, not derived from it: changing one leaves the other as it was. The
    // same holds for `phaseName` and `statusName`.
    std::string actionName;
    bool canCancel = false;
    std::optional<std::string> cancelledAt;
    std::optional<std::string> completedAt;
    std::vector<std::string> completedSteps;
    std::optional<std::string> confirmedAt;
    std::optional<std::string> databaseCaptureCompletedAt;
    std::optional<std::string> databaseRecoveryReference;
    std::optional<std::string> failure;
    std::optional<std::string> fileCaptureCompletedAt;
    std::optional<std::string> fileCaptureJobName;
    std::optional<std::string> fileCaptureJobUid;
    std::optional<std::string> fileCaptureStartedAt;
    std::optional<std::string> fileRecoveryReference;
    // Stored on its own, not computed from `writersHeldAt` or `phase`, so setting one does not
    // update the others.
    bool holdsWriters = false;
    std::optional<std::string> inputLocation;
    std::optional<std::string> inputObjectKey;
    std::optional<std::string> inputSha256;
    std::optional<std::string> inputTreeSha256;
    std::optional<std::string> installedVersion;
    bool isOpen = false;
    bool isRunning = false;
    HostingApplicationRecoveryPhase phase = HostingApplicationRecoveryPhase::review;
    std::string phaseName;
    std::optional<std::string> preparationStartedAt;
    bool recoveringState = false;
    std::optional<std::string> recoveryCapturedAt;
    std::optional<std::string> releasedAt;
    std::optional<std::string> requestedAt;
    std::optional<std::string> retentionExpiresAt;
    std::optional<std::string> retentionOwner;
    // Needs 64 bits: 3 GiB is 3221225472 bytes, above the signed 32-bit maximum of 2147483647.
    // None differs from a limit of 0.
    std::optional<std::int64_t> stagingLimitBytes;
    ProgressStatus status = ProgressStatus::pending;
    std::string statusName;
    std::optional<std::string> targetVersion;
    // Nothing ties its presence to `action` being `url_repair`, so test the optional itself before
    // reading it.
    std::optional<HostingWordpressUrlRepairData> urlRepair;
    std::string uuid;
    // None means there are no totals at all, which stays distinct from totals of 0 rows and 0
    // tables.
    std::optional<HostingRecoveryVerifiedSummaryData> verified;
    std::string workloadName;
    std::string workloadUuid;
    std::int64_t writeAttempt = 0;
    std::optional<std::string> writeJobUid;
    bool writeRetryRequested = false;
    std::optional<std::string> writersHeldAt;
    // Compares every member, times and display names included, so two snapshots of one recovery
    // differ once its phase moves on. Compare `uuid` to ask whether they are the same recovery.
    friend bool operator==(const HostingApplicationRecoveryData&,
                           const HostingApplicationRecoveryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationRecoveryData, (),
                      (action, actionName, canCancel, cancelledAt, completedAt, completedSteps,
                       confirmedAt, databaseCaptureCompletedAt, databaseRecoveryReference, failure,
                       fileCaptureCompletedAt, fileCaptureJobName, fileCaptureJobUid,
                       fileCaptureStartedAt, fileRecoveryReference, holdsWriters, inputLocation,
                       inputObjectKey, inputSha256, inputTreeSha256, installedVersion, isOpen,
                       isRunning, phase, phaseName, preparationStartedAt, recoveringState,
                       recoveryCapturedAt, releasedAt, requestedAt, retentionExpiresAt,
                       retentionOwner, stagingLimitBytes, status, statusName, targetVersion,
                       urlRepair, uuid, verified, workloadName, workloadUuid, writeAttempt,
                       writeJobUid, writeRetryRequested, writersHeldAt))

}  // namespace harbrix::api
