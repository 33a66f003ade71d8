#pragma once
// The ten record types as people read them, and the one-line summary of a record set that the
// template writes list in their descriptions. Files and bodies carry the lower-case words; the
// upper-case form is only ever shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/result.hpp"
#include "model/domains/dns.hpp"
#include "output/text.hpp"

namespace harbrix {

// A zone's record set as a template copy names it: its relative name and type.
struct RecordSetKey {
    std::string relativeName;
    api::DnsRecordType recordType = api::DnsRecordType::a;
    friend bool operator==(const RecordSetKey&, const RecordSetKey&) = default;
};

// "A", "AAAA", ... "DS".
std::string dns_record_type_upper_word(api::DnsRecordType type);

// The zone's types lower-cased in ASCII, each one of the ten; the first other type (quoted as
// the zone wrote it) fails the whole walk, so nothing is copied from a zone this CLI cannot
// describe in full.
Result<std::vector<RecordSetKey>> collect_zone_record_set_keys(
    const std::vector<api::DnsRecordSetViewData>& sets);

// The lower-case type word, the relative name and the TTL of a file's record set.
std::tuple<std::string_view, std::string_view, std::int64_t> record_set_line_fields(
    const api::PreviewDnsImportRequestRecordSetsItem& set);

// "\n  {TYPE} {name} ttl {ttl}": several lines concatenated start on a fresh line each.
Text format_record_set_line(std::string_view type, std::string_view relative_name, std::int64_t ttl);

}  // namespace harbrix
