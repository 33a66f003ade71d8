#include "commands/dns/record_types.hpp"

#include <fmt/format.h>

#include <utility>

#include "core/strings.hpp"
#include "json/record.hpp"

namespace harbrix {

std::string dns_record_type_upper_word(api::DnsRecordType type) {
    return ascii_uppercase(json::wire_word(type));
}


Result<std::vector<RecordSetKey>> collect_zone_record_set_keys(
    const std::vector<api::DnsRecordSetViewData>& sets) {
    std::vector<RecordSetKey> keys;
    keys.reserve(sets.size());
    for (const auto& set : sets) {
        auto type = api::parse_dns_record_type_value(json::Json(ascii_lowercase(set.recordType)));
        if (!type) {
            return make_unusable_failure(failure_format(
                "the zone reports \"{}\", which is not a record type this CLI can copy.",
                set.recordType));
        }
        keys.push_back(RecordSetKey{set.relativeName, *type});
    }
    return keys;
}

std::tuple<std::string_view, std::string_view, std::int64_t> record_set_line_fields(
    const api::PreviewDnsImportRequestRecordSetsItem& set) {
    return {json::wire_word(set.recordType), set.relativeName, set.ttlSeconds};
}

Text format_record_set_line(std::string_view type, std::string_view relative_name, std::int64_t ttl) {
    return text::format("\n  {} {} ttl {}", ascii_uppercase(type), relative_name, ttl);
}

}  // namespace harbrix
