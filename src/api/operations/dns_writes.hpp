#pragma once
// The changes of a managed zone (publication, handover, signing mode, single record sets, the
// reviewed import and template apply), the zone export, and the company's zone templates.
// Every zone change but publication carries the generation it was made against.

#include "api/client/operation_names.hpp"
#include "model/domains/dns.hpp"
#include "model/domains/dns_requests.hpp"
#include "model/domains/dns_templates.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

// Sent without a body.
using DomainsDnsStore =
    Operation<"domains.dns.store", Method::Post, "/c/{company}/domains/{domainUuid}/dns",
              Ok<api::DnsZoneData, 201>, Errors<Message<401>, Message<403>>>;

using DomainsDnsHandover =
    Operation<"domains.dns.handover", Method::Post,
              "/c/{company}/domains/{domainUuid}/dns/handover", Ok<api::DnsZoneHandoverData, 200>,
              Errors<Message<401>, Message<403>>, Body<api::HandoverDnsZoneRequest>>;

using DomainsDnsDnssec =
    Operation<"domains.dns.dnssec", Method::Put, "/c/{company}/domains/{domainUuid}/dns/dnssec",
              Ok<api::DnsZoneData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::SetDnssecModeRequest>>;

// `format` is never sent: the export comes in the API's default format.
using DomainsDnsExport =
    Operation<"domains.dns.export", Method::Get, "/c/{company}/domains/{domainUuid}/dns/export",
              Ok<api::DnsZoneExportData, 200>, Errors<Message<401>, Message<403>>, Query<"format">>;

using DomainsDnsRecords =
    Operation<"domains.dns.records", Method::Put, "/c/{company}/domains/{domainUuid}/dns/records",
              Ok<api::DnsZoneData, 200>, Errors<Message<401>, Message<403>>,
              Body<api::ReplaceDnsRecordSetRequest>>;

using DomainsDnsRecordsDestroy =
    Operation<"domains.dns.records.destroy", Method::Delete,
              "/c/{company}/domains/{domainUuid}/dns/records", Ok<api::DnsZoneData, 200>,
              Errors<Message<401>, Message<403>>,
              Query<"relativeName", "recordType", "expectedGeneration">>;

using DomainsDnsImport =
    Operation<"domains.dns.import", Method::Post, "/c/{company}/domains/{domainUuid}/dns/import",
              Ok<api::DnsImportApplyData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ApplyDnsImportRequest>>;

using DomainsDnsTemplatesApply =
    Operation<"domains.dns.templates.apply", Method::Post,
              "/c/{company}/domains/{domainUuid}/dns/templates/{templateUuid}/apply",
              Ok<api::DnsImportApplyData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::ApplyDnsZoneTemplateRequest>>;

using DnsTemplatesIndex =
    Operation<"dns-templates.index", Method::Get, "/c/{company}/dns-templates",
              Ok<api::DnsZoneTemplateListData, 200>, Errors<Message<401>, Message<403>>>;

using DnsTemplatesShow =
    Operation<"dns-templates.show", Method::Get, "/c/{company}/dns-templates/{templateUuid}",
              Ok<api::DnsZoneTemplateData, 200>, Errors<Message<401>, Message<403>>>;

using DnsTemplatesStore = Operation<"dns-templates.store", Method::Post,
                                    "/c/{company}/dns-templates", Ok<api::DnsZoneTemplateData, 201>,
                                    Errors<Message<401>, Message<403>, Validation<422>>,
                                    Body<api::StoreDnsZoneTemplateRequest>>;

using DnsTemplatesUpdate =
    Operation<"dns-templates.update", Method::Put, "/c/{company}/dns-templates/{templateUuid}",
              Ok<api::DnsZoneTemplateData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::UpdateDnsZoneTemplateRequest>>;

using DnsTemplatesDestroy =
    Operation<"dns-templates.destroy", Method::Delete, "/c/{company}/dns-templates/{templateUuid}",
              Ok<api::MessageData, 200>, Errors<Message<401>, Message<403>>>;

using DnsTemplatesFromZone =
    Operation<"dns-templates.from-zone", Method::Post, "/c/{company}/dns-templates/from-zone",
              Ok<api::DnsZoneTemplateData, 201>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, Validation<422>>,
              Body<api::SaveDnsZoneTemplateFromZoneRequest>>;

using DnsWriteOperations =
    OperationList<DomainsDnsStore, DomainsDnsHandover, DomainsDnsDnssec, DomainsDnsExport,
                  DomainsDnsRecords, DomainsDnsRecordsDestroy, DomainsDnsImport,
                  DomainsDnsTemplatesApply, DnsTemplatesIndex, DnsTemplatesShow, DnsTemplatesStore,
                  DnsTemplatesUpdate, DnsTemplatesDestroy, DnsTemplatesFromZone>;

}  // namespace harbrix::operations
