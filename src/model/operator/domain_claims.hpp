/*
 * Value records whose members are listed twice, once in the struct and once in
 * BOOST_DESCRIBE_STRUCT, so that generic code can walk them by name. A claim owns its nested
 * records by value, and equality goes through them member by member.
 */
#pragma once
// A domain claim: which company holds a host name, the name's routing as the platform last
// observed it, and the domain records beside it (attestation, service summary, transfer).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/domains/service_summary.hpp"
#include "model/domains/transfer.hpp"

namespace harbrix::api {

struct PlatformDomainRoutingObservationData {
    // No value and an empty string are different states here, and equality tells them apart.
    std::optional<std::string> checkedAt;
    std::optional<std::string> detail;
    std::optional<std::string> lastResult;
    bool ready = false;
    std::string scope;
    friend bool operator==(const PlatformDomainRoutingObservationData&,
                           const PlatformDomainRoutingObservationData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDomainRoutingObservationData, (),
                      (checkedAt, detail, lastResult, ready, scope))

struct PlatformDomainClaimData {
    std::optional<DomainValidationOverrideData> attestation;
    bool claimActive = false;
    std::string claimStatus;
    std::string companyName;
    std::string companySlug;
    std::string hostname;
    // Equality is sensitive to order: the same two observations in reverse make two claims
    // unequal.
    std::vector<PlatformDomainRoutingObservationData> routing;
    DomainServiceSummaryData summary;
    std::optional<DomainTransferData> transfer;
    std::optional<std::string> transferredFromCompanySlug;
    std::string uuid;
    friend bool operator==(const PlatformDomainClaimData&, const PlatformDomainClaimData&) = default;
};
// A member added to the struct but not here still takes part in equality, yet Boost.Describe can't
// report it.
BOOST_DESCRIBE_STRUCT(PlatformDomainClaimData, (),
                      (attestation, claimActive, claimStatus, companyName, companySlug, hostname,
                       routing, summary, transfer, transferredFromCompanySlug, uuid))

}  // namespace harbrix::api
