#pragma once
// The domain names of an environment: which workload serves each, its ownership proof, whether
// it is only intended or primary, its public reachability with a certificate, and what a check
// of its routing observed. Also the request that attaches a name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/domains/hosting_domain_record.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Whether a name is publicly reachable with a certificate.
struct HostingHostPublicationData {
    bool active = false;
    std::optional<std::string> activeAt;
    bool certificateReady = false;
    std::optional<std::string> checkedAt;
    std::optional<std::string> pendingReason;
    friend bool operator==(const HostingHostPublicationData&, const HostingHostPublicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingHostPublicationData, (),
                      (active, activeAt, certificateReady, checkedAt, pendingReason))

// `status` and `workloadType` are the API's own words, kept as sent; no publication while none
// was recorded; no `routingVerifiedAt` while routing is unchecked.
struct HostingDomainData {
    std::optional<std::string> expiresAt;
    std::string hostname;
    bool isIntended = false;  // recorded before the name resolves
    bool isPrimary = false;
    std::optional<std::string> lastCheckDetail;
    std::optional<std::string> lastCheckedAt;
    std::optional<std::string> ownershipCheckDetail;
    std::optional<HostingHostPublicationData> publication;
    std::vector<HostingDomainRecordData> records;
    std::optional<std::string> releasedAt;
    std::optional<std::string> routingVerifiedAt;
    std::string status;
    std::string statusName;
    std::string uuid;
    std::optional<std::string> verifiedAt;
    std::string workloadName;
    std::string workloadType;
    std::string workloadUuid;
    friend bool operator==(const HostingDomainData&, const HostingDomainData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainData, (),
                      (expiresAt, hostname, isIntended, isPrimary, lastCheckDetail, lastCheckedAt,
                       ownershipCheckDetail, publication, records, releasedAt, routingVerifiedAt,
                       status, statusName, uuid, verifiedAt, workloadName, workloadType,
                       workloadUuid))

// The list and every write but the routing check answer with the environment's whole page.
struct HostingDomainPageData {
    bool canManage = false;
    std::vector<HostingDomainData> domains;
    std::string environmentUuid;
    friend bool operator==(const HostingDomainPageData&, const HostingDomainPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainPageData, (), (canManage, domains, environmentUuid))

struct HostingDomainRoutingCheckData {
    std::vector<std::string> aRecords;
    std::vector<std::string> aaaaRecords;
    std::string checkedAt;
    std::string detail;
    std::string domainUuid;
    std::vector<std::string> expectedAddresses;
    std::string hostname;
    bool lookupError = false;
    std::vector<std::string> observedAddresses;
    bool ready = false;
    std::optional<std::string> routingVerifiedAt;
    std::string targetHostname;
    std::vector<std::string> unreachableAddresses;  // observed but not reachable
    friend bool operator==(const HostingDomainRoutingCheckData&,
                           const HostingDomainRoutingCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDomainRoutingCheckData, (),
                      (aRecords, aaaaRecords, checkedAt, detail, domainUuid, expectedAddresses,
                       hostname, lookupError, observedAddresses, ready, routingVerifiedAt,
                       targetHostname, unreachableAddresses))

// The workload is checked as a UUID before anything is sent. Every member is written, so a name
// not marked intended goes out with `intended` null.
struct CreateHostingDomainRequest {
    std::string hostname;
    json::Nullable<bool> intended;
    json::Uuid workloadUuid;
    friend bool operator==(const CreateHostingDomainRequest&, const CreateHostingDomainRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingDomainRequest, (), (hostname, intended, workloadUuid))

// The body of a domain's removal: whether the environment falls back to its generated hostname.
struct RemoveHostingDomainRequest {
    bool fallBackToGenerated = true;
    friend bool operator==(const RemoveHostingDomainRequest&, const RemoveHostingDomainRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RemoveHostingDomainRequest, (), (fallBackToGenerated))

// The domain-add command's value: the failure's message is the first rule the value broke.
Result<CreateHostingDomainRequest> convert_value_to_create_hosting_domain_request(
    const json::Json& value);

}  // namespace harbrix::api
