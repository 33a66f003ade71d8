/*
 * Reads record-set text and record-type values into typed form, with failures carried in the
 * Result.
 */
#include "model/domains/dns.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"

namespace harbrix::api {

Result<PreviewDnsImportRequestRecordSetsItem>
parse_preview_dns_import_request_record_sets_item(std::string_view text) {
    // The domains' nesting setting is passed explicitly; a call without it would not apply it.
    return json::parse_json_body<PreviewDnsImportRequestRecordSetsItem>(text, kDomainsNesting);
}

Result<DnsRecordType> parse_dns_record_type_value(const json::Json& value) {
    return json::convert_json_value<DnsRecordType>(value);
}

}  // namespace harbrix::api
