#include "cli/import_inputs.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "cli/groups.hpp"
#include "cli/inputs.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"

namespace harbrix::cli {
namespace {

// Long enough for any password or key line a user types, so the copy never grows (and never
// leaves a shorter buffer behind unwiped) while it is filled.
constexpr std::size_t kSecretReserve = 256;

// The hours and minutes after the T take five bytes, so the zone of a time without seconds
// starts six bytes after it.
constexpr std::size_t kMinuteZoneOffset = 6;

}  // namespace

Result<json::Uuid> parse_uuid_value_named(std::string_view value, std::string_view name) {
    if (auto uuid = json::Uuid::parse(utf8::trim_white_space(value))) return *uuid;
    return make_unusable_failure(fmt::format("{} must be a uuid (got \"{}\").", name, value));
}

std::string copy_secret_text(std::string_view secret) {
    std::string copy;
    copy.reserve(std::max(kSecretReserve, secret.size()));
    copy.append(secret);
    return copy;
}

Result<std::vector<std::string>> parse_schedule_patterns(const std::vector<std::string>& values) {
    std::vector<std::string> patterns;
    for (const std::string& value : values) {
        const std::string_view pattern = utf8::trim_white_space(value);
        if (pattern.empty()) return make_unusable_failure("--schedule needs a cron pattern.");
        patterns.emplace_back(pattern);
    }
    if (patterns.size() > kSchedulePatternMaximum) {
        return make_unusable_failure(
            fmt::format("A schedule takes at most {} --schedule patterns.", kSchedulePatternMaximum));
    }
    return patterns;
}

std::optional<OffsetDateTime> try_parse_rfc3339_instant(std::string_view text) {
    auto parsed = parse_rfc3339_timestamp(text);
    if (!parsed) return std::nullopt;
    return *parsed;
}

Result<std::optional<OffsetDateTime>> parse_schedule_until(const ScheduleFlags& flags) {
    if (!flags.until) return std::optional<OffsetDateTime>();
    const std::string_view text = utf8::trim_white_space(*flags.until);
    if (text.empty()) return std::optional<OffsetDateTime>();
    if (auto instant = try_parse_rfc3339_instant(text)) return instant;
    const std::size_t t = text.find('T');
    if (t != std::string_view::npos) {
        const std::size_t zone = t + kMinuteZoneOffset;
        if (zone < text.size() && (text[zone] == 'Z' || text[zone] == 'z' || text[zone] == '+' || text[zone] == '-')) {
            std::string with_seconds(text.substr(0, zone));
            with_seconds += ":00";
            with_seconds += text.substr(zone);
            if (auto instant = try_parse_rfc3339_instant(with_seconds)) return instant;
        }
    }
    return make_unusable_failure(fmt::format(
        "--until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"{}\").", text));
}

}  // namespace harbrix::cli
