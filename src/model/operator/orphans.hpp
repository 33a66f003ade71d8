/*
 * Two separate answers stand here without sharing a record type. The cluster report gathers
 * namespaces, secret folders and perhaps a holder; the disposals answer gathers claims with two
 * counts beside them. Flags and counts are stored as given, not worked out from one another, and
 * nested records are owned by value.
 */
#pragma once
// Storage left behind or being disposed of: one cluster's namespaces and tenant secret folders
// that no live environment owns, and an environment's journal of storage claims and what was
// decided for each. States, stages and disposals are free text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct SystemOrphansHolderData {
    std::int64_t ageSeconds = 0;
    std::string name;
    std::optional<std::string> run;
    // Independent of ageSeconds: no threshold here turns an age into this flag.
    bool stale = false;
    friend bool operator==(const SystemOrphansHolderData&, const SystemOrphansHolderData&) = default;
};
BOOST_DESCRIBE_STRUCT(SystemOrphansHolderData, (), (ageSeconds, name, run, stale))

struct OrphanedNamespaceData {
    // This flag, owned and protected_ are separate members, so each of their eight combinations
    // can be held.
    bool claimed = false;
    std::string clusterKey;
    // The underscore is needed because namespace is a C++ keyword; Boost.Describe reports the name
    // with it, as it does for protected_.
    std::string namespace_;
    bool owned = false;
    bool protected_ = false;
    std::optional<std::string> slug;
    std::string status;
    std::string uuid;
    friend bool operator==(const OrphanedNamespaceData&, const OrphanedNamespaceData&) = default;
};
BOOST_DESCRIBE_STRUCT(OrphanedNamespaceData, (),
                      (claimed, clusterKey, namespace_, owned, protected_, slug, status, uuid))

struct TenantSecretFolderData {
    bool claimed = false;
    std::string clusterKey;
    std::string name;
    std::string path;
    friend bool operator==(const TenantSecretFolderData&, const TenantSecretFolderData&) = default;
};
BOOST_DESCRIBE_STRUCT(TenantSecretFolderData, (), (claimed, clusterKey, name, path))

struct SystemOrphansData {
    bool cleanup = false;  // the orphan cleanup runs
    std::string cluster;
    // No holder differs from a holder whose members are at their defaults, so test the optional
    // and not the name.
    std::optional<SystemOrphansHolderData> holder;
    std::vector<OrphanedNamespaceData> namespaces;
    std::string state;
    std::vector<TenantSecretFolderData> tenantSecretFolders;
    friend bool operator==(const SystemOrphansData&, const SystemOrphansData&) = default;
};
BOOST_DESCRIBE_STRUCT(SystemOrphansData, (),
                      (cleanup, cluster, holder, namespaces, state, tenantSecretFolders))

struct DiagnosticsClaimDisposalData {
    std::optional<std::string> blockedReason;
    std::string capturedAt;
    std::string claim;
    std::string disposal;
    // No value means no such instant was given; an empty string would be a different state and
    // compare unequal.
    std::optional<std::string> reclaimGuardObservedAt;
    std::optional<std::string> reclaimRequestedAt;
    std::string stage;
    std::string stateChangedAt;
    friend bool operator==(const DiagnosticsClaimDisposalData&,
                           const DiagnosticsClaimDisposalData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsClaimDisposalData, (),
                      (blockedReason, capturedAt, claim, disposal, reclaimGuardObservedAt,
                       reclaimRequestedAt, stage, stateChangedAt))

struct DiagnosticsClaimDisposalsData {
    std::vector<DiagnosticsClaimDisposalData> claims;
    std::string evidence;
    // Since claims may be cut short, a tally over that list can't stand in for this count or for
    // verifiedDeleted.
    std::int64_t open = 0;
    bool truncated = false;  // the platform cut `claims` short
    std::int64_t verifiedDeleted = 0;
    friend bool operator==(const DiagnosticsClaimDisposalsData&,
                           const DiagnosticsClaimDisposalsData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticsClaimDisposalsData, (),
                      (claims, evidence, open, truncated, verifiedDeleted))

}  // namespace harbrix::api
