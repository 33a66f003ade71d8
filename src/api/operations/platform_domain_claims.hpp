#pragma once
// The operator's domain claims: one claim read, moved to another company, its ownership
// attested or revoked, and the physical purge of its DNS zone attested or withdrawn.

#include "api/client/operation_names.hpp"
#include "model/domains/claim_requests.hpp"
#include "model/domains/domains.hpp"
#include "model/domains/transfer.hpp"
#include "model/operator/domain_claims.hpp"

namespace harbrix::operations {

using PlatformDomainOwnershipShow =
    Operation<"platformDomainOwnership.show", Method::Get, "/platform/domains/{domain}",
              Ok<api::PlatformDomainClaimData, 200>, Errors<Message<401>, Message<403>, Message<404>>>;

// 201 and 202 are the same success: the move is recorded, whether or not it completed.
using PlatformDomainOwnershipTransfer =
    Operation<"platformDomainOwnership.transfer", Method::Post, "/platform/domains/{domain}/transfer",
              Ok<api::DomainTransferData, 201, 202>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::TransferPlatformDomainOwnershipRequest>>;

using PlatformDomainOwnershipAttest =
    Operation<"platformDomainOwnership.attest", Method::Post, "/platform/domains/{domain}/ownership-attestation",
              Ok<api::PlatformDomainClaimData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Body<api::ReasonRequest>>;

using PlatformDomainOwnershipRevoke =
    Operation<"platformDomainOwnership.revoke", Method::Post,
              "/platform/domains/{domain}/ownership-attestation/revocation", Ok<api::PlatformDomainClaimData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Body<api::ReasonRequest>>;

using PlatformDnsPurgeAttestationStore =
    Operation<"platformDnsPurgeAttestation.store", Method::Post, "/platform/domains/{domain}/dns/purge-attestation",
              Ok<api::DnsPhysicalPurgeAttestationViewData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>,
              Body<api::StorePlatformDnsPurgeAttestationRequest>>;

using PlatformDnsPurgeAttestationRevocation =
    Operation<"platformDnsPurgeAttestation.revocation", Method::Post,
              "/platform/domains/{domain}/dns/purge-attestation/revocation",
              Ok<api::DnsPhysicalPurgeAttestationViewData, 200>,
              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>, Body<api::ReasonRequest>>;

using PlatformDomainClaimOperations =
    OperationList<PlatformDomainOwnershipShow, PlatformDomainOwnershipTransfer, PlatformDomainOwnershipAttest,
                  PlatformDomainOwnershipRevoke, PlatformDnsPurgeAttestationStore,
                  PlatformDnsPurgeAttestationRevocation>;

}  // namespace harbrix::operations
