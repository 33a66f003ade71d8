#pragma once
// A company's domain names: the list and one name, the reservation and release of a name, and
// the re-issue and check of its ownership proof.

#include "api/client/operation_names.hpp"
#include "model/domains/dns_requests.hpp"
#include "model/domains/domains.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using DomainsIndex =
    Operation<"domains.index", Method::Get, "/c/{company}/domains", Ok<api::DomainPageData, 200>,
              Errors<Message<401>, Message<403>, Validation<422>>,
              Query<"page", "perPage", "filter[hostname]">>;

using DomainsShow = Operation<"domains.show", Method::Get, "/c/{company}/domains/{domainUuid}",
                              Ok<api::DomainData, 200>,
                              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

// The answer is a page of names; the reserved one is picked from it by its hostname.
using DomainsStore =
    Operation<"domains.store", Method::Post, "/c/{company}/domains", Ok<api::DomainPageData, 201>,
              Errors<Message<401>, Message<403>, Validation<422>>, Body<api::StoreDomainRequest>>;

using DomainsChallenge =
    Operation<"domains.challenge", Method::Post, "/c/{company}/domains/{domainUuid}/challenge",
              Ok<api::DomainData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

// The answer is a page of names; the released one is picked from it by its uuid.
using DomainsRelease =
    Operation<"domains.release", Method::Post, "/c/{company}/domains/{domainUuid}/release",
              Ok<api::DomainPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using DomainsVerify =
    Operation<"domains.verify", Method::Post, "/c/{company}/domains/{domainUuid}/verify",
              Ok<api::DomainOwnershipCheckData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>>;

using DomainOperations = OperationList<DomainsIndex, DomainsShow, DomainsStore, DomainsChallenge,
                                       DomainsRelease, DomainsVerify>;

}  // namespace harbrix::operations
