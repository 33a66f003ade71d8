/*
 * Reads a purge attestation from an answer's raw body, with unknown members counted towards the
 * nesting limit.
 */
#include "model/domains/domains.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"

namespace harbrix::api {

Result<DnsPhysicalPurgeAttestationViewData>
parse_dns_physical_purge_attestation_view_data(std::string_view body) {
    return json::parse_json_body<DnsPhysicalPurgeAttestationViewData>(body, kDomainsNesting);
}

}  // namespace harbrix::api
