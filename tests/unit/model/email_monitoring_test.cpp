// The monitoring of mail names (DMARC summaries, switches, blocklists), recipient suppressions,
// and the operators' views of the mail system.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/email/monitoring.hpp"
#include "model/email/operator_monitoring.hpp"
#include "model/email/suppressions.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_monitoring_test {

using namespace api;
using golden::expect_golden;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::PresenceCase;
using record_checks::read_outcome;
using record_checks::required_members;

// A name with reports (a day in array form, a source whose declared-sender flag is unknown, an
// unknown member) and a name without any.
TEST(EmailMonitoringRecords, ADmarcSummaryPrintsTheGoldenDocument) {
    // The value that was read comes back from the golden check, so the lines below can tell an
    // absent member from one that is false or zero.
    auto list = expect_golden<record_checks::read_body<api::EmailDomainDmarcSummaryListData>>("email_dmarc_summary");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->domains.size(), 2U);
    // A reference into `list`, which outlives it. The count above has to hold before the first
    // element is taken.
    const EmailDomainDmarcSummaryData& shop = list->domains[0];
    ASSERT_EQ(shop.daily.size(), 2U);
    EXPECT_EQ(shop.daily[1].reportCount, 1);
    ASSERT_EQ(shop.senderSources.size(), 2U);
    // An optional compared with `true` has to be both present and true.
    EXPECT_EQ(shop.senderSources[0].declaredOutboundSender, true);
    // Here the optional itself is tested, so this passes when the flag is absent. A flag that is
    // present with the value false would fail the check.
    EXPECT_FALSE(shop.senderSources[1].declaredOutboundSender);
    // `reportsAbsent` is a required flag, so this looks at its value, while the next line is about
    // the presence of an optional time.
    EXPECT_TRUE(list->domains[1].reportsAbsent);
    EXPECT_FALSE(list->domains[1].lastReceivedAt);
}

// Each call names a record type and hands it a document to read and write again, mixing filled
// members, explicit nulls and nested records. A member added to one of these records is covered
// here once it is added to the document.
TEST(EmailMonitoringRecords, OperatorViewsReadAndWriteBack) {
    // The delay of `2.5` has to be held as a fraction, whereas the counters beside it are
    // integers. The queue and the refusals are records of their own, so their members go through
    // the round trip as well.
    expect_reads_and_writes_back<NativeMailSignalData>(R"({
        "authenticatedAcceptedSubmissions": 1840, "delayObservations": 3, "detail": "Queue draining.",
        "end": "2026-12-17T09:00:00Z",
        "mailQueue": {"oldestQueuedAgeSeconds": 420, "queuedMessages": 17, "reason": null,
                      "snapshotAgeSeconds": 30, "state": "draining"},
        "maxObservedTransportDelaySeconds": 2.5, "observedAt": "2026-12-17T09:00:30Z",
        "policyRefusals": [{"category": "rate", "events": 4, "reason": "per-sender limit"}],
        "source": "mta", "start": "2026-12-17T08:00:00Z", "status": "degraded", "trafficScope": "outbound",
        "transportBouncedAttempts": 2, "transportDeferredAttempts": 9, "transportSentAttempts": 1829})");
    // `uidValidity` is 4294967296, which is 2 to the power of 32 and one more than an unsigned
    // 32-bit integer can hold. Narrowing the field would break this document.
    expect_reads_and_writes_back<YahooFeedbackSettingsData>(R"({
        "eligibleMailboxes": [{"address": "fbl@harbrix.example", "uuid": "m"}], "enabled": true,
        "lastComplaintAt": null, "lastError": null, "lastPolledAt": "2026-12-17T08:55:00Z",
        "lastProcessedUid": 4411, "lastRejectedAt": null, "lastRejectionReason": null,
        "lastSuccessAt": "2026-12-17T08:55:00Z", "mailboxAddress": "fbl@harbrix.example",
        "mailboxUuid": "m", "pollingEnabled": true, "status": "polling", "uidValidity": 4294967296})");
    // In the collector `lastProcessedUid` is 0 while its neighbours are `null`. That number is
    // required, as a row of the failure table shows, so zero is a value here and not a sign of
    // absence.
    expect_reads_and_writes_back<EmailDmarcReportingSettingsData>(R"({
        "collector": {"lastError": null, "lastPolledAt": null, "lastProcessedUid": 0,
                      "lastSuccessAt": null, "uidValidity": null},
        "eligibleMailboxes": [], "enabled": false, "mailboxAddress": null, "mailboxUuid": null,
        "pollingEnabled": false})");
    // Metric values are fractions such as `0.0012`, while `sampleSize` beside them is a whole
    // number. The `metrics` list sits two levels deep, inside a report inside the status.
    expect_reads_and_writes_back<GooglePostmasterStatusData>(R"({
        "pollingEnabled": true,
        "reports": [{"checkedAt": "2026-12-17T06:00:00Z", "denominator": "all traffic", "domain": "shop.example",
                     "endDate": "2026-12-16", "error": null,
                     "metrics": [{"date": "2026-12-16", "metric": "spamRate", "value": 0.0012}],
                     "sampleSize": 5000, "startDate": "2026-12-16", "status": "ok"}]})");
    // `acknowledgedAt`, `historicalListing` and `mutedUntil` are `null` here; the presence table
    // below has them among the members that may also be left out.
    expect_reads_and_writes_back<EmailBlocklistStatusListData>(R"({"subjects": [
        {"acknowledgedAt": null, "active": true, "category": "ip", "historicalListing": null,
         "incidentUuid": "i", "lastAttemptAt": "2026-12-17T08:00:00Z", "lastSuccessAt": "2026-12-17T08:00:00Z",
         "mutedUntil": null, "pending": false, "stale": false, "status": "listed",
         "subject": "198.51.100.7", "uuid": "b", "zone": "zen.spamhaus.example"}]})");
    // The reason is a record with two members. `slug` must be one of a fixed set of words, which
    // the failure table lists, so `Hard bounce` and `hard-bounce` are not interchangeable.
    expect_reads_and_writes_back<EmailRecipientSuppressionListData>(R"({"items": [
        {"address": "gone@elsewhere.example", "reason": {"name": "Hard bounce", "slug": "hard-bounce"},
         "releasedAt": null, "sourceMessageUuid": "s", "suppressedAt": "2026-12-10T10:00:00Z", "uuid": "u"}]})");
}

