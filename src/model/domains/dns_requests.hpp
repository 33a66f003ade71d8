#pragma once
// The request bodies of the zone writes and of a name's reservation, written straight from the
// command's values. The generation member makes a write stand against the zone as it was just
// read; an empty optional member is left out of the body.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/domains/dns.hpp"

namespace harbrix::api {

// The reservation of `domain reserve`: the trimmed, lower-cased name.
struct StoreDomainRequest {
    std::string hostname;
};
BOOST_DESCRIBE_STRUCT(StoreDomainRequest, (), (hostname))

struct HandoverDnsZoneRequest {
    bool confirm = true;
    std::int64_t expectedGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(HandoverDnsZoneRequest, (), (confirm, expectedGeneration))

struct SetDnssecModeRequest {
    std::optional<bool> confirm;
    std::int64_t expectedGeneration = 0;
    std::string mode;  // "signed" or "unsigned"
};
BOOST_DESCRIBE_STRUCT(SetDnssecModeRequest, (), (confirm, expectedGeneration, mode))

struct ReplaceDnsRecordSetRequest {
    std::int64_t expectedGeneration = 0;
    DnsRecordType recordType = DnsRecordType::a;
    std::string relativeName;
    std::int64_t ttlSeconds = 0;
    std::vector<std::string> values;
};
BOOST_DESCRIBE_STRUCT(ReplaceDnsRecordSetRequest, (),
                      (expectedGeneration, recordType, relativeName, ttlSeconds, values))

struct ApplyDnsImportRequest {
    std::optional<std::string> content;
    std::int64_t expectedGeneration = 0;
    std::optional<DnsImportFormat> format;
    std::optional<std::vector<PreviewDnsImportRequestRecordSetsItem>> recordSets;
    std::string reviewToken;
};
BOOST_DESCRIBE_STRUCT(ApplyDnsImportRequest, (),
                      (content, expectedGeneration, format, recordSets, reviewToken))

struct ApplyDnsZoneTemplateRequest {
    std::int64_t expectedGeneration = 0;
    std::string reviewToken;
};
BOOST_DESCRIBE_STRUCT(ApplyDnsZoneTemplateRequest, (), (expectedGeneration, reviewToken))

}  // namespace harbrix::api
