/*
 * Carries the data of a deletion from inventory to teardown, as value records with memberwise
 * equality and no logic. The inventory's digest ties the steps together: an approval request can
 * name it, the approval answer embeds the inventory it concerns, and the teardown report holds an
 * inventoryDigest. Answers and requests alike carry a PlatformWriteMode that starts as dry_run.
 * Each struct is paired with a BOOST_DESCRIBE_STRUCT list that must name the same members.
 */
#pragma once
// Deciding the deletion of a cancelled environment: what deleting it removes (with the digest
// an approval names), the approval made against that inventory, and where the teardown
// stands. Counts and lists are taken as sent; nothing compares one with the other.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/operator/write_mode.hpp"

namespace harbrix::api {

// Defined ahead of the inventory because an optional member there holds it by value and needs the
// complete type.
struct HostingDeletionInventoryDataSharedRuntime {
    std::vector<std::string> members;
    std::string name;
    friend bool operator==(const HostingDeletionInventoryDataSharedRuntime&,
                           const HostingDeletionInventoryDataSharedRuntime&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeletionInventoryDataSharedRuntime, (), (members, name))

struct HostingDeletionInventoryData {
    std::vector<std::string> accessReservations;
    std::int64_t accessUserCount = 0;
    // The count and the list beside it are separate values: a body with applicationCount 3 and two
    // names in applications would be held just so. Code that needs the number of listed names
    // should take the list's size.
    std::int64_t applicationCount = 0;
    std::vector<std::string> applications;
    std::string clusterKey;
    std::int64_t databaseCount = 0;
    std::vector<std::string> databases;
    std::string digest;  // what an approval names
    std::int64_t domainCount = 0;
    std::vector<std::string> domains;
    std::string environmentName;
    std::string environmentSlug;
    std::string environmentUuid;
    std::vector<std::string> namespaces;
    std::vector<std::string> secretPaths;
    std::vector<std::string> sharedResources;
    // Empty means no shared runtime was given, which differs from a present one whose members list
    // is empty. Check for a value before reading it.
    std::optional<HostingDeletionInventoryDataSharedRuntime> sharedRuntime;
    std::int64_t volumeCount = 0;
    std::vector<std::string> volumes;
    friend bool operator==(const HostingDeletionInventoryData&,
                           const HostingDeletionInventoryData&) = default;
};
// Has to follow the struct in the same namespace, and name every member that reflection should
// see; operator== does not depend on it.
BOOST_DESCRIBE_STRUCT(HostingDeletionInventoryData, (),
                      (accessReservations, accessUserCount, applicationCount, applications,
                       clusterKey, databaseCount, databases, digest, domainCount, domains,
                       environmentName, environmentSlug, environmentUuid, namespaces, secretPaths,
                       sharedResources, sharedRuntime, volumeCount, volumes))

struct PlatformDeletionApprovalData {
    // May be empty whatever approved says, since the type does not link the two; check it before
    // use.
    std::optional<std::string> approvalUuid;
    bool approved = false;
    HostingDeletionInventoryData inventory;
    std::string message;
    // Starts as dry_run, so a record built in code without a mode does not pass for a real write.
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    friend bool operator==(const PlatformDeletionApprovalData&,
                           const PlatformDeletionApprovalData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionApprovalData, (),
                      (approvalUuid, approved, inventory, message, mode))

struct HostingDeletionReportData {
    std::string cancellationUuid;
    std::vector<std::string> completed;
    // Names the inventory by digest, as the report does not embed the inventory itself.
    std::string inventoryDigest;
    // Kept as its own list beside completed and retained; nothing here stops an entry from
    // standing in more than one of them.
    std::vector<std::string> outstanding;
    std::vector<std::string> retained;
    std::string status;
    std::string summary;
    friend bool operator==(const HostingDeletionReportData&, const HostingDeletionReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDeletionReportData, (),
                      (cancellationUuid, completed, inventoryDigest, outstanding, retained, status,
                       summary))

struct PlatformDeletionTeardownData {
    std::string message;
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    // Separate from mode and from the report's status, so a caller has to read all three to know
    // where the teardown stands.
    bool queued = false;
    HostingDeletionReportData report;
    friend bool operator==(const PlatformDeletionTeardownData&,
                           const PlatformDeletionTeardownData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionTeardownData, (), (message, mode, queued, report))

// The bodies of the three deletion decisions. Members stand in name order; an option the
// operator did not give is left out, never sent as null or false.
struct PlatformDeletionApprovalRequest {
    // Setting this to false is not the same as leaving it empty: an optional holding false has a
    // value. Assign it only when the operator gave the option.
    std::optional<bool> deleteBackups;
    std::optional<std::string> digest;
    std::optional<std::string> exportDecision;
    // Not optional, unlike its neighbours, so the request always has a mode; a caller that wants a
    // real write must set it explicitly.
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::optional<bool> retireTenantSecrets;
    friend bool operator==(const PlatformDeletionApprovalRequest&,
                           const PlatformDeletionApprovalRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionApprovalRequest, (),
                      (deleteBackups, digest, exportDecision, mode, retireTenantSecrets))

struct PlatformDeletionAcceptanceRequest {
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    std::optional<std::string> reason;
    friend bool operator==(const PlatformDeletionAcceptanceRequest&,
                           const PlatformDeletionAcceptanceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionAcceptanceRequest, (), (mode, reason))

struct PlatformDeletionTeardownRequest {
    // The mode is the whole body, so a default-built teardown request asks for a dry run.
    PlatformWriteMode mode = PlatformWriteMode::dry_run;
    friend bool operator==(const PlatformDeletionTeardownRequest&,
                           const PlatformDeletionTeardownRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDeletionTeardownRequest, (), (mode))

}  // namespace harbrix::api
