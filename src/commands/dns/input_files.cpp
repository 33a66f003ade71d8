#include "commands/dns/input_files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "cli/input_file.hpp"
#include "commands/dns/record_types.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/record.hpp"

namespace harbrix {
namespace dns_input_files {
namespace {

using api::PreviewDnsImportRequestRecordSetsItem;

// The length of the Unicode white space character at the start of `text`, or 0.
std::size_t white_space_length(std::string_view text) {
    auto point = utf8::decode(text);
    if (!point || !utf8::is_white_space(point->value))
        return 0;
    return point->length;
}

// The next word of `rest` (after any white space) and what follows it; nothing when only white
// space is left.
std::optional<std::string_view> next_word(std::string_view& rest) {
    while (!rest.empty()) {
        const std::size_t skip = white_space_length(rest);
        if (skip == 0)
            break;
        rest.remove_prefix(skip);
    }
    if (rest.empty())
        return std::nullopt;
    std::size_t end = 0;
    while (end < rest.size() && white_space_length(rest.substr(end)) == 0) {
        const std::size_t length = utf8::sequence_length(rest.substr(end));
        end += length == 0 ? 1 : length;
    }
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// A decimal whole number with an optional sign, within the signed 64-bit range.
std::optional<std::int64_t> parse_whole_ttl(std::string_view word) {
    std::string_view digits = word;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // Read with its sign so that the most negative value still fits.
    std::string signed_digits = negative ? "-" + std::string(digits) : std::string(digits);
    std::int64_t value = 0;
    const char* first = signed_digits.data();
    const char* last = first + signed_digits.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

}  // namespace
}  // namespace dns_input_files

CommandFailure make_import_line_shape_failure(std::int64_t line) {
    return make_unusable_failure(failure_format("import line {}: use \"name TTL type value\".", line));
}

Result<std::string> read_dns_input_file(std::string_view path) {
    return cli::read_utf8_input_file(path, kDnsInputFileLimit);
}

Result<std::vector<api::PreviewDnsImportRequestRecordSetsItem>> parse_zone_import_text(
    std::string_view text, std::string_view path) {
    using namespace dns_input_files;
    std::vector<PreviewDnsImportRequestRecordSetsItem> sets;
    std::int64_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        line = utf8::trim_white_space(line);
        if (line.empty() || line.front() == '#')
            continue;

        std::string_view rest = line;
        auto name = next_word(rest);
        auto ttl_word = next_word(rest);
        auto type_word = next_word(rest);
        const std::string_view value = utf8::trim_white_space(rest);
        if (!name || !ttl_word || !type_word || value.empty())
            return make_import_line_shape_failure(number);

        auto ttl = parse_whole_ttl(*ttl_word);
        if (!ttl) {
            return make_unusable_failure(
                failure_format("import line {}: \"{}\" is not a whole TTL.", number, *ttl_word));
        }
        auto type = api::parse_dns_record_type_value(json::Json(ascii_lowercase(*type_word)));
        if (!type) {
            return make_unusable_failure(failure_format(
                "import line {}: \"{}\" is not a supported record type.", number, *type_word));
        }

        auto same = std::find_if(
            sets.begin(), sets.end(), [&](const PreviewDnsImportRequestRecordSetsItem& set) {
                return set.recordType == *type && set.ttlSeconds == *ttl &&
                       equals_ignoring_ascii_case(set.relativeName, *name);
            });
        if (same != sets.end()) {
            same->values.emplace_back(value);
        } else {
            sets.push_back(PreviewDnsImportRequestRecordSetsItem{
                *type, std::string(*name), *ttl, {std::string(value)}});
        }
    }
    if (sets.empty()) {
        return make_unusable_failure(
            failure_format("the import file [{}] holds no record sets", path));
    }
    return sets;
}

Result<std::vector<api::PreviewDnsImportRequestRecordSetsItem>> read_zone_import_file(
    std::string_view path) {
    using namespace dns_input_files;
    HARBRIX_TRY(std::string text, read_dns_input_file(path));
    return parse_zone_import_text(text, path);
}

Status check_record_set_item(const api::PreviewDnsImportRequestRecordSetsItem& set,
                             std::string_view label) {
    using namespace dns_input_files;
    if (set.relativeName.empty()) {
        return make_unusable_failure(
            failure_format("{} needs a \"relativeName\" (use \"@\" for the zone apex).", label));
    }
    if (set.ttlSeconds < 1 || set.values.empty()) {
        return make_unusable_failure(failure_format(
            "{} needs a whole \"ttlSeconds\" of at least 1 and at least one value.", label));
    }
    return ok_status();
}

}  // namespace harbrix
