/*
 * Fetches one domain's zone and turns an API error into a failure that names the domain; the
 * narrower read builds on the full one and keeps just the desired generation, which zone writes
 * put in their requests.
 */
#include "commands/dns/zone_read.hpp"

#include <fmt/format.h>

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/dns.hpp"
#include "api/render_error.hpp"

namespace harbrix {

Result<api::DnsZoneData> read_dns_zone(const ApiClient& client, std::string_view company, std::string_view domain) {
    auto zone = client::call<operations::DomainsDnsShow>(client, {company, domain});
    if (!zone) return render_api_error(zone.error(), failure_format("the zone for domain {}", domain));
    return std::move(*zone);
}

Result<std::int64_t> read_zone_before_write(const ApiClient& client, std::string_view company,
                                            std::string_view domain) {
    HARBRIX_TRY(api::DnsZoneData zone, read_dns_zone(client, company, domain));
    return zone.desiredGeneration;
}

}  // namespace harbrix
