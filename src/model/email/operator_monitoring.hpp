/*
 * Plain value records that mirror nested JSON objects. Each owns its strings and lists, compares
 * member by member through a defaulted ==, and is followed by a BOOST_DESCRIBE_STRUCT line that
 * lists its members for compile-time reflection. Inner types stand before the outer ones that hold
 * them: the signals hold a queue snapshot and refusal counts, and the Postmaster status holds
 * reports that hold metrics. An optional member keeps an absent value apart from false, zero or
 * empty text.
 */
#pragma once
// The operators' views of the mail service's health: the native signals of the platform's own
// mail system with its queue, the outcome of replaying a DMARC aggregate report, the mailboxes
// that collect DMARC reports and Yahoo complaint feedback, and the Google Postmaster reports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// Refusals of one policy `category` and `reason`.
struct NativeMailSignalCountData {
    std::string category;
    std::int64_t events = 0;
    std::string reason;
    friend bool operator==(const NativeMailSignalCountData&,
                           const NativeMailSignalCountData&) = default;
};
// The member list is kept by hand: a member added to the struct but not here still counts in ==,
// yet code that walks the description does not see it. The empty parentheses say there are no base
// classes.
BOOST_DESCRIBE_STRUCT(NativeMailSignalCountData, (), (category, events, reason))

// `state` is the API's own word.
struct MailQueueSnapshotData {
    // Absent is not zero: an empty optional is unequal to one holding 0, so a count that was not
    // given cannot pass for an empty queue.
    std::optional<std::int64_t> oldestQueuedAgeSeconds;
    std::optional<std::int64_t> queuedMessages;
    std::optional<std::string> reason;
    // Not optional, unlike the readings above: 0 is also the value of a default-built record.
    std::int64_t snapshotAgeSeconds = 0;
    std::string state;
    friend bool operator==(const MailQueueSnapshotData&, const MailQueueSnapshotData&) = default;
};
BOOST_DESCRIBE_STRUCT(MailQueueSnapshotData, (),
                      (oldestQueuedAgeSeconds, queuedMessages, reason, snapshotAgeSeconds, state))

// The signals over the window from `start` to `end`; `source`, `status` and `trafficScope` are
// the API's own words.
struct NativeMailSignalData {
    std::optional<std::int64_t> authenticatedAcceptedSubmissions;
    std::optional<std::int64_t> delayObservations;
    std::string detail;
    std::string end;
    // Two levels can be absent: the snapshot as a whole, and the counts inside a snapshot that is
    // present. Test both before using a count.
    std::optional<MailQueueSnapshotData> mailQueue;
    std::optional<double> maxObservedTransportDelaySeconds;
    std::string observedAt;
    // Order matters to ==: the same refusals listed in another order make two signal records
    // unequal.
    std::vector<NativeMailSignalCountData> policyRefusals;
    std::string source;
    std::string start;
    std::string status;
    std::string trafficScope;
    // The three attempt counts are absent independently of each other. Using 0 for a missing one
    // would make a sum look complete when it is not.
    std::optional<std::int64_t> transportBouncedAttempts;
    std::optional<std::int64_t> transportDeferredAttempts;
    std::optional<std::int64_t> transportSentAttempts;
    friend bool operator==(const NativeMailSignalData&, const NativeMailSignalData&) = default;
};
BOOST_DESCRIBE_STRUCT(NativeMailSignalData, (),
                      (authenticatedAcceptedSubmissions, delayObservations, detail, end,
                       mailQueue, maxObservedTransportDelaySeconds, observedAt, policyRefusals,
                       source, start, status, trafficScope, transportBouncedAttempts,
                       transportDeferredAttempts, transportSentAttempts))

struct DmarcIngestionOutcomeData {
    // The type does not tie these flags to each other or to `status`, so do not derive one from
    // another.
    bool conflict = false;
    bool duplicate = false;
    std::optional<std::string> reason;
    std::int64_t recordCount = 0;
    // The braces give a default-built record a definite value; a bare enumeration member would be
    // indeterminate, and == would read it.
    DmarcIngestionStatus status{};
    std::string uuid;
    friend bool operator==(const DmarcIngestionOutcomeData&,
                           const DmarcIngestionOutcomeData&) = default;
};
BOOST_DESCRIBE_STRUCT(DmarcIngestionOutcomeData, (),
                      (conflict, duplicate, reason, recordCount, status, uuid))

