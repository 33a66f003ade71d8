#include "model/domains/dns_templates.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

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

std::string write_store_dns_zone_template_request_json(const StoreDnsZoneTemplateRequest& request) {
    return json::write_request_json(request);
}

std::string write_update_dns_zone_template_request_json(const UpdateDnsZoneTemplateRequest& request) {
    return json::write_request_json(request);
}

std::string write_save_dns_zone_template_from_zone_request_json(
    const SaveDnsZoneTemplateFromZoneRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
