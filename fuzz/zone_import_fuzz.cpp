// Feeds arbitrary text to the zone-file import reader. Every line it takes lands as one value
// of one record set: the values add up to the lines that are neither blank nor comments, and
// no two sets share a name (ignoring ASCII case), a type and a TTL.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/dns/input_files.hpp"
#include "commands/dns/record_types.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"

namespace {

std::size_t lines_with_records(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = harbrix::utf8::trim_white_space(line);
        if (!line.empty() && line.front() != '#') ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace harbrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto sets = parse_zone_import_text(text, "zone.txt");
    if (!sets) {
        if (sets.failure().message.empty()) std::abort();
        return 0;
    }
    std::size_t values = 0;
    for (std::size_t i = 0; i < sets->size(); ++i) {
        const auto& set = (*sets)[i];
        if (set.relativeName.empty() || set.values.empty()) std::abort();
        for (const auto& value : set.values) {
            if (value.empty()) std::abort();
        }
        values += set.values.size();
        for (std::size_t j = 0; j < i; ++j) {
            const auto& other = (*sets)[j];
            if (other.recordType == set.recordType && other.ttlSeconds == set.ttlSeconds &&
                equals_ignoring_ascii_case(other.relativeName, set.relativeName)) {
                std::abort();
            }
        }
    }
    if (values != lines_with_records(text)) std::abort();
    return 0;
}
