#pragma once
// A company's domain names: each name with its ownership proof, what the signed-in account may
// do with it and which platform services use it; a page of them; the outcome of one ownership
// check; and an operator's attestation that a zone's records are gone at the DNS provider.
//
// The API's words (`status`, `placement`, `result`, `basis`) are kept as texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/domains/hosting_domain_record.hpp"
#include "model/domains/service_summary.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

struct DomainData {
    std::optional<bool> canManageDns;
    std::optional<bool> canManageDomain;
    std::optional<bool> canViewDns;
    std::optional<bool> canViewDomain;
    std::optional<std::string> expiresAt;
    std::string hostname;
    std::optional<std::string> lastCheckDetail;
    std::optional<std::string> lastCheckedAt;
    std::optional<HostingDomainRecordData> ownershipRecord;  // none until the API issues one
    bool proofCurrent = false;
    std::string status;
    std::string statusName;
    DomainServiceSummaryData summary;
    std::string uuid;
    std::optional<DomainValidationOverrideData> validationOverride;
    std::optional<std::string> verifiedAt;
    std::optional<std::string> verifiedThrough;
    friend bool operator==(const DomainData&, const DomainData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainData, (),
                      (canManageDns, canManageDomain, canViewDns, canViewDomain, expiresAt, hostname,
                       lastCheckDetail, lastCheckedAt, ownershipRecord, proofCurrent, status,
                       statusName, summary, uuid, validationOverride, verifiedAt, verifiedThrough))

struct DomainPageData {
    bool canManage = false;
    std::optional<std::string> claimedDomainUuid;  // the name the answering write claimed
    std::string companySlug;
    std::vector<DomainData> domains;
    PageMetaData meta;
    friend bool operator==(const DomainPageData&, const DomainPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainPageData, (), (canManage, claimedDomainUuid, companySlug, domains, meta))

struct DomainOwnershipCheckData {
    std::string checkedAt;
    std::string detail;
    std::string domainUuid;
    std::string hostname;
    bool matched = false;
    std::string result;
    std::string resultName;
    std::optional<std::string> verifiedAt;
    friend bool operator==(const DomainOwnershipCheckData&, const DomainOwnershipCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainOwnershipCheckData, (),
                      (checkedAt, detail, domainUuid, hostname, matched, result, resultName,
                       verifiedAt))

struct DnsPhysicalPurgeAttestationViewData {
    bool current = false;
    std::int64_t desiredGeneration = 0;  // the zone generation the observation was made against
    std::optional<std::string> expiresAt;
    std::string hostname;
    std::optional<std::string> observedAt;
    std::string zoneUuid;
    friend bool operator==(const DnsPhysicalPurgeAttestationViewData&,
                           const DnsPhysicalPurgeAttestationViewData&) = default;
};
BOOST_DESCRIBE_STRUCT(DnsPhysicalPurgeAttestationViewData, (),
                      (current, desiredGeneration, expiresAt, hostname, observedAt, zoneUuid))

Result<DnsPhysicalPurgeAttestationViewData>
parse_dns_physical_purge_attestation_view_data(std::string_view body);

}  // namespace harbrix::api
