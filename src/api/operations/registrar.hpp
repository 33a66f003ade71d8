#pragma once
// The registrar's view of a company's domain names, the paid operations made against a quote,
// the smaller registrar writes, and the company's saved registrant contacts.

#include "api/client/operation_names.hpp"
#include "model/domains/registrar.hpp"
#include "model/domains/registrar_requests.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using DomainsRegistrarShow =
    Operation<"domains.registrar.show", Method::Get, "/c/{company}/domains/{domainUuid}/registrar",
              Ok<api::RegistrarStatusData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using DomainsRegistrarRequestHistoryIndex =
    Operation<"domains.registrar.request-history.index", Method::Get,
              "/c/{company}/domains/{domainUuid}/registrar/request-history",
              Ok<api::RegistrarRequestHistoryData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>, Query<"page">>;

// A check, not a paid retry: sent without a body.
using DomainsRegistrarRefresh =
    Operation<"domains.registrar.refresh", Method::Post, "/c/{company}/domains/{domainUuid}/registrar/refresh",
              Ok<api::RegistrarStatusData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using DomainsRegistrarQuote =
    Operation<"domains.registrar.quote", Method::Post, "/c/{company}/domains/{domainUuid}/registrar/quote",
              Ok<api::RegistrarQuoteData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>,
                     On<502, api::MessageData>, On<503, api::MessageData>>,
              Body<api::RegistrarQuoteRequest>>;

using DomainsRegistrarOperationsStore =
    Operation<"domains.registrar.operations.store", Method::Post,
              "/c/{company}/domains/{domainUuid}/registrar/operations", Ok<api::RegistrarOperationData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarOperationRequest>, CarriesCredentials>;

using DomainsRegistrarOperationsSupersedeTransfer =
    Operation<"domains.registrar.operations.supersede-transfer", Method::Post,
              "/c/{company}/domains/{domainUuid}/registrar/operations/{operationUuid}/supersede-transfer",
              Ok<api::RegistrarOperationData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarSupersedeTransferRequest>>;

using DomainsRegistrarAutorenewStore =
    Operation<"domains.registrar.autorenew.store", Method::Post,
              "/c/{company}/domains/{domainUuid}/registrar/autorenew", Ok<api::RegistrarStatusData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarAutorenewRequest>>;

using DomainsRegistrarNameserversStore =
    Operation<"domains.registrar.nameservers.store", Method::Post,
              "/c/{company}/domains/{domainUuid}/registrar/nameservers", Ok<api::RegistrarOperationData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarNameserversRequest>>;

using DomainsRegistrarSetupIntentStore =
    Operation<"domains.registrar.setup-intent.store", Method::Post,
              "/c/{company}/domains/{domainUuid}/registrar/setup-intent", Ok<api::RegistrarSetupIntentData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarSetupIntentRequest>>;

using RegistrarContactsIndex =
    Operation<"registrar.contacts.index", Method::Get, "/c/{company}/registrar/contacts",
              Ok<api::RegistrarContactPageData, 200>, Errors<Message<401>, Message<403>>, Query<"perPage", "page">>;

using RegistrarContactsShow =
    Operation<"registrar.contacts.show", Method::Get, "/c/{company}/registrar/contacts/{contactUuid}",
              Ok<api::RegistrarContactData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using RegistrarContactsStore =
    Operation<"registrar.contacts.store", Method::Post, "/c/{company}/registrar/contacts",
              Ok<api::RegistrarContactData, 201>, Errors<Message<401>, Message<403>, Validation<422>>,
              Body<api::RegistrarContactRequest>>;

using RegistrarContactsUpdate =
    Operation<"registrar.contacts.update", Method::Put, "/c/{company}/registrar/contacts/{contactUuid}",
              Ok<api::RegistrarContactData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::RegistrarContactRequest>>;

using RegistrarContactsDestroy =
    Operation<"registrar.contacts.destroy", Method::Delete, "/c/{company}/registrar/contacts/{contactUuid}",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using RegistrarOperations =
    OperationList<DomainsRegistrarShow, DomainsRegistrarRequestHistoryIndex, DomainsRegistrarRefresh,
                  DomainsRegistrarQuote, DomainsRegistrarOperationsStore, DomainsRegistrarOperationsSupersedeTransfer,
                  DomainsRegistrarAutorenewStore, DomainsRegistrarNameserversStore, DomainsRegistrarSetupIntentStore,
                  RegistrarContactsIndex, RegistrarContactsShow, RegistrarContactsStore, RegistrarContactsUpdate,
                  RegistrarContactsDestroy>;

}  // namespace harbrix::operations
