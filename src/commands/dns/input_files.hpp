#pragma once
// The local files of the `dns` group: the record-set and template files (JSON) and the zone
// import file (one `name TTL type value` set per line). Each is read whole, as UTF-8, under
// one size cap; every failure here is the user's to mend and comes before anything is sent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "model/domains/dns.hpp"

namespace harbrix {

inline constexpr std::uint64_t kDnsInputFileLimit = 262144;

// "import line {line}: use "name TTL type value"."
CommandFailure make_import_line_shape_failure(std::int64_t line);

// The whole file as text, under kDnsInputFileLimit (cli::read_utf8_input_file).
Result<std::string> read_dns_input_file(std::string_view path);

// The record sets of an import file's text, in the order each first occurs. Lines gather into
// one set when their names match ignoring ASCII case and their types and TTLs are equal; the set
// keeps the name as first written. `path` names the file when no line holds a set.
Result<std::vector<api::PreviewDnsImportRequestRecordSetsItem>> parse_zone_import_text(
    std::string_view text, std::string_view path);

// read_dns_input_file, then parse_zone_import_text.
Result<std::vector<api::PreviewDnsImportRequestRecordSetsItem>> read_zone_import_file(
    std::string_view path);

// A set read from a JSON file must name itself and hold a TTL of at least 1 and one value; the
// message begins with `label` ("the record set file [{}]", "the template file [{}]").
Status check_record_set_item(const api::PreviewDnsImportRequestRecordSetsItem& set,
                             std::string_view label);

}  // namespace harbrix
