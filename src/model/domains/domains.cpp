#include "model/domains/domains.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<DomainData> parse_domain_data(std::string_view body) {
    return json::parse_json_body<DomainData>(body);
}

Result<DomainPageData> parse_domain_page_data(std::string_view body) {
    return json::parse_json_body<DomainPageData>(body);
}

Result<DomainOwnershipCheckData> parse_domain_ownership_check_data(std::string_view body) {
    return json::parse_json_body<DomainOwnershipCheckData>(body);
}

Result<DnsPhysicalPurgeAttestationViewData>
parse_dns_physical_purge_attestation_view_data(std::string_view body) {
    return json::parse_json_body<DnsPhysicalPurgeAttestationViewData>(body);
}

}  // namespace harbrix::api