// A mailbox that may be chosen to collect reports or feedback.
struct EmailDmarcEligibleMailboxData {
    std::string address;
    std::string uuid;
    friend bool operator==(const EmailDmarcEligibleMailboxData&,
                           const EmailDmarcEligibleMailboxData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDmarcEligibleMailboxData, (), (address, uuid))

// The poller of the reporting mailbox.
struct DmarcCollectorStatusData {
    std::optional<std::string> lastError;
    std::optional<std::string> lastPolledAt;
    // IMAP UIDs start at 1, so 0 names no message. They are unsigned 32-bit numbers, up to
    // 4294967295, which fits here but not in a signed 32-bit integer.
    std::int64_t lastProcessedUid = 0;
    std::optional<std::string> lastSuccessAt;
    // An IMAP UID has meaning only under its mailbox's UIDVALIDITY. When that value changes, the
    // same UID may name another message, so `lastProcessedUid` values compare only under an equal
    // one.
    std::optional<std::int64_t> uidValidity;
    friend bool operator==(const DmarcCollectorStatusData&,
                           const DmarcCollectorStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(DmarcCollectorStatusData, (),
                      (lastError, lastPolledAt, lastProcessedUid, lastSuccessAt, uidValidity))

struct EmailDmarcReportingSettingsData {
    // Empty means no collector status at all, unlike a status whose own times and error are empty.
    std::optional<DmarcCollectorStatusData> collector;
    std::vector<EmailDmarcEligibleMailboxData> eligibleMailboxes;
    bool enabled = false;
    // Address and UUID are separate optionals: the type does not promise that having one means
    // having the other.
    std::optional<std::string> mailboxAddress;
    std::optional<std::string> mailboxUuid;
    bool pollingEnabled = false;
    friend bool operator==(const EmailDmarcReportingSettingsData&,
                           const EmailDmarcReportingSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDmarcReportingSettingsData, (),
                      (collector, eligibleMailboxes, enabled, mailboxAddress, mailboxUuid,
                       pollingEnabled))

// `status` is the API's own word.
struct YahooFeedbackSettingsData {
    std::vector<EmailDmarcEligibleMailboxData> eligibleMailboxes;
    bool enabled = false;
    // The poller's fields lie directly in this record, not in a nested optional as for DMARC, so
    // no single member tells that poller status is absent.
    std::optional<std::string> lastComplaintAt;
    std::optional<std::string> lastError;
    std::optional<std::string> lastPolledAt;
    std::int64_t lastProcessedUid = 0;
    std::optional<std::string> lastRejectedAt;
    std::optional<std::string> lastRejectionReason;
    std::optional<std::string> lastSuccessAt;
    std::optional<std::string> mailboxAddress;
    std::optional<std::string> mailboxUuid;
    bool pollingEnabled = false;
    std::string status;
    std::optional<std::int64_t> uidValidity;
    friend bool operator==(const YahooFeedbackSettingsData&,
                           const YahooFeedbackSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(YahooFeedbackSettingsData, (),
                      (eligibleMailboxes, enabled, lastComplaintAt, lastError, lastPolledAt,
                       lastProcessedUid, lastRejectedAt, lastRejectionReason, lastSuccessAt,
                       mailboxAddress, mailboxUuid, pollingEnabled, status, uidValidity))

struct GooglePostmasterMetricData {
    std::string date;
    std::string metric;
    // Compared exactly, with no tolerance: a value computed as 0.1 + 0.2 is unequal to 0.3.
    double value = 0.0;
    friend bool operator==(const GooglePostmasterMetricData&,
                           const GooglePostmasterMetricData&) = default;
};
BOOST_DESCRIBE_STRUCT(GooglePostmasterMetricData, (), (date, metric, value))

// One domain's report from `startDate` to `endDate`; `denominator` is the API's text, not a
// number.
struct GooglePostmasterReportData {
    std::string checkedAt;
    std::string denominator;
    std::string domain;
    std::string endDate;
    // The type allows an error beside filled `metrics`, so an empty list is no substitute for
    // testing this member.
    std::optional<std::string> error;
    std::vector<GooglePostmasterMetricData> metrics;
    std::optional<std::int64_t> sampleSize;
    std::string startDate;
    std::string status;
    friend bool operator==(const GooglePostmasterReportData&,
                           const GooglePostmasterReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(GooglePostmasterReportData, (),
                      (checkedAt, denominator, domain, endDate, error, metrics, sampleSize,
                       startDate, status))

struct GooglePostmasterStatusData {
    // Independent of `reports`: the record can hold reports while this is false.
    bool pollingEnabled = false;
    std::vector<GooglePostmasterReportData> reports;
    friend bool operator==(const GooglePostmasterStatusData&,
                           const GooglePostmasterStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(GooglePostmasterStatusData, (), (pollingEnabled, reports))

}  // namespace harbrix::api
