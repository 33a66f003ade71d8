#pragma once
// The read of a domain's DNS zone, and the operations that ask what a change of the zone would
// do without doing it: the preview of an import and the preview of applying a zone template.

#include "api/client/operation_names.hpp"
#include "model/domains/dns.hpp"
#include "model/domains/dns_templates.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using DomainsDnsShow =
    Operation<"domains.dns.show", Method::Get, "/c/{company}/domains/{domainUuid}/dns", Ok<api::DnsZoneData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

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

using DnsOperations = OperationList<DomainsDnsShow, DomainsDnsImportPreview, DomainsDnsTemplatesPreview>;

}  // namespace harbrix::operations
