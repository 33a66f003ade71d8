/*
 * Holds the usage report as three nested records: the report lists extensions, and each extension
 * has two lists of databases. Each database entry repeats its company and environment, so it can
 * be shown without another lookup.
 */
#pragma once
// Who has each PostgreSQL extension the platform manages installed or selected, by company and
// environment. Installed is what decides on an extension's removal; deselecting never drops it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingPostgresExtensionDatabaseData {
    std::string companyName;
    std::string companySlug;
    // May be empty, unlike databaseUuid, so a lookup or comparison should not rely on it.
    std::optional<std::string> databaseKey;
    std::string databaseUuid;
    std::string environmentName;
    std::string environmentUuid;
    friend bool operator==(const HostingPostgresExtensionDatabaseData&,
                           const HostingPostgresExtensionDatabaseData&) = default;
};
// Boost.Describe exposes just the names listed here, so a new member must be added to this list
// too.
BOOST_DESCRIBE_STRUCT(HostingPostgresExtensionDatabaseData, (),
                      (companyName, companySlug, databaseKey, databaseUuid, environmentName,
                       environmentUuid))

struct HostingPostgresExtensionUsageData {
    bool catalogued = false;
    std::vector<HostingPostgresExtensionDatabaseData> installed;
    std::string name;
    bool offered = false;  // may be selected
    // Kept apart from installed, as a database can be in one list and not the other: after a
    // deselection it may still stand in installed.
    std::vector<HostingPostgresExtensionDatabaseData> selected;
    // List order counts, so the same databases in another order compare unequal.
    friend bool operator==(const HostingPostgresExtensionUsageData&,
                           const HostingPostgresExtensionUsageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPostgresExtensionUsageData, (),
                      (catalogued, installed, name, offered, selected))

struct HostingPostgresExtensionUsageReportData {
    std::vector<HostingPostgresExtensionUsageData> extensions;
    friend bool operator==(const HostingPostgresExtensionUsageReportData&,
                           const HostingPostgresExtensionUsageReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingPostgresExtensionUsageReportData, (), (extensions))

}  // namespace harbrix::api
