#pragma once
// What is due for a company: compliance duties, renewals, upgrades and invoices, placed by the
// API in three sections. The counts are the API's and are not recomputed from the entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class ComplianceUpcomingSection : std::uint8_t { overdue, next_30_days, later };
constexpr auto wire_words(ComplianceUpcomingSection) { return json::words("overdue", "next_30_days", "later"); }

enum class ComplianceUpcomingCategory : std::uint8_t {
    popia,
    soc2,
    domains,
    certificates,
    runtimes,
    billing,
    platform
};
constexpr auto wire_words(ComplianceUpcomingCategory) {
    return json::words("popia", "soc2", "domains", "certificates", "runtimes", "billing", "platform");
}

enum class ComplianceUpcomingAction : std::uint8_t { tick_off, renew, upgrade, pay, open };
constexpr auto wire_words(ComplianceUpcomingAction) {
    return json::words("tick_off", "renew", "upgrade", "pay", "open");
}

struct ComplianceUpcomingEntryData {
    ComplianceUpcomingAction action = ComplianceUpcomingAction::open;
    std::string actionPath;
    std::string appliesTo;
    ComplianceUpcomingCategory category = ComplianceUpcomingCategory::platform;
    std::string date;  // as the API gives it
    std::optional<std::string> environmentUuid;
    std::string id;
    std::optional<std::string> itemSlug;  // the checklist item the entry comes from
    ComplianceUpcomingSection section = ComplianceUpcomingSection::later;
    std::string title;
    friend bool operator==(const ComplianceUpcomingEntryData&, const ComplianceUpcomingEntryData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceUpcomingEntryData, (),
                      (action, actionPath, appliesTo, category, date, environmentUuid, id, itemSlug, section,
                       title))

struct ComplianceUpcomingData {
    std::string asOf;
    std::vector<ComplianceUpcomingEntryData> entries;  // in the API's order
    std::int64_t next30DaysCount = 0;
    std::int64_t overdueCount = 0;
    std::string summary;
    friend bool operator==(const ComplianceUpcomingData&, const ComplianceUpcomingData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceUpcomingData, (), (asOf, entries, next30DaysCount, overdueCount, summary))

}  // namespace harbrix::api
