#pragma once
// The operations on an environment's domains and domain redirects.

#include "api/client/operation_names.hpp"
#include "model/hosting/domains.hpp"
#include "model/hosting/redirects.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// The errors of most domain writes: a message, the missing object, the rejected fields.
using DomainWriteErrors = Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>;

using HostingDomainIndex =
    Operation<"hostingDomain.index", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/domains",
              Ok<api::HostingDomainPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDomainStore =
    Operation<"hostingDomain.store", Method::Post, "/c/{company}/hosting/environments/{environmentUuid}/domains",
              Ok<api::HostingDomainPageData, 201>, DomainWriteErrors, Body<api::CreateHostingDomainRequest>>;

using HostingDomainVerify =
    Operation<"hostingDomain.verify", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/verify",
              Ok<api::HostingDomainPageData, 200>, DomainWriteErrors>;

using HostingDomainCheckRouting =
    Operation<"hostingDomain.checkRouting", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/check-routing",
              Ok<api::HostingDomainRoutingCheckData, 200>, DomainWriteErrors>;

using HostingDomainIntended =
    Operation<"hostingDomain.intended", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/intended",
              Ok<api::HostingDomainPageData, 200>, Errors<Message<401>, Message<403>>>;

using HostingDomainMakePrimary =
    Operation<"hostingDomain.makePrimary", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/primary",
              Ok<api::HostingDomainPageData, 200>, DomainWriteErrors>;

using HostingDomainRemove =
    Operation<"hostingDomain.remove", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/remove",
              Ok<api::HostingDomainPageData, 200>, DomainWriteErrors, Body<api::RemoveHostingDomainRequest>>;

using HostingDomainRedirectIndex =
    Operation<"hostingDomainRedirect.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/domain-redirects",
              Ok<api::HostingDomainRedirectPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingDomainRedirectSave =
    Operation<"hostingDomainRedirect.save", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domains/{domainUuid}/redirect",
              Ok<api::HostingDomainRedirectPageData, 200>, DomainWriteErrors,
              Body<api::SaveHostingDomainRedirectRequest>>;

using HostingDomainRedirectDestroy =
    Operation<"hostingDomainRedirect.destroy", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/domain-redirects/{redirectUuid}/remove",
              Ok<api::HostingDomainRedirectPageData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using EnvironmentDomainOperations =
    OperationList<HostingDomainIndex, HostingDomainStore, HostingDomainVerify, HostingDomainCheckRouting,
                  HostingDomainIntended, HostingDomainMakePrimary, HostingDomainRemove,
                  HostingDomainRedirectIndex, HostingDomainRedirectSave, HostingDomainRedirectDestroy>;

}  // namespace harbrix::operations
