/*
 * Gathers the diagnostics answer into one tree of value records, with PlatformDiagnosticsData at
 * the root. Smaller records come first because the later ones hold them by value, directly or in
 * vectors. Several sections wrap their list in a struct of its own, sometimes with totals beside
 * it. Nothing here works out a verdict, a count or a readiness: the members hold what was read,
 * and equality compares them one by one.
 */
#pragma once
// The platform's report on itself: the doctor's verdict and checks, failed stages, failing
// backup tracks, incomplete environment profiles, the operation monitor, the system database
// pools and the environments that are not ready. Statuses, states and kinds are free text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/databases/system_pools.hpp"
#include "model/hosting/components.hpp"
#include "model/operator/operations.hpp"

namespace harbrix::api {

// One check of the doctor, and of the GitHub App status.
struct DiagnosticsCheckData {
    std::string detail;
    std::string name;
    std::string status;
    friend bool operator==(const DiagnosticsCheckData&, const DiagnosticsCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsCheckData, (), (detail, name, status))

struct DiagnosticsDoctorData {
    bool callDetailEnabled = false;
    std::string callDetailExplanation;
    std::vector<DiagnosticsCheckData> checks;
    std::string environment;
    std::string logChannel;
    bool logWritable = false;
    // Stored apart from checks and not worked out from them, so changing a check's status leaves
    // it as it was.
    bool ok = false;
    friend bool operator==(const DiagnosticsDoctorData&, const DiagnosticsDoctorData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsDoctorData, (),
                      (callDetailEnabled, callDetailExplanation, checks, environment, logChannel,
                       logWritable, ok))

struct DiagnosticsFailingBackupData {
    std::string detail;
    std::string environment;
    std::optional<std::string> kind;
    // Without a value there is no last success to show, so test it before printing or comparing
    // times.
    std::optional<std::string> lastSuccessAt;
    std::string name;
    std::string state;
    std::optional<std::string> track;
    friend bool operator==(const DiagnosticsFailingBackupData&,
                           const DiagnosticsFailingBackupData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsFailingBackupData, (),
                      (detail, environment, kind, lastSuccessAt, name, state, track))

struct DiagnosticsFailingBackupsData {
    // The sole member is a named list, so this section is described as an object with tracks
    // inside it and not as a bare list.
    std::vector<DiagnosticsFailingBackupData> tracks;
    friend bool operator==(const DiagnosticsFailingBackupsData&,
                           const DiagnosticsFailingBackupsData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsFailingBackupsData, (), (tracks))

struct DiagnosticsIncompleteProfileData {
    std::string environment;
    // The numbers are not reconciled with the list: expected 12, present 10 and a single entry in
    // missing would be held as they stand.
    std::int64_t expected = 0;
    std::vector<HostingMissingComponentData> missing;
    std::string name;
    std::int64_t present = 0;
    friend bool operator==(const DiagnosticsIncompleteProfileData&,
                           const DiagnosticsIncompleteProfileData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsIncompleteProfileData, (),
                      (environment, expected, missing, name, present))

struct DiagnosticsIncompleteProfilesData {
    std::vector<DiagnosticsIncompleteProfileData> environments;
    // Belongs to the section as a whole and is separate from the expected of each environment in
    // the list.
    std::int64_t expected = 0;
    std::int64_t total = 0;
    friend bool operator==(const DiagnosticsIncompleteProfilesData&,
                           const DiagnosticsIncompleteProfilesData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsIncompleteProfilesData, (), (environments, expected, total))

struct DiagnosticsUnreadyEnvironmentData {
    // Sits beside generation as a second counter. With appliedGeneration 4 and generation 6 the
    // two differ by 2, but no member records that gap and status is not derived from it.
    std::int64_t appliedGeneration = 0;
    std::string environment;
    std::int64_t generation = 0;
    std::string message;
    std::string name;
    std::string observedAt;
    std::string status;
    friend bool operator==(const DiagnosticsUnreadyEnvironmentData&,
                           const DiagnosticsUnreadyEnvironmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsUnreadyEnvironmentData, (),
                      (appliedGeneration, environment, generation, message, name, observedAt,
                       status))

struct DiagnosticsUnreadyEnvironmentsData {
    std::vector<DiagnosticsUnreadyEnvironmentData> environments;
    // Not necessarily the size of environments; use the vector's own size when looping.
    std::int64_t total = 0;  // as the platform counts them
    friend bool operator==(const DiagnosticsUnreadyEnvironmentsData&,
                           const DiagnosticsUnreadyEnvironmentsData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsUnreadyEnvironmentsData, (), (environments, total))

struct PlatformDiagnosticsData {
    DiagnosticsDoctorData doctor;
    // An empty list holds no stage names; failedStagesSource is a separate text and may still be
    // filled.
    std::vector<std::string> failedStages;
    std::string failedStagesSource;
    DiagnosticsFailingBackupsData failingBackups;
    DiagnosticsIncompleteProfilesData incompleteProfiles;
    HostingOperationsData operations;
    // The one section that may be absent; the others are always there, at their defaults if
    // nothing filled them. Check for a value before reaching into the pools.
    std::optional<HostingSystemDatabasePoolsData> systemDatabasePools;
    DiagnosticsUnreadyEnvironmentsData unready;
    friend bool operator==(const PlatformDiagnosticsData&, const PlatformDiagnosticsData&) = default;
};
// A new section needs its struct defined above, a member in the root and an entry in this list;
// without the entry, reflection passes over it.
BOOST_DESCRIBE_STRUCT(PlatformDiagnosticsData, (),
                      (doctor, failedStages, failedStagesSource, failingBackups,
                       incompleteProfiles, operations, systemDatabasePools, unready))

}  // namespace harbrix::api
