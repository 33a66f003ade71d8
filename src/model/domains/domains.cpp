#include "model/domains/domains.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"

namespace harbrix::api {

Result<DomainData> parse_domain_data(std::string_view body) {
    return json::parse_json_body<DomainData>(body, kDomainsNesting);
}

Result<DomainPageData> parse_domain_page_data(std::string_view body) {
    return json::parse_json_body<DomainPageData>(body, kDomainsNesting);
}

Result<DomainOwnershipCheckData> parse_domain_ownership_check_data(std::string_view body) {
    return json::parse_json_body<DomainOwnershipCheckData>(body, kDomainsNesting);
}

Result<DnsPhysicalPurgeAttestationViewData>
parse_dns_physical_purge_attestation_view_data(std::string_view body) {
    return json::parse_json_body<DnsPhysicalPurgeAttestationViewData>(body, kDomainsNesting);
}

}  // namespace harbrix::api
