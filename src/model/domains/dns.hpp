#pragma once
// A domain's DNS zone as the API reports it, with the delegation and DNSSEC observations behind
// it; the record-type words the program itself sends; and the zone's import, export and
// handover answers with the record set a user file or an import preview holds.
//
// The API's own words (statuses, modes, record types in answers) are kept as texts; only the
// record types this program sends are held as `DnsRecordType`. The instants of a DNS response
// and of a parent observation are parsed, so an answer with a malformed one is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class DnsRecordType : std::uint8_t { a, aaaa, cname, mx, txt, srv, caa, ns, ptr, ds };
constexpr auto wire_words(DnsRecordType) {
    return json::words("a", "aaaa", "cname", "mx", "txt", "srv", "caa", "ns", "ptr", "ds");
}

enum class DnsImportFormat : std::uint8_t { bind, csv };
constexpr auto wire_words(DnsImportFormat) { return json::words("bind", "csv"); }

struct AuthoritativeDnsRecordData {
    std::string name;
    std::string presentation;  // the whole record in zone-file form
    std::string section;
    std::int64_t ttl = 0;
    std::string type;
    friend bool operator==(const AuthoritativeDnsRecordData&, const AuthoritativeDnsRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(AuthoritativeDnsRecordData, (), (name, presentation, section, ttl, type))

// One DNS response; the flags are those of the message header.
struct AuthoritativeDnsAnswerData {
    bool authenticData = false;
    bool authoritative = false;
    json::DateTime observedAt;
    std::string questionName;
    std::string questionType;
    std::string rcode;
    std::vector<AuthoritativeDnsRecordData> records;
    bool recursionAvailable = false;
    bool recursionDesired = false;
    bool tcpUsed = false;
    bool truncated = false;
    friend bool operator==(const AuthoritativeDnsAnswerData&, const AuthoritativeDnsAnswerData&) = default;
};
BOOST_DESCRIBE_STRUCT(AuthoritativeDnsAnswerData, (),
                      (authenticData, authoritative, observedAt, questionName, questionType, rcode,
                       records, recursionAvailable, recursionDesired, tcpUsed, truncated))

struct DnsPublicLookupData {
    std::optional<AuthoritativeDnsAnswerData> answer;  // none when no response came
    std::optional<std::string> note;
    bool observed = false;
    friend bool operator==(const DnsPublicLookupData&, const DnsPublicLookupData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsPublicLookupData, (), (answer, note, observed))

struct DnsDsRecordData {
    std::int64_t algorithm = 0;
    std::string digest;
    std::int64_t digestType = 0;
    std::int64_t keyTag = 0;
    friend bool operator==(const DnsDsRecordData&, const DnsDsRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsDsRecordData, (), (algorithm, digest, digestType, keyTag))

struct DnssecStatusData {
    std::vector<DnsDsRecordData> dsRecords;
    std::optional<DnsPublicLookupData> localDnskey;
    std::string mode;
    std::optional<std::string> note;
    bool observed = false;
    std::optional<DnsPublicLookupData> publicDnskey;
    friend bool operator==(const DnssecStatusData&, const DnssecStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnssecStatusData, (),
                      (dsRecords, localDnskey, mode, note, observed, publicDnskey))

struct DnsParentObservationData {
    std::vector<std::string> delegatedNameservers;
    bool delegationAway = false;
    bool delegationObserved = false;
    std::optional<bool> delegationPresent;
    bool dsObserved = false;
    std::optional<std::int64_t> dsPositiveTtlSeconds;
    std::vector<AuthoritativeDnsRecordData> dsRecords;
    bool dsSafe = false;
    std::optional<std::string> note;
    bool observed = false;
    std::optional<json::DateTime> observedAt;
    std::optional<std::string> parentZone;
    std::optional<std::string> sourceDigest;
    friend bool operator==(const DnsParentObservationData&, const DnsParentObservationData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsParentObservationData, (),
                      (delegatedNameservers, delegationAway, delegationObserved, delegationPresent,
                       dsObserved, dsPositiveTtlSeconds, dsRecords, dsSafe, note, observed,
                       observedAt, parentZone, sourceDigest))

struct DnsDelegationData {
    std::string delegation;
    std::optional<bool> delegationPresent;  // none when not determined
    DnssecStatusData dnssec;
    std::optional<std::string> note;
    bool observed = false;
    std::vector<std::string> observedNameservers;
    std::optional<DnsParentObservationData> parent;
    friend bool operator==(const DnsDelegationData&, const DnsDelegationData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsDelegationData, (),
                      (delegation, delegationPresent, dnssec, note, observed, observedNameservers,
                       parent))

struct DnsRecordSetViewData {
    std::string recordType;  // any word the API uses
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const DnsRecordSetViewData&, const DnsRecordSetViewData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsRecordSetViewData, (), (recordType, relativeName, ttlSeconds, values))

struct DnsSigningRemovalData {
    bool automaticRemovalAvailable = false;
    std::string nextAction;
    bool observedUnsigned = false;
    std::vector<std::string> parentDsRecords;
    bool parentObserved = false;
    std::optional<std::string> parentZone;
    std::optional<std::int64_t> previousDsTtlSeconds;
    std::optional<std::string> problem;
    std::string progress;
    std::optional<std::string> waitEndsAt;
    std::optional<std::string> waitStartedAt;
    friend bool operator==(const DnsSigningRemovalData&, const DnsSigningRemovalData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsSigningRemovalData, (),
                      (automaticRemovalAvailable, nextAction, observedUnsigned, parentDsRecords,
                       parentObserved, parentZone, previousDsTtlSeconds, problem, progress,
                       waitEndsAt, waitStartedAt))

struct DnsZoneData {
    bool canManage = false;
    std::optional<DnsDelegationData> delegation;
    std::int64_t desiredGeneration = 0;
    std::string dnssecMode;
    std::string hostname;
    std::optional<std::string> lastAppliedAt;
    std::optional<std::int64_t> lastAppliedGeneration;  // none when the zone was never applied
    std::optional<std::int64_t> lastObservedSoaSerial;
    std::vector<DnsRecordSetViewData> recordSets;
    std::optional<DnsSigningRemovalData> signingRemoval;
    std::string status;
    std::string uuid;
    friend bool operator==(const DnsZoneData&, const DnsZoneData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneData, (),
                      (canManage, delegation, desiredGeneration, dnssecMode, hostname, lastAppliedAt,
                       lastAppliedGeneration, lastObservedSoaSerial, recordSets, signingRemoval,
                       status, uuid))

struct DnsExportCoverageData {
    bool complete = false;
    bool includesPublicDnssec = false;
    std::optional<std::string> note;
    bool onlineDnssecOmitted = false;
    bool providerSigned = false;
    std::int64_t recordCount = 0;
    std::int64_t recordSetCount = 0;
    friend bool operator==(const DnsExportCoverageData&, const DnsExportCoverageData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsExportCoverageData, (),
                      (complete, includesPublicDnssec, note, onlineDnssecOmitted, providerSigned,
                       recordCount, recordSetCount))

struct DnsImportChangeData {
    std::string classification;
    std::optional<std::string> reason;
    std::string recordType;  // as the API gives it, not held to the program's own words
    std::string relativeName;
    std::vector<std::string> servedValues;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const DnsImportChangeData&, const DnsImportChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsImportChangeData, (),
                      (classification, reason, recordType, relativeName, servedValues, ttlSeconds,
                       values))

struct DnsImportExcludedRecordData {
    std::int64_t line = 0;
    std::string ownerName;
    std::string reason;
    std::string recordType;
    friend bool operator==(const DnsImportExcludedRecordData&, const DnsImportExcludedRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsImportExcludedRecordData, (), (line, ownerName, reason, recordType))

struct DnsImportPreviewData {
    std::vector<DnsImportChangeData> changes;
    DnsExportCoverageData coverage;
    std::vector<DnsImportExcludedRecordData> excluded;
    std::int64_t generation = 0;
    std::string hostname;
    std::string reviewToken;  // carried back by the import that confirms this preview
    std::string source;
    std::string zoneUuid;
    friend bool operator==(const DnsImportPreviewData&, const DnsImportPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsImportPreviewData, (),
                      (changes, coverage, excluded, generation, hostname, reviewToken, source,
                       zoneUuid))

struct DnsImportApplyData {
    std::int64_t generation = 0;
    bool queued = false;
    std::vector<std::string> recordSets;  // one text per recorded set
    std::string zoneUuid;
    friend bool operator==(const DnsImportApplyData&, const DnsImportApplyData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsImportApplyData, (), (generation, queued, recordSets, zoneUuid))

struct DnsZoneExportData {
    DnsExportCoverageData coverage;
    std::string filename;  // the name the API proposes for the export
    std::string format;
    std::int64_t generation = 0;
    std::string mediaType;
    std::string source;
    std::string zoneText;
    friend bool operator==(const DnsZoneExportData&, const DnsZoneExportData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneExportData, (),
                      (coverage, filename, format, generation, mediaType, source, zoneText))

struct DnsZoneHandoverData {
    std::string hostname;
    std::vector<std::string> nameservers;
    std::string status;
    std::vector<std::string> steps;
    bool stopApplies = false;
    std::string uuid;
    friend bool operator==(const DnsZoneHandoverData&, const DnsZoneHandoverData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsZoneHandoverData, (),
                      (hostname, nameservers, status, steps, stopApplies, uuid))

// One record set as a user file, a template file or an import preview gives it.
struct PreviewDnsImportRequestRecordSetsItem {
    DnsRecordType recordType = DnsRecordType::a;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    friend bool operator==(const PreviewDnsImportRequestRecordSetsItem&,
                           const PreviewDnsImportRequestRecordSetsItem&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewDnsImportRequestRecordSetsItem, (),
                      (recordType, relativeName, ttlSeconds, values))

// Each member is sent only when set; none set is `{}`.
struct PreviewDnsImportRequest {
    std::optional<std::string> content;  // the zone text to import
    std::optional<DnsImportFormat> format;
    std::optional<std::vector<PreviewDnsImportRequestRecordSetsItem>> recordSets;
    friend bool operator==(const PreviewDnsImportRequest&, const PreviewDnsImportRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(PreviewDnsImportRequest, (), (content, format, recordSets))

// A record-set file, read whole.
Result<PreviewDnsImportRequestRecordSetsItem>
parse_preview_dns_import_request_record_sets_item(std::string_view text);

// A record type given as its word or as an object whose one member names it and holds null.
Result<DnsRecordType> parse_dns_record_type_value(const json::Json& value);

}  // namespace harbrix::api
