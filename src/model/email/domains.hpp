#pragma once
// The email names (domains) attached to the company's mail service: each name's state, the DNS
// records the platform expects in its zone and those a mail client needs, the latest observation
// of each mail check, how inbound mail is routed, and a name's catch-all. The service summary
// lists the names beside the service itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/email/service.hpp"

namespace harbrix::api {

enum class EmailRecipientRouteState : std::uint8_t {
    configured,
    adopted,
    external,
    local,
    foreign,
    unobserved,
};
constexpr auto wire_words(EmailRecipientRouteState) {
    return json::words("configured", "adopted", "external", "local", "foreign", "unobserved");
}

// Which mail check a DNS record serves.
enum class EmailDnsCheck : std::uint8_t { mx, spf, dkim, dmarc };
constexpr auto wire_words(EmailDnsCheck) {
    return json::words("mx", "spf", "dkim", "dmarc");
}

enum class EmailCheckResult : std::uint8_t { pass, fail, unknown, not_applicable };
constexpr auto wire_words(EmailCheckResult) {
    return json::words("pass", "fail", "unknown", "not-applicable");
}

// How inbound mail for a name was last seen to be routed.
struct EmailRecipientRouteStateData {
    std::string observedAt;
    EmailRecipientRouteState state{};
    std::optional<std::string> target;
    friend bool operator==(const EmailRecipientRouteStateData&,
                           const EmailRecipientRouteStateData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailRecipientRouteStateData, (), (observedAt, state, target))

// One record set the platform expects; `recordType` is a DNS type as text and `relativeName`
// the owner name relative to `zoneHostname`.
struct EmailExpectedDnsRecordData {
    EmailDnsCheck check{};
    std::string recordType;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
    std::optional<std::string> zoneHostname;
    friend bool operator==(const EmailExpectedDnsRecordData&,
                           const EmailExpectedDnsRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailExpectedDnsRecordData, (),
                      (check, recordType, relativeName, ttlSeconds, values, zoneHostname))

// A record published for the setup of mail clients; `purpose` is the API's text.
struct EmailClientSetupDnsRecordData {
    std::string purpose;
    std::string recordType;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::string value;
    friend bool operator==(const EmailClientSetupDnsRecordData&,
                           const EmailClientSetupDnsRecordData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailClientSetupDnsRecordData, (),
                      (purpose, recordType, relativeName, ttlSeconds, value))

// A check that has not been observed yet carries its result alone.
struct EmailDomainObservedCheckData {
    EmailDnsCheck check{};
    std::optional<std::string> observedAt;
    std::optional<std::string> observedConfigDigest;
    std::optional<std::int64_t> observedGeneration;
    EmailCheckResult result{};
    friend bool operator==(const EmailDomainObservedCheckData&,
                           const EmailDomainObservedCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainObservedCheckData, (),
                      (check, observedAt, observedConfigDigest, observedGeneration, result))

struct EmailDomainSummaryData {
    std::string backend;
    std::vector<EmailDomainObservedCheckData> checks;
    std::vector<EmailClientSetupDnsRecordData> clientSetupDnsRecords;
    std::int64_t desiredGeneration = 0;
    std::string domainUuid;
    std::vector<EmailExpectedDnsRecordData> expectedDnsRecords;
    std::string hostname;
    std::optional<EmailRecipientRouteStateData> recipientRoute;
    std::optional<std::string> releasedAt;
    std::string status;
    std::string statusName;
    std::string uuid;
    friend bool operator==(const EmailDomainSummaryData&, const EmailDomainSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainSummaryData, (),
                      (backend, checks, clientSetupDnsRecords, desiredGeneration, domainUuid,
                       expectedDnsRecords, hostname, recipientRoute, releasedAt, status,
                       statusName, uuid))

// The company's view of its mail service. The permissions and the enrolment availability are
// left out of the printed answer when the API did not say; a service not yet provisioned is null.
struct EmailServiceSummaryData {
    json::Omittable<bool> canManageEmail;
    json::Omittable<bool> canViewEmail;
    std::vector<EmailDomainSummaryData> domains;
    json::Omittable<EmailEnrollmentAvailabilityData> enrollmentAvailability;
    std::optional<EmailServiceData> service;
    friend bool operator==(const EmailServiceSummaryData&,
                           const EmailServiceSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailServiceSummaryData, (),
                      (canManageEmail, canViewEmail, domains, enrollmentAvailability, service))

// One email name as the name writes answer it.
struct EmailDomainData {
    std::string backend;
    std::int64_t desiredGeneration = 0;
    std::string hostname;
    std::optional<std::string> releasedAt;
    std::string status;
    std::string statusName;
    std::string uuid;
    friend bool operator==(const EmailDomainData&, const EmailDomainData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainData, (),
                      (backend, desiredGeneration, hostname, releasedAt, status, statusName, uuid))

// The catch-all forwards mail for addresses the name does not have; a rule not yet applied has
// no `appliedAt` or `appliedGeneration`.
struct EmailDomainCatchAllData {
    std::optional<std::string> appliedAt;
    std::optional<std::int64_t> appliedGeneration;
    bool canManage = false;
    std::int64_t desiredGeneration = 0;
    std::vector<std::string> destinations;
    std::string emailDomainUuid;
    bool enabled = false;
    friend bool operator==(const EmailDomainCatchAllData&,
                           const EmailDomainCatchAllData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailDomainCatchAllData, (),
                      (appliedAt, appliedGeneration, canManage, desiredGeneration, destinations,
                       emailDomainUuid, enabled))

// Add the member `check` or `result` with its word to an object being built.
void write_email_check_kind_json(json::Json& object, EmailDnsCheck check);
void write_email_check_result_json(json::Json& object, EmailCheckResult result);

}  // namespace harbrix::api
