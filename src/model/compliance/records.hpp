#pragma once
// The compliance answers beside the checklist: a generated document (also the evidence
// archive), the latest scan of each target, the security-compromise notices, and the member's
// own calendar feed, reminder setting and the public key that verifies evidence archives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// `content` is the standard Base64 of the document's bytes when `encoding` is exactly
// "base64", and the document's own UTF-8 text otherwise.
struct ComplianceDocumentData {
    std::string content;
    std::string contentType;
    std::string encoding;
    std::string filename;  // proposed by the platform; only reported
    friend bool operator==(const ComplianceDocumentData&, const ComplianceDocumentData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceDocumentData, (), (content, contentType, encoding, filename))

enum class ComplianceScanKind : std::uint8_t {
    tls_certificate,
    http_security_headers,
    email_domain,
    image_vulnerabilities,
    exposed_ports
};
constexpr auto wire_words(ComplianceScanKind) {
    return json::words("tls_certificate", "http_security_headers", "email_domain", "image_vulnerabilities",
                       "exposed_ports");
}

enum class ComplianceScanOutcome : std::uint8_t { passed, findings, not_run };
constexpr auto wire_words(ComplianceScanOutcome) { return json::words("passed", "findings", "not_run"); }

struct ComplianceScanFindingData {
    std::string code;
    std::string detail;
    friend bool operator==(const ComplianceScanFindingData&, const ComplianceScanFindingData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceScanFindingData, (), (code, detail))

struct ComplianceScanResultData {
    std::optional<std::string> environmentUuid;
    std::vector<ComplianceScanFindingData> findings;
    ComplianceScanKind kind = ComplianceScanKind::tls_certificate;
    ComplianceScanOutcome outcome = ComplianceScanOutcome::passed;
    std::string scannedAt;
    std::string summary;
    std::string target;
    std::string uuid;
    friend bool operator==(const ComplianceScanResultData&, const ComplianceScanResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceScanResultData, (),
                      (environmentUuid, findings, kind, outcome, scannedAt, summary, target, uuid))

struct ComplianceScanListData {
    std::optional<std::string> lastScannedAt;  // none when the company was never scanned
    std::vector<ComplianceScanResultData> latest;
    friend bool operator==(const ComplianceScanListData&, const ComplianceScanListData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceScanListData, (), (lastScannedAt, latest))

// Written by the platform's operator; the two counts are texts, not numbers.
struct ComplianceCompromiseDetailsData {
    std::string approximateDataSubjects;
    std::string approximateRecords;
    std::optional<std::string> believedFrom;
    std::string contact;
    std::string dataCategories;
    std::string likelyConsequences;
    std::string measuresTaken;
    std::string nature;
    friend bool operator==(const ComplianceCompromiseDetailsData&, const ComplianceCompromiseDetailsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCompromiseDetailsData, (),
                      (approximateDataSubjects, approximateRecords, believedFrom, contact, dataCategories,
                       likelyConsequences, measuresTaken, nature))

struct ComplianceCompromiseData {
    ComplianceCompromiseDetailsData details;
    std::string environmentName;
    std::string environmentUuid;
    std::string raisedAt;
    std::optional<std::string> resolvedAt;  // none while the notice is open
    std::string uuid;
    friend bool operator==(const ComplianceCompromiseData&, const ComplianceCompromiseData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCompromiseData, (),
                      (details, environmentName, environmentUuid, raisedAt, resolvedAt, uuid))

struct ComplianceCompromiseListData {
    std::vector<ComplianceCompromiseData> notices;
    friend bool operator==(const ComplianceCompromiseListData&, const ComplianceCompromiseListData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCompromiseListData, (), (notices))

// A feed never carries its address: only the answer that creates it does.
struct ComplianceCalendarFeedData {
    std::string createdAt;
    std::optional<std::string> lastReadAt;  // none when never read
    std::string uuid;
    friend bool operator==(const ComplianceCalendarFeedData&, const ComplianceCalendarFeedData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCalendarFeedData, (), (createdAt, lastReadAt, uuid))

struct ComplianceCalendarFeedStateData {
    std::optional<ComplianceCalendarFeedData> feed;  // none when the member holds none
    bool reminderEmails = false;
    friend bool operator==(const ComplianceCalendarFeedStateData&, const ComplianceCalendarFeedStateData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCalendarFeedStateData, (), (feed, reminderEmails))

// Each link carries the feed's token, its whole authorization. The one command that creates
// the feed shows them on purpose; a failing read never quotes them.
struct ComplianceCalendarFeedIssuedData {
    static constexpr bool json_quiet = true;
    ComplianceCalendarFeedData feed;
    std::string googleCalendarUrl;
    std::string httpsUrl;
    std::string webcalUrl;
    friend bool operator==(const ComplianceCalendarFeedIssuedData&, const ComplianceCalendarFeedIssuedData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceCalendarFeedIssuedData, (), (feed, googleCalendarUrl, httpsUrl, webcalUrl))

struct ComplianceReminderEmailsRequest {
    bool enabled = false;
    friend bool operator==(const ComplianceReminderEmailsRequest&, const ComplianceReminderEmailsRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceReminderEmailsRequest, (), (enabled))

// Public values: anyone may verify an archive.
struct ComplianceEvidenceSigningKeyData {
    std::string algorithm;
    std::string publicKey;
    friend bool operator==(const ComplianceEvidenceSigningKeyData&, const ComplianceEvidenceSigningKeyData&) = default;
};
BOOST_DESCRIBE_STRUCT(ComplianceEvidenceSigningKeyData, (), (algorithm, publicKey))

}  // namespace harbrix::api
