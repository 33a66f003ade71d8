#pragma once
// The read of one domain's DNS zone, for `dns zone` and before the DNS writes, which send back
// the generation they were made against.

#include <cstdint>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/domains/dns.hpp"

namespace harbrix {

// The failure names the domain as typed: "the zone for domain {domain}".
Result<api::DnsZoneData> read_dns_zone(const ApiClient& client, std::string_view company, std::string_view domain);

// The zone's `desiredGeneration`, or the read's failure unchanged.
Result<std::int64_t> read_zone_before_write(const ApiClient& client, std::string_view company,
                                            std::string_view domain);

}  // namespace harbrix
