#pragma once
// The bodies of the operator's domain-claim writes: a move to another company, the one-member
// reason of the attestation writes, and the evidence of a physically purged DNS zone.

#include <cstdint>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

struct TransferPlatformDomainOwnershipRequest {
    std::string company;  // the receiving company's slug
    std::string reason;
    friend bool operator==(const TransferPlatformDomainOwnershipRequest&,
                           const TransferPlatformDomainOwnershipRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(TransferPlatformDomainOwnershipRequest, (), (company, reason))

// {"reason": ...}: ownership attestation, its revocation and the purge-attestation withdrawal.
struct ReasonRequest {
    std::string reason;
    friend bool operator==(const ReasonRequest&, const ReasonRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReasonRequest, (), (reason))

// The two instants are already converted to UTC text by the caller.
struct StorePlatformDnsPurgeAttestationRequest {
    std::string basis;
    std::string evidenceReference;
    std::int64_t expectedGeneration = 0;
    std::string expiresAt;
    std::string observedAt;
    std::string parentZone;
    std::string providerAccount;
    std::string providerZone;
    friend bool operator==(const StorePlatformDnsPurgeAttestationRequest&,
                           const StorePlatformDnsPurgeAttestationRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePlatformDnsPurgeAttestationRequest, (),
                      (basis, evidenceReference, expectedGeneration, expiresAt, observedAt,
                       parentZone, providerAccount, providerZone))

}  // namespace harbrix::api