// Names in a document but not in its last string may be absent. For a mail signal that covers the
// counters, the queue and the delay, but not `policyRefusals`, which must be there even when
// empty. A sender source may lack `declaredOutboundSender`, `headerFrom` and `sourceIp`, which is
// what lets the golden summary leave the flag unknown. A queue snapshot needs just its age and its
// state. Of the two UID numbers in the Yahoo settings, `lastProcessedUid` is required and
// `uidValidity` is not.
const PresenceCase presence[] = {
    {required_members<EmailDomainDmarcSummaryData>,
     R"({"conflictingReports":0,"daily":[],"dmarcEnabled":true,"forwardingOverrideMessages":0,"hostname":"h","lastProcessedAt":"p","lastReceivedAt":"r","reportIntervalBegin":"b","reportIntervalEnd":"e","reportsAbsent":false,"senderSources":[],"suggestedActions":[],"uuid":"u"})",
     "conflictingReports daily dmarcEnabled forwardingOverrideMessages hostname reportsAbsent senderSources suggestedActions uuid"},
    {required_members<EmailDmarcSenderSourceData>,
     R"({"aligned":true,"declaredOutboundSender":false,"forwardingOverride":false,"headerFrom":"h","messageCount":1,"quarantinedCount":0,"rejectedCount":0,"sourceIp":"i"})",
     "aligned forwardingOverride messageCount quarantinedCount rejectedCount"},
    {required_members<EmailDomainMonitoringSettingsData>,
     R"({"blocklistEnabled":true,"dmarcEnabled":false,"domainUuid":"d","hostname":"h"})",
     "blocklistEnabled dmarcEnabled domainUuid hostname"},
    {required_members<BlocklistStatusData>,
     R"({"acknowledgedAt":"a","active":true,"category":"c","historicalListing":"h","incidentUuid":"i","lastAttemptAt":"t","lastSuccessAt":"s","mutedUntil":"m","pending":false,"stale":false,"status":"s","subject":"s","uuid":"u","zone":"z"})",
     "active category pending stale status subject uuid zone"},
    {required_members<EmailRecipientSuppressionData>,
     R"({"address":"a","reason":{"name":"n","slug":"manual"},"releasedAt":"r","sourceMessageUuid":"s","suppressedAt":"t","uuid":"u"})",
     "address reason suppressedAt uuid"},
    {required_members<NativeMailSignalData>,
     R"({"authenticatedAcceptedSubmissions":1,"delayObservations":1,"detail":"d","end":"e","mailQueue":null,"maxObservedTransportDelaySeconds":1,"observedAt":"o","policyRefusals":[],"source":"s","start":"s","status":"s","trafficScope":"t","transportBouncedAttempts":1,"transportDeferredAttempts":1,"transportSentAttempts":1})",
     "detail end observedAt policyRefusals source start status trafficScope"},
    {required_members<MailQueueSnapshotData>,
     R"({"oldestQueuedAgeSeconds":1,"queuedMessages":1,"reason":"r","snapshotAgeSeconds":1,"state":"s"})",
     "snapshotAgeSeconds state"},
    {required_members<DmarcIngestionOutcomeData>,
     R"({"conflict":false,"duplicate":false,"reason":"r","recordCount":1,"status":"processed","uuid":"u"})",
     "conflict duplicate recordCount status uuid"},
    {required_members<YahooFeedbackSettingsData>,
     R"({"eligibleMailboxes":[],"enabled":true,"lastComplaintAt":"c","lastError":"e","lastPolledAt":"p","lastProcessedUid":1,"lastRejectedAt":"r","lastRejectionReason":"w","lastSuccessAt":"s","mailboxAddress":"a","mailboxUuid":"m","pollingEnabled":true,"status":"s","uidValidity":1})",
     "eligibleMailboxes enabled lastProcessedUid pollingEnabled status"},
    {required_members<GooglePostmasterReportData>,
     R"({"checkedAt":"c","denominator":"d","domain":"d","endDate":"e","error":"x","metrics":[],"sampleSize":1,"startDate":"s","status":"s"})",
     "checkedAt denominator domain endDate metrics startDate status"},
};

