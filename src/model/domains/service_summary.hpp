#pragma once
// What the platform runs on one domain name, and an attestation recorded in place of the DNS
// ownership proof. Company domains and the operator's domain claims both carry them.

#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct DomainServiceSummaryData {
    std::optional<std::string> dnsStatus;
    bool managedDns = false;
    std::string placement;
    std::optional<std::string> releaseRefusal;
    bool releaseRefused = false;
    bool websiteAttached = false;
    friend bool operator==(const DomainServiceSummaryData&, const DomainServiceSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainServiceSummaryData, (),
                      (dnsStatus, managedDns, placement, releaseRefusal, releaseRefused,
                       websiteAttached))

struct DomainValidationOverrideData {
    std::string attestedAt;
    std::optional<std::string> attestedByUserUuid;
    std::string basis;
    std::string reason;
    friend bool operator==(const DomainValidationOverrideData&,
                           const DomainValidationOverrideData&) = default;
};
BOOST_DESCRIBE_STRUCT(DomainValidationOverrideData, (),
                      (attestedAt, attestedByUserUuid, basis, reason))

}  // namespace harbrix::api
