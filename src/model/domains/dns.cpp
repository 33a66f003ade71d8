#include "model/domains/dns.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<PreviewDnsImportRequestRecordSetsItem>
parse_preview_dns_import_request_record_sets_item(std::string_view text) {
    return json::parse_json_body<PreviewDnsImportRequestRecordSetsItem>(text, kDomainsNesting);
}

Result<DnsRecordType> parse_dns_record_type_value(const json::Json& value) {
    return json::convert_json_value<DnsRecordType>(value);
}

std::string write_preview_dns_import_request_json(const PreviewDnsImportRequest& request) {
    return json::write_request_json(request);
}

void write_dns_public_lookup_field_pretty_json(json::Json& object, std::string_view name,
                                               const std::optional<DnsPublicLookupData>& lookup) {
    object[std::string(name)] = json::to_json_value(lookup);
}

void write_dns_record_list_field_pretty_json(json::Json& object, std::string_view name,
                                             const std::vector<AuthoritativeDnsRecordData>& records) {
    object[std::string(name)] = json::to_json_value(records);
}

void write_dns_export_coverage_field_pretty_json(json::Json& object,
                                                 const DnsExportCoverageData& coverage) {
    object["coverage"] = json::to_json_value(coverage);
}

}  // namespace harbrix::api