TEST(EmailMonitoringRecords, RequireWhatTheAnswersAlwaysCarry) {
    record_checks::expect_required_members(presence);
}

// Readers for the record types that take several rows in the table below; the two types with a
// single row are named in that row.
constexpr auto suppression = read_outcome<api::EmailRecipientSuppressionData>;
constexpr auto signals = read_outcome<api::NativeMailSignalData>;
constexpr auto outcome = read_outcome<api::DmarcIngestionOutcomeData>;
constexpr auto yahoo = read_outcome<api::YahooFeedbackSettingsData>;
constexpr auto postmaster = read_outcome<api::GooglePostmasterStatusData>;
constexpr auto reporting = read_outcome<api::EmailDmarcReportingSettingsData>;

// The fixed part carries the required members of a signal except `policyRefusals`, so a body meant
// to read must add that itself. `more` has to begin with a comma because it follows the last fixed
// member.
std::string signal_with(std::string_view more) {
    return std::string(R"({"detail":"d","end":"e","observedAt":"o","source":"s","start":"s","status":"s","trafficScope":"t")") +
           std::string(more) + "}";
}
// `more` lands inside the one report, ahead of the brackets that close the report, the list and
// the document. The fixed part lacks the required `denominator` and `metrics`, so both callers
// supply them.
std::string report_with(std::string_view more) {
    return std::string(R"({"pollingEnabled":true,"reports":[{"checkedAt":"c","domain":"d","endDate":"e","startDate":"s","status":"s")") +
           std::string(more) + "}]}";
}

// Carries `policyRefusals` because it must read through to the end, as must the exponent form
// below. The last test parses these same two strings for their numbers.
const std::string delay_whole = signal_with(R"(,"maxObservedTransportDelaySeconds":2,"policyRefusals":[])");
const std::string delay_exponent = signal_with(R"(,"maxObservedTransportDelaySeconds":2.5e1,"policyRefusals":[])");
// `policyRefusals` is missing here as well, but the expected failure is the one about the text: a
// wrong value ends the reading before missing members are reported. The next two strings depend on
// the same order.
const std::string delay_text = signal_with(R"(,"maxObservedTransportDelaySeconds":"2.5")");
// `10.0` equals ten, yet the counter takes integers, and the decimal point makes this a floating
// point number.
const std::string sent_fraction = signal_with(R"(,"transportSentAttempts":10.0)");
// The queue has required members of its own, so the failure names `state` and not a member of the
// signal.
const std::string queue_without_state = signal_with(R"(,"mailQueue":{"snapshotAgeSeconds":4})");
const std::string refusal_without_events = signal_with(R"(,"policyRefusals":[{"category":"c","reason":"r"}])");
const std::string numeric_denominator = report_with(R"(,"denominator":100,"metrics":[])");
// `value` must be a number, so the `null` that an optional member would accept is refused.
const std::string null_metric = report_with(R"(,"denominator":"d","metrics":[{"date":"d","metric":"m","value":null}])");

