/*
 * Models the site report as nested value records, with HostingSiteReportData at the root joining
 * uptime, speed, search, audit, certificate and next actions. No figure is computed here:
 * percentages, counts and totals are stored as given, and optionals keep a missing figure apart
 * from zero. Each BOOST_DESCRIBE_STRUCT list repeats its struct's members for generic JSON code,
 * so the two must change together. The Lighthouse records also serve the run history and
 * SiteNextAction also serves site insights, so edits to those reach beyond the report.
 */
#pragma once
// The site report: the platform's one-page account of a hosted site (uptime windows and days,
// Lighthouse lab scores, imported search figures, the latest audit, the TLS certificate and what
// to do next). Members stand in byte order of their JSON names, which is also the order of the
// array form and of the written answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/words.hpp"  // SiteSearchProvider

namespace harbrix::api {

enum class SiteUptimeStatus : std::uint8_t { unknown, up, failing, down, paused };
// Pairing is by position: the first word belongs to unknown, the value SiteReportUptime::status
// starts with. Reordering one list alone would give states the wrong words.
constexpr auto wire_words(SiteUptimeStatus) { return json::words("unknown", "up", "failing", "down", "paused"); }

enum class SiteLighthouseProfile : std::uint8_t { desktop, mobile };
constexpr auto wire_words(SiteLighthouseProfile) { return json::words("desktop", "mobile"); }

struct SiteUptimeWindow {
    std::int64_t checks = 0;
    std::int64_t upChecks = 0;
    // Not derived here from the two counts. With 0 checks the ratio is undefined, and an empty
    // optional can express that where 0.0 would read as a total outage.
    std::optional<double> upPercent;
    // Percentages compare as exact doubles: 99.9 and 99.9001 make two windows unequal, and a NaN
    // is unequal even to itself.
    friend bool operator==(const SiteUptimeWindow&, const SiteUptimeWindow&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteUptimeWindow, (), (checks, upChecks, upPercent))

struct SiteUptimeWindows {
    SiteUptimeWindow last24h;
    // The 30-day window precedes the 7-day one because the character 3 sorts before 7. Positional
    // code therefore meets 24 hours, 30 days, then 7 days.
    SiteUptimeWindow last30d;
    SiteUptimeWindow last7d;
    friend bool operator==(const SiteUptimeWindows&, const SiteUptimeWindows&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteUptimeWindows, (), (last24h, last30d, last7d))

struct SiteUptimeDay {
    std::int64_t checks = 0;
    std::string date;
    std::int64_t upChecks = 0;
    std::optional<double> upPercent;
    friend bool operator==(const SiteUptimeDay&, const SiteUptimeDay&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteUptimeDay, (), (checks, date, upChecks, upPercent))

struct SiteReportUptime {
    std::vector<SiteUptimeDay> days;
    // Independent of `status` in this record: setting one does not change the other, so code that
    // builds a record must keep them in step.
    std::optional<std::string> downSince;
    std::optional<std::string> monitoredSince;
    std::optional<std::int64_t> responseMs;
    SiteUptimeStatus status{};
    SiteUptimeWindows windows;
    friend bool operator==(const SiteReportUptime&, const SiteReportUptime&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportUptime, (), (days, downSince, monitoredSince, responseMs, status, windows))

struct SiteLighthouseScores {
    // Each score can be missing on its own, so test each before use; an empty score is not a score
    // of 0.
    std::optional<std::int64_t> accessibility;
    std::optional<std::int64_t> bestPractices;
    std::optional<std::int64_t> performance;
    std::optional<std::int64_t> seo;
    friend bool operator==(const SiteLighthouseScores&, const SiteLighthouseScores&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteLighthouseScores, (), (accessibility, bestPractices, performance, seo))

struct SiteLighthouseMetrics {
    // The only fractional metric here: layout shift is a unitless score, while the others are
    // whole milliseconds.
    std::optional<double> cumulativeLayoutShift;
    std::optional<std::int64_t> firstContentfulPaintMs;
    std::optional<std::int64_t> largestContentfulPaintMs;
    std::optional<std::int64_t> speedIndexMs;
    std::optional<std::int64_t> totalBlockingTimeMs;
    friend bool operator==(const SiteLighthouseMetrics&, const SiteLighthouseMetrics&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteLighthouseMetrics, (),
                      (cumulativeLayoutShift, firstContentfulPaintMs, largestContentfulPaintMs, speedIndexMs,
                       totalBlockingTimeMs))

struct SiteReportSpeed {
    SiteLighthouseMetrics metrics;
    std::string observedAt;
    SiteLighthouseProfile profile{};
    SiteLighthouseScores scores;
    friend bool operator==(const SiteReportSpeed&, const SiteReportSpeed&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportSpeed, (), (metrics, observedAt, profile, scores))

// Search figures imported from the site's search providers.
struct SiteSearchTotals {
    std::int64_t clicks = 0;
    // Unlike `position`, this cannot be empty, so 0 stands both for a rate never set and for a
    // true rate of zero. Look at `impressions` to tell whether a rate is meaningful.
    double ctr = 0;
    std::int64_t impressions = 0;
    std::optional<double> position;
    friend bool operator==(const SiteSearchTotals&, const SiteSearchTotals&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteSearchTotals, (), (clicks, ctr, impressions, position))

struct SiteSearchDay {
    std::int64_t clicks = 0;
    std::string day;
    std::int64_t impressions = 0;
    friend bool operator==(const SiteSearchDay&, const SiteSearchDay&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteSearchDay, (), (clicks, day, impressions))

struct SiteSearchRow {
    std::string key;  // the page or query
    // Kept per row, so the same key can stand in two rows under different providers; the key alone
    // does not identify a row.
    SiteSearchProvider provider{};
    SiteSearchTotals totals;
    friend bool operator==(const SiteSearchRow&, const SiteSearchRow&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteSearchRow, (), (key, provider, totals))

struct SiteSearchSource {
    std::vector<SiteSearchDay> daily;
    // Stored apart from `daily`, whose length nothing here ties to this number.
    std::int64_t days = 0;
    std::optional<std::string> from;
    std::string granularity;
    std::optional<std::string> importedAt;
    // Has the same shape as `totals`, so the two compare member by member: 80 clicks here and 100
    // there is a gain of 20. When it is empty there is no baseline, which is not a baseline of
    // zero.
    std::optional<SiteSearchTotals> previous;
    SiteSearchProvider provider{};
    std::string source;
    std::optional<std::string> to;
    SiteSearchTotals totals;
    friend bool operator==(const SiteSearchSource&, const SiteSearchSource&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteSearchSource, (),
                      (daily, days, from, granularity, importedAt, previous, provider, source, to, totals))

struct SiteReportSearch {
    // The flag does not govern the lists in code: a false value leaves their contents as they are,
    // and an empty list does not imply false.
    bool connected = false;
    std::int64_t days = 0;
    std::vector<SiteSearchSource> sources;
    std::vector<SiteSearchRow> strikingDistance;
    std::vector<SiteSearchRow> topPages;
    std::vector<SiteSearchRow> topQueries;
    friend bool operator==(const SiteReportSearch&, const SiteReportSearch&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportSearch, (), (connected, days, sources, strikingDistance, topPages, topQueries))

struct SiteAuditSummary {
    // Alphabetical, not by severity: in {1, 5, 0, 2} the 5 counts info findings, not the second
    // most severe group.
    std::int64_t high = 0;
    std::int64_t info = 0;
    std::int64_t low = 0;
    std::int64_t medium = 0;
    std::int64_t pagesChecked = 0;
    std::int64_t requests = 0;
    bool truncated = false;
    friend bool operator==(const SiteAuditSummary&, const SiteAuditSummary&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteAuditSummary, (), (high, info, low, medium, pagesChecked, requests, truncated))

// `severity` is any word the API uses.
struct SiteReportFinding {
    std::string firstSeenAt;
    std::string fix;
    std::string severity;
    std::string title;
    std::string url;
    friend bool operator==(const SiteReportFinding&, const SiteReportFinding&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportFinding, (), (firstSeenAt, fix, severity, title, url))

struct SiteReportAudit {
    std::optional<std::string> auditedAt;
    std::vector<SiteReportFinding> findings;
    // No summary is distinct from a summary of zeros, so an empty `findings` list without a
    // summary does not show that an audit found nothing.
    std::optional<SiteAuditSummary> summary;
    friend bool operator==(const SiteReportAudit&, const SiteReportAudit&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportAudit, (), (auditedAt, findings, summary))

struct SiteReportCertificate {
    std::optional<std::string> issuer;
    // A stored verdict, not worked out here from `validTo`; it can be true while the issuer and
    // the end date are both empty.
    bool problem = false;
    std::optional<std::string> validTo;
    friend bool operator==(const SiteReportCertificate&, const SiteReportCertificate&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteReportCertificate, (), (issuer, problem, validTo))

struct SiteNextActionTarget {
    // This and the page address can each be missing, leaving only `place`, so code that follows a
    // target must handle having neither.
    std::optional<std::string> findingUuid;
    std::optional<std::string> pageUrl;
    std::string place;
    friend bool operator==(const SiteNextActionTarget&, const SiteNextActionTarget&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteNextActionTarget, (), (findingUuid, pageUrl, place))

// `kind` and `severity` are any words the API uses.
struct SiteNextAction {
    std::int64_t affectedCount = 0;
    std::string kind;
    bool recheckable = false;
    std::optional<std::string> rule;
    std::string severity;
    SiteNextActionTarget target;
    std::string title;
    std::string why;
    friend bool operator==(const SiteNextAction&, const SiteNextAction&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteNextAction, (), (affectedCount, kind, recheckable, rule, severity, target, title, why))

struct HostingSiteReportData {
    SiteReportAudit audit;
    SiteReportCertificate certificate;
    std::string generatedAt;
    std::string host;
    std::vector<SiteNextAction> nextActions;
    SiteReportSearch search;
    // Each entry names its own profile, desktop or mobile. Select by that member, not by position,
    // since the list can be empty or hold several entries of one profile.
    std::vector<SiteReportSpeed> speed;
    // The trailing underscore is needed because `template` is a C++ keyword. The describe list
    // must spell it the same way, since the macro refers to the member itself.
    std::optional<std::string> template_;  // none: the platform's full report
    SiteReportUptime uptime;
    friend bool operator==(const HostingSiteReportData&, const HostingSiteReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteReportData, (),
                      (audit, certificate, generatedAt, host, nextActions, search, speed, template_, uptime))

}  // namespace harbrix::api
