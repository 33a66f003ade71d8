/*
 * Gives the template file and the three template request bodies their typed form through the
 * generic JSON reader, so the member types of each struct decide what is accepted. Failures come
 * back in the `Result`.
 */
#include "model/domains/dns_templates.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"

namespace harbrix::api {

// Takes raw text, unlike the converters below, so it also passes `kDomainsNesting`.
Result<TemplateDocument> parse_template_document(std::string_view text) {
    return json::parse_json_body<TemplateDocument>(text, kDomainsNesting);
}

Result<StoreDnsZoneTemplateRequest> convert_value_to_store_dns_zone_template_request(const json::Json& value) {
    return json::convert_json_value<StoreDnsZoneTemplateRequest>(value);
}

Result<UpdateDnsZoneTemplateRequest> convert_value_to_update_dns_zone_template_request(const json::Json& value) {
    return json::convert_json_value<UpdateDnsZoneTemplateRequest>(value);
}

Result<SaveDnsZoneTemplateFromZoneRequest>
convert_value_to_save_dns_zone_template_from_zone_request(const json::Json& value) {
    return json::convert_json_value<SaveDnsZoneTemplateFromZoneRequest>(value);
}

}  // namespace harbrix::api
