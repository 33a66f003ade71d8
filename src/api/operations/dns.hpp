#pragma once
// The operations that ask what a change of a domain's DNS zone would do without doing it: the
// preview of an import and the preview of applying a zone template.

#include "api/client/operation_names.hpp"
#include "model/domains/dns.hpp"
#include "model/domains/dns_templates.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// Without a body the request carries only `content-length: 0`.
using DomainsDnsImportPreview =
    Operation<"domains.dns.import.preview", Method::Post, "/c/{company}/domains/{domainUuid}/dns/import/preview",
              Ok<api::DnsImportPreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              OptionalBody<api::PreviewDnsImportRequest>>;

using DomainsDnsTemplatesPreview =
    Operation<"domains.dns.templates.preview", Method::Post,
              "/c/{company}/domains/{domainUuid}/dns/templates/{templateUuid}/preview",
              Ok<api::DnsZoneTemplatePreviewData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using DnsOperations = OperationList<DomainsDnsImportPreview, DomainsDnsTemplatesPreview>;

}  // namespace harbrix::operations
