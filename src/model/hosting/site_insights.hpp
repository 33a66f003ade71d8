/*
 * Models site insights as value records nested from the environment down: the environment holds
 * its sites, and a site holds its findings plus optional checks, audit summary, next actions and
 * verification record. Every struct pairs its fields with a BOOST_DESCRIBE_STRUCT list, through
 * which generic JSON code can reach them, so a field added to a struct must be added to its list
 * too. Closed word sets are enums with a wire_words overload, while open ones stay strings. Next
 * actions reuse SiteNextAction from the site report header, so a change there alters this model as
 * well.
 */
#pragma once
// Site insights: the platform's view of every site of one environment (a site being an
// application with a primary custom domain): where it stands, what its latest audit found,
// what the latest uptime and certificate checks saw, and what to do next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/domains/hosting_domain_record.hpp"
#include "model/hosting/site_reports.hpp"

namespace harbrix::api {

enum class HostingSiteState : std::uint8_t {
    registering,
    awaiting_verification,
    withdrawing_attestation,
    auditing,
    audited,
    unavailable
};
// Words carry no enumerator names and pair by position, so a state inserted in the enum needs its
// word at the same place here.
constexpr auto wire_words(HostingSiteState) {
    return json::words("registering", "awaiting-verification", "withdrawing-attestation", "auditing", "audited",
                       "unavailable");
}

// The wire word is also the fix name of the fix write's path.
enum class HostingSiteFixKind : std::uint8_t { https_redirect, compression, http_cache, canonical_host, real_not_found };
// Underscores in the C++ names are hyphens on the wire: real_not_found, with value 4, goes with
// the fifth word, real-not-found.
constexpr auto wire_words(HostingSiteFixKind) {
    return json::words("https-redirect", "compression", "http-cache", "canonical-host", "real-not-found");
}

enum class HostingSiteFixMode : std::uint8_t { automatic, one_click, manual };
constexpr auto wire_words(HostingSiteFixMode) { return json::words("automatic", "one-click", "manual"); }

// `mode` and `uptimeStatus` are any words the API uses.
struct HostingSiteChecksData {
    std::optional<std::string> lastCheckedAt;
    std::string mode;
    std::optional<std::string> openIncidentCause;
    std::optional<std::string> openIncidentStartedAt;  // none when no outage is open
    // An empty value means no time is known, which is not the same as 0 milliseconds; test it
    // before doing arithmetic.
    std::optional<std::int64_t> responseMs;
    std::optional<std::int64_t> statusCode;  // none when no answer came
    std::optional<std::string> tlsIssuer;
    std::optional<std::string> tlsValidTo;
    std::string uptimeStatus;
    // Compares all nine fields. Two empty optionals are equal, and an empty one never equals a
    // filled one.
    friend bool operator==(const HostingSiteChecksData&, const HostingSiteChecksData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteChecksData, (),
                      (lastCheckedAt, mode, openIncidentCause, openIncidentStartedAt, responseMs, statusCode,
                       tlsIssuer, tlsValidTo, uptimeStatus))

struct HostingSiteAuditSummaryData {
    // The counts stand alphabetically, not by severity, so positional initialization with {3, 1,
    // 0, 2} means 3 high, 1 info, 0 low and 2 medium.
    std::int64_t high = 0;
    std::int64_t info = 0;
    std::int64_t low = 0;
    std::int64_t medium = 0;
    std::int64_t pagesChecked = 0;
    bool truncated = false;
    friend bool operator==(const HostingSiteAuditSummaryData&, const HostingSiteAuditSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteAuditSummaryData, (), (high, info, low, medium, pagesChecked, truncated))

struct HostingSiteNextActionsData {
    // Carried beside the list: nothing in this record ties it to actions.size(), so a loop over
    // the actions must use the vector's own size.
    std::int64_t actionCount = 0;
    std::vector<SiteNextAction> actions;
    std::optional<std::string> checkedAt;
    std::string headline;
    std::vector<std::string> notChecked;
    std::string status;
    friend bool operator==(const HostingSiteNextActionsData&, const HostingSiteNextActionsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteNextActionsData, (), (actionCount, actions, checkedAt, headline, notChecked, status))

struct SiteGeneratedFix {
    std::string code;
    std::string format;
    friend bool operator==(const SiteGeneratedFix&, const SiteGeneratedFix&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteGeneratedFix, (), (code, format))

struct SiteRemedy {
    std::string element;
    // Empty means no generated fix at all, which differs from a SiteGeneratedFix whose code is an
    // empty string.
    std::optional<SiteGeneratedFix> generated;
    std::string kind;
    friend bool operator==(const SiteRemedy&, const SiteRemedy&) = default;
};
BOOST_DESCRIBE_STRUCT(SiteRemedy, (), (element, generated, kind))

struct HostingSiteFixData {
    // The braces value-initialize both enums, so a default record reads https_redirect and
    // automatic, not "unset". Absence is expressed by the optional around this record in
    // HostingSiteFindingData.
    HostingSiteFixKind fix{};
    HostingSiteFixMode mode{};
    std::string summary;
    friend bool operator==(const HostingSiteFixData&, const HostingSiteFixData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteFixData, (), (fix, mode, summary))

// `fix` is advice in words; `hostingFix` is the fix the platform itself can apply.
struct HostingSiteFindingData {
    std::string evidence;
    std::string findingUuid;
    std::string firstSeenAt;
    std::string fix;
    std::optional<HostingSiteFixData> hostingFix;
    bool recheckable = false;
    SiteRemedy remedy;
    std::string rule;
    std::string severity;
    std::string source;
    std::string title;
    std::string url;
    friend bool operator==(const HostingSiteFindingData&, const HostingSiteFindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteFindingData, (),
                      (evidence, findingUuid, firstSeenAt, fix, hostingFix, recheckable, remedy, rule, severity,
                       source, title, url))

struct HostingSiteInsightData {
    std::optional<std::string> applicationName;
    std::optional<std::string> applicationUuid;
    // The whole group may be absent, and its members may be empty even when it is present, so
    // reading statusCode takes two tests.
    std::optional<HostingSiteChecksData> checks;
    std::vector<HostingSiteFindingData> findings;
    std::string hostname;
    std::optional<std::string> lastAuditedAt;
    std::optional<std::string> lastFailure;
    std::optional<HostingSiteNextActionsData> nextActions;
    // Starts as registering, the first enumerator, so a default-built record looks the same as a
    // site really in that state.
    HostingSiteState state{};
    std::optional<HostingSiteAuditSummaryData> summary;
    std::string uuid;  // what the site-insights commands take as --site
    std::optional<HostingDomainRecordData> verificationRecord;
    friend bool operator==(const HostingSiteInsightData&, const HostingSiteInsightData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteInsightData, (),
                      (applicationName, applicationUuid, checks, findings, hostname, lastAuditedAt, lastFailure,
                       nextActions, state, summary, uuid, verificationRecord))

struct HostingSiteInsightsData {
    bool canManage = false;
    bool enabled = false;
    std::string environmentUuid;
    std::vector<HostingSiteInsightData> sites;
    friend bool operator==(const HostingSiteInsightsData&, const HostingSiteInsightsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteInsightsData, (), (canManage, enabled, environmentUuid, sites))

}  // namespace harbrix::api
