/*
 * Holds plain value records whose only behaviour is memberwise equality. The same link is seen
 * from both ends: an assignment names its user through siteUserUuid, while a user carries
 * instances that name the assignment through assignmentUuid. Page records pair a list with
 * PageMetaData, and the user page lists short summaries instead of full users. A
 * BOOST_DESCRIBE_STRUCT line after each struct gives its members to compile-time reflection, so a
 * member and its entry there must change together.
 */
#pragma once
// Site users: the people who may sign in to a company's protected sites, kept once for the
// company, and their identity assignments, one per environment or application whose sign-in
// audience they belong to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/access.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/words.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One person's assignment to the sign-in audience of one environment or application.
struct HostingSiteIdentityAssignmentData {
    std::string createdAt;
    std::string email;
    bool environmentSuspended = false;
    // Times are held as text, so operator== compares spelling: "10:00Z" and "10:00+00:00" would
    // count as different.
    std::optional<std::string> lastInvitationSentAt;
    std::optional<std::string> lastProviderSyncAt;
    std::optional<std::string> providerSyncMessage;
    // The braces set the enum to its zero value, so a default-built record holds no indeterminate
    // status.
    ProviderSyncStatus providerSyncStatus{};
    std::string siteUserUuid;
    SiteUserStatus status{};
    std::string updatedAt;
    std::string uuid;
    friend bool operator==(const HostingSiteIdentityAssignmentData&,
                           const HostingSiteIdentityAssignmentData&) = default;
};
// A member missed in this list would still count in operator== but stay invisible to code that
// walks the description.
BOOST_DESCRIBE_STRUCT(HostingSiteIdentityAssignmentData, (),
                      (createdAt, email, environmentSuspended, lastInvitationSentAt,
                       lastProviderSyncAt, providerSyncMessage, providerSyncStatus, siteUserUuid,
                       status, updatedAt, uuid))

struct HostingSiteIdentityAssignmentPageData {
    std::vector<HostingSiteIdentityAssignmentData> items;
    PageMetaData meta;
    friend bool operator==(const HostingSiteIdentityAssignmentPageData&,
                           const HostingSiteIdentityAssignmentPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteIdentityAssignmentPageData, (), (items, meta))

// An assignment as seen from its site user.
struct HostingSiteUserInstanceData {
    std::string applicationName;
    std::string assignmentUuid;
    bool environmentSuspended = false;
    std::string environmentUuid;
    ProviderSyncStatus providerSyncStatus{};
    SiteUserStatus status{};
    std::optional<std::string> workloadUuid;
    friend bool operator==(const HostingSiteUserInstanceData&,
                           const HostingSiteUserInstanceData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteUserInstanceData, (),
                      (applicationName, assignmentUuid, environmentSuspended, environmentUuid,
                       providerSyncStatus, status, workloadUuid))

// `desiredRevision`, `providerConflict` and `providerEnabled` are the platform's report, carried
// and printed without interpretation.
struct HostingSiteUserData {
    HostingAccessCapabilitiesData capabilities;
    std::int64_t desiredRevision = 0;
    bool disabled = false;
    std::string email;
    // Vector equality depends on order: the same instances listed differently make two users
    // unequal.
    std::vector<HostingSiteUserInstanceData> instances;
    bool providerConflict = false;
    // Has three states: no value, false and true. Testing the optional itself asks only whether a
    // value is there, so one holding false still tests true.
    std::optional<bool> providerEnabled;
    std::optional<std::string> providerSyncedAt;
    std::string uuid;
    friend bool operator==(const HostingSiteUserData&, const HostingSiteUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteUserData, (),
                      (capabilities, desiredRevision, disabled, email, instances, providerConflict,
                       providerEnabled, providerSyncedAt, uuid))

struct HostingSiteUserSummaryData {
    bool disabled = false;
    std::string email;
    // Stands in for the instances list of the full record, as a number taken on its own.
    std::int64_t instanceCount = 0;
    bool providerConflict = false;
    std::optional<bool> providerEnabled;
    std::string uuid;
    friend bool operator==(const HostingSiteUserSummaryData&, const HostingSiteUserSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteUserSummaryData, (),
                      (disabled, email, instanceCount, providerConflict, providerEnabled, uuid))

struct HostingSiteUserPageData {
    std::vector<HostingSiteUserSummaryData> items;
    PageMetaData meta;
    friend bool operator==(const HostingSiteUserPageData&, const HostingSiteUserPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteUserPageData, (), (items, meta))

}  // namespace harbrix::api
