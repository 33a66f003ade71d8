#pragma once
// The monitoring of the company's mail names: the DMARC report summaries of each name, the
// DMARC and blocklist switches of a name, and the blocklist subjects the platform watches.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The report totals of one day; `date` is the API's text.
struct EmailDmarcDailySummaryData {
    std::string date;
    std::int64_t failedCount = 0;
    std::int64_t messageCount = 0;
    std::int64_t passedCount = 0;
    std::int64_t quarantinedCount = 0;
    std::int64_t rejectedCount = 0;
    std::int64_t reportCount = 0;
    friend bool operator==(const EmailDmarcDailySummaryData&,
                           const EmailDmarcDailySummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDmarcDailySummaryData, (),
                      (date, failedCount, messageCount, passedCount, quarantinedCount,
                       rejectedCount, reportCount))

// One source that sent mail as a name. Whether it is a declared sender may be unknown, which is
// not the same as false.
struct EmailDmarcSenderSourceData {
    bool aligned = false;
    std::optional<bool> declaredOutboundSender;
    bool forwardingOverride = false;
    std::optional<std::string> headerFrom;
    std::int64_t messageCount = 0;
    std::int64_t quarantinedCount = 0;
    std::int64_t rejectedCount = 0;
    std::optional<std::string> sourceIp;
    friend bool operator==(const EmailDmarcSenderSourceData&,
                           const EmailDmarcSenderSourceData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDmarcSenderSourceData, (),
                      (aligned, declaredOutboundSender, forwardingOverride, headerFrom,
                       messageCount, quarantinedCount, rejectedCount, sourceIp))

struct EmailDomainDmarcSummaryData {
    std::int64_t conflictingReports = 0;
    std::vector<EmailDmarcDailySummaryData> daily;
    bool dmarcEnabled = false;
    std::int64_t forwardingOverrideMessages = 0;
    std::string hostname;
    std::optional<std::string> lastProcessedAt;
    std::optional<std::string> lastReceivedAt;
    std::optional<std::string> reportIntervalBegin;
    std::optional<std::string> reportIntervalEnd;
    bool reportsAbsent = false;
    std::vector<EmailDmarcSenderSourceData> senderSources;
    std::vector<std::string> suggestedActions;
    std::string uuid;
    friend bool operator==(const EmailDomainDmarcSummaryData&,
                           const EmailDomainDmarcSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainDmarcSummaryData, (),
                      (conflictingReports, daily, dmarcEnabled, forwardingOverrideMessages,
                       hostname, lastProcessedAt, lastReceivedAt, reportIntervalBegin,
                       reportIntervalEnd, reportsAbsent, senderSources, suggestedActions, uuid))

struct EmailDomainDmarcSummaryListData {
    std::vector<EmailDomainDmarcSummaryData> domains;
    friend bool operator==(const EmailDomainDmarcSummaryListData&,
                           const EmailDomainDmarcSummaryListData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainDmarcSummaryListData, (), (domains))

struct EmailDomainMonitoringSettingsData {
    bool blocklistEnabled = false;
    bool dmarcEnabled = false;
    std::string domainUuid;
    std::string hostname;
    friend bool operator==(const EmailDomainMonitoringSettingsData&,
                           const EmailDomainMonitoringSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainMonitoringSettingsData, (),
                      (blocklistEnabled, dmarcEnabled, domainUuid, hostname))

// One subject looked up in the blocklist `zone`. `incidentUuid` names an open listing, which an
// operator acknowledges and may mute; `status` and `category` are the API's own words.
struct BlocklistStatusData {
    std::optional<std::string> acknowledgedAt;
    bool active = false;
    std::string category;
    std::optional<std::string> historicalListing;
    std::optional<std::string> incidentUuid;
    std::optional<std::string> lastAttemptAt;
    std::optional<std::string> lastSuccessAt;
    std::optional<std::string> mutedUntil;
    bool pending = false;
    bool stale = false;
    std::string status;
    std::string subject;
    std::string uuid;
    std::string zone;
    friend bool operator==(const BlocklistStatusData&, const BlocklistStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(BlocklistStatusData, (),
                      (acknowledgedAt, active, category, historicalListing, incidentUuid,
                       lastAttemptAt, lastSuccessAt, mutedUntil, pending, stale, status, subject,
                       uuid, zone))

struct EmailBlocklistStatusListData {
    std::vector<BlocklistStatusData> subjects;
    friend bool operator==(const EmailBlocklistStatusListData&,
                           const EmailBlocklistStatusListData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailBlocklistStatusListData, (), (subjects))

}  // namespace harbrix::api