// A slug may be a string or an object with the word as its key and `null` beneath it, as in
// `{"manual":null}`. Values are not converted between kinds: the string `"true"` is no boolean and
// `"7"` no integer. An ingestion outcome takes one of three status words, whereas a signal accepts
// the text `s`. A `null` collector is accepted, but one that is present must bring
// `lastProcessedUid`. For Yahoo the same member fails in two ways, once when missing and once when
// quoted.
const FailureCase failures[] = {
    {R"({"address":"a","reason":{"name":"Complaint","slug":"complaint"},"suppressedAt":"t","uuid":"u"})", suppression, "ok"},
    {R"({"address":"a","reason":{"name":"Manual","slug":{"manual":null}},"releasedAt":null,"suppressedAt":"t","uuid":"u"})", suppression, "ok"},
    {R"({"address":"a","reason":{"name":"Bounce","slug":"soft-bounce"},"suppressedAt":"t","uuid":"u"})", suppression, "unknown variant `soft-bounce`, expected one of `hard-bounce`, `complaint`, `manual`"},
    {R"({"blocklistEnabled":true,"dmarcEnabled":true,"domainUuid":"d"})", read_outcome<api::EmailDomainMonitoringSettingsData>, "missing field `hostname`"},
    {R"({"subjects":[{"active":"true","category":"c","pending":false,"stale":false,"status":"s","subject":"s","uuid":"u","zone":"z"}]})", read_outcome<api::EmailBlocklistStatusListData>, "invalid type: string \"true\", expected a boolean"},
    {delay_whole, signals, "ok"},
    {delay_exponent, signals, "ok"},
    {delay_text, signals, "invalid type: string \"2.5\", expected f64"},
    {sent_fraction, signals, "invalid type: floating point `10.0`, expected i64"},
    {queue_without_state, signals, "missing field `state`"},
    {refusal_without_events, signals, "missing field `events`"},
    {R"({"conflict":false,"duplicate":false,"recordCount":3,"status":"failed","uuid":"u"})", outcome, "unknown variant `failed`, expected one of `pending`, `processed`, `quarantined`"},
    {R"({"conflict":false,"duplicate":true,"recordCount":3,"status":"quarantined","uuid":"u"})", outcome, "ok"},
    {R"({"eligibleMailboxes":[],"enabled":false,"pollingEnabled":false,"status":"off"})", yahoo, "missing field `lastProcessedUid`"},
    {R"({"eligibleMailboxes":[],"enabled":false,"lastProcessedUid":"7","pollingEnabled":false,"status":"off"})", yahoo, "invalid type: string \"7\", expected i64"},
    {numeric_denominator, postmaster, "invalid type: integer `100`, expected a string"},
    {null_metric, postmaster, "invalid type: null, expected f64"},
    {R"({"collector":null,"eligibleMailboxes":[],"enabled":true,"pollingEnabled":true})", reporting, "ok"},
    {R"({"collector":{"lastError":"e"},"eligibleMailboxes":[],"enabled":true,"pollingEnabled":true})", reporting, "missing field `lastProcessedUid`"},
};

TEST(EmailMonitoringRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// The table shows that both spellings read; this test checks the numbers they become.
TEST(EmailMonitoringRecords, ADelayIsANumberInAnyForm) {
    auto whole = json::parse_json_body<api::NativeMailSignalData>(delay_whole);
    auto exponent = json::parse_json_body<api::NativeMailSignalData>(delay_exponent);
    // Both bodies must have read before either is dereferenced.
    ASSERT_TRUE(whole && exponent);
    EXPECT_EQ(whole->maxObservedTransportDelaySeconds, 2.0);
    // `2.5e1` is 2.5 times ten, so 25. This value and the 2.0 above are exact in binary, so plain
    // equality will do without a tolerance.
    EXPECT_EQ(exponent->maxObservedTransportDelaySeconds, 25.0);
}

}  // namespace email_monitoring_test
}  // namespace
}  // namespace harbrix
