#pragma once
// What a site's report pages hold besides the report itself: the hourly uptime history, the
// Lighthouse lab runs, the recent outages and the report shares (expiring read-only links).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/hosting/site_reports.hpp"

namespace harbrix::api {

// The numbers are carried as sent: an hour with more up checks than checks is not corrected.
struct SiteResponseHour {
    std::optional<std::int64_t> avgMs;
    std::int64_t checks = 0;
    std::string hourStart;
    std::optional<std::int64_t> maxMs;
    std::int64_t upChecks = 0;
    friend bool operator==(const SiteResponseHour&, const SiteResponseHour&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteResponseHour, (), (avgMs, checks, hourStart, maxMs, upChecks))

struct HostingSiteUptimeHistoryData {
    std::string generatedAt;
    std::vector<SiteResponseHour> hours;
    std::int64_t responseDays = 0;
    friend bool operator==(const HostingSiteUptimeHistoryData&, const HostingSiteUptimeHistoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteUptimeHistoryData, (), (generatedAt, hours, responseDays))

enum class SiteLighthouseOutcome : std::uint8_t { success, failed };
constexpr auto wire_words(SiteLighthouseOutcome) { return json::words("success", "failed"); }

struct SiteLighthouseRun {
    std::int64_t durationMs = 0;
    std::optional<std::string> failure;
    SiteLighthouseMetrics metrics;
    std::string observedAt;
    SiteLighthouseOutcome outcome{};
    SiteLighthouseProfile profile{};
    SiteLighthouseScores scores;
    std::optional<std::string> toolVersion;
    std::string url;
    friend bool operator==(const SiteLighthouseRun&, const SiteLighthouseRun&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteLighthouseRun, (),
                      (durationMs, failure, metrics, observedAt, outcome, profile, scores, toolVersion, url))

struct HostingSiteLighthouseHistoryData {
    std::int64_t days = 0;
    std::vector<SiteLighthouseRun> runs;
    friend bool operator==(const HostingSiteLighthouseHistoryData&, const HostingSiteLighthouseHistoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteLighthouseHistoryData, (), (days, runs))

struct SiteIncident {
    std::string cause;
    std::int64_t failedChecks = 0;
    std::string incidentUuid;
    std::string openedAt;
    std::optional<std::string> resolvedAt;  // none while the outage goes on
    std::string startedAt;
    friend bool operator==(const SiteIncident&, const SiteIncident&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteIncident, (), (cause, failedChecks, incidentUuid, openedAt, resolvedAt, startedAt))

struct HostingSiteIncidentsData {
    std::vector<SiteIncident> incidents;
    friend bool operator==(const HostingSiteIncidentsData&, const HostingSiteIncidentsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteIncidentsData, (), (incidents))

struct SiteReportShare {
    std::string createdAt;
    std::string expiresAt;
    std::optional<std::string> reportUuid;
    std::string shareUuid;
    friend bool operator==(const SiteReportShare&, const SiteReportShare&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportShare, (), (createdAt, expiresAt, reportUuid, shareUuid))

struct HostingSiteReportSharesData {
    std::vector<SiteReportShare> shares;
    friend bool operator==(const HostingSiteReportSharesData&, const HostingSiteReportSharesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteReportSharesData, (), (shares))

// The answer of a share's creation. The link is a capability that no later answer repeats: it
// is printed once, to standard output, and never kept or quoted in a failure.
struct HostingSiteReportLinkData {
    static constexpr bool json_secret = true;
    SiteReportShare share;
    std::string url;
    friend bool operator==(const HostingSiteReportLinkData&, const HostingSiteReportLinkData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteReportLinkData, (), (share, url))

// Without a lifetime the body is `{}` and the platform picks its default.
struct CreateHostingSiteReportShareRequest {
    std::optional<std::int64_t> expiresInDays;
    friend bool operator==(const CreateHostingSiteReportShareRequest&,
                           const CreateHostingSiteReportShareRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingSiteReportShareRequest, (), (expiresInDays))

}  // namespace harbrix::api
